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
// Decodes only the top-left part of the picture (clipped to it), each pixel exactly as
// decodeJpeg() gives it: libjpeg-turbo crops the columns (upsampling still reads the chroma beyond
// the cut) and stops after the last row. Rows below the part are not decoded, columns right of it
// not transformed.
// Format_RGB888 packs three bytes a pixel; any other format gives Format_RGB32.
QImage decodeJpegPart(const QByteArray &data, QSize part, QString *error,
                      QImage::Format format = QImage::Format_RGB32);

// A picture held as JPEG bytes: only the header is read at first, the pixels are decoded when
// they are first asked for, whole or only the part that shows.
class JpegImage
{
public:
    JpegImage() = default;
    JpegImage(QByteArray data, QString name);

    bool isNull() const { return m_data.isEmpty(); }
    const QByteArray &data() const { return m_data; }
    QString name() const { return m_name; }
    QSize size() const { return m_header.size; }
    bool headerValid() const { return m_headerValid; }
    const QString &error() const { return m_error; }

    // The whole picture, decoded and kept; a null image if the data is damaged (reported once on
    // stderr).
    const QImage &image();
    // At least the top-left part of the given size (clipped to the picture) in the given format,
    // decoded again only when what is kept does not cover it; kept until release().
    QImage imagePart(QSize part, QImage::Format format = QImage::Format_RGB32);
    // Keeps what a decode of these bytes elsewhere gave (decodeJpegPart()'s image and error), as
    // if decoded here; imagePart() decodes again where it does not cover what is asked for.
    void takeDecoded(QImage image, const QString &error);
    // Lets the decoded pixels go, once what was made from them is all that is needed.
    void release();
    // Decoded at least once, or found damaged.
    bool isDecoded() const { return m_decoded; }
    bool decodeFailed() const { return m_failed; }
    // The pixels kept now (null before the first decode and after release()).
    const QImage &decoded() const { return m_image; }

    // How many pictures have been decoded in this process, whole or in part.
    static int decodeCount();

private:
    bool covers(QSize have, QSize part) const;
    void keep(QImage image, const QString &error);

    QByteArray m_data;
    QString m_name;
    JpegHeader m_header;
    QImage m_image;
    QString m_error;
    bool m_headerValid = false;
    bool m_decoded = false;
    bool m_failed = false;
};

} // namespace ui
