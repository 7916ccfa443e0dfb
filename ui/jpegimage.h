#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace ui {

struct JpegHeader
{
    QSize size;
    int components = 0;
    bool baseline = false;
    bool jfif = false;
    int jfifMajor = 0;
    int jfifMinor = 0;
    int densityUnit = 0; // 1: dots per inch
    int xDensity = 0;
    int yDensity = 0;
};

// Reads a JPEG header without decoding; false and a message on damaged data.
bool readJpegHeader(const QByteArray &data, JpegHeader *header, QString *error);
// Decodes at full size in 24-bit colour with the decoder's best-quality settings; a null image and
// a message on damaged data. Never ends the process.
QImage decodeJpeg(const QByteArray &data, QString *error);

// A picture held as JPEG bytes: only the header is read at first, the pixels are decoded the first
// time they are asked for and kept from then on.
class JpegImage
{
public:
    JpegImage() = default;
    JpegImage(QByteArray data, QString name);

    bool isNull() const { return m_data.isEmpty(); }
    QString name() const { return m_name; }
    QSize size() const { return m_header.size; }
    bool headerValid() const { return m_headerValid; }
    const QString &error() const { return m_error; }

    // Decoded pixels; a null image if the data is damaged (reported once on stderr).
    const QImage &image();
    bool isDecoded() const { return m_decoded; }
    // Decoded, or tried to, and found damaged.
    bool decodeFailed() const { return m_decoded && m_image.isNull(); }
    // The pixels decoded so far (null before the first image()).
    const QImage &decoded() const { return m_image; }

    // How many pictures have been decoded in this process.
    static int decodeCount();

private:
    QByteArray m_data;
    QString m_name;
    JpegHeader m_header;
    QImage m_image;
    QString m_error;
    bool m_headerValid = false;
    bool m_decoded = false;
};

} // namespace ui
