#include "jpegimage.h"

#include "logging.h"

#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <memory>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace ui {

namespace {

// Larger pictures are refused rather than allocated: a damaged header can claim anything.
constexpr qint64 MaxPixels = qint64(1) << 26;

// One decompression, kept in plain C structs so that libjpeg's longjmp on an error skips no
// destructor. Each step that calls libjpeg sets its own jump point.
struct Decoder
{
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool created = false;

    ~Decoder()
    {
        if (created)
            jpeg_destroy_decompress(&cinfo);
    }
};

void onError(j_common_ptr cinfo)
{
    auto *d = static_cast<Decoder *>(cinfo->client_data);
    (*cinfo->err->format_message)(cinfo, d->message);
    std::longjmp(d->jump, 1);
}

// Corrupt-data warnings mean the picture is damaged: treat them as errors.
void onMessage(j_common_ptr cinfo, int level)
{
    if (level < 0)
        onError(cinfo);
}

std::atomic<int> g_decodes = 0;

bool readHeader(Decoder *d, const QByteArray &data, JpegHeader *header)
{
    d->cinfo.err = jpeg_std_error(&d->pub);
    d->pub.error_exit = onError;
    d->pub.emit_message = onMessage;
    d->message[0] = '\0';
    if (setjmp(d->jump))
        return false;
    jpeg_create_decompress(&d->cinfo);
    d->created = true;
    d->cinfo.client_data = d;
    jpeg_mem_src(&d->cinfo, reinterpret_cast<const unsigned char *>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&d->cinfo, TRUE);
    const jpeg_decompress_struct &c = d->cinfo;
    header->size = QSize(int(c.image_width), int(c.image_height));
    header->components = c.num_components;
    header->baseline = !c.progressive_mode && !c.arith_code && c.data_precision == 8;
    header->jfif = c.saw_JFIF_marker;
    header->jfifMajor = c.JFIF_major_version;
    header->jfifMinor = c.JFIF_minor_version;
    header->densityUnit = c.density_unit;
    header->xDensity = c.X_density;
    header->yDensity = c.Y_density;
    return true;
}

// Decodes the top rows x columns; a picture cut off before its last row or column decodes those
// pixels exactly as the whole picture does (see decodeJpegPart()).
bool readPixels(Decoder *d, unsigned char *pixels, qsizetype stride, int columns, int rows,
                bool packed)
{
    if (setjmp(d->jump))
        return false;
    jpeg_decompress_struct &c = d->cinfo;
    // Truecolour goes straight into Qt's 32-bit layout (0xffRRGGBB in native order), so the
    // pixels are ready to draw without a conversion at paint time; or packed, three bytes each.
    if (packed)
        c.out_color_space = JCS_EXT_RGB;
    else
        c.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    c.dct_method = JDCT_ISLOW;
    c.do_fancy_upsampling = TRUE;
    c.scale_num = 1;
    c.scale_denom = 1;
    jpeg_start_decompress(&c);
    if (JDIMENSION(columns) < c.output_width) {
        JDIMENSION left = 0;
        JDIMENSION width = JDIMENSION(columns);
        jpeg_crop_scanline(&c, &left, &width);
    }
    while (c.output_scanline < JDIMENSION(rows)) {
        JSAMPROW row = pixels + qsizetype(c.output_scanline) * stride;
        jpeg_read_scanlines(&c, &row, 1);
    }
    // Rows below the part are never decoded.
    if (c.output_scanline < c.output_height)
        jpeg_abort_decompress(&c);
    else
        jpeg_finish_decompress(&c);
    return true;
}

} // namespace

bool readJpegHeader(const QByteArray &data, JpegHeader *header, QString *error)
{
    if (data.isEmpty()) {
        *error = QStringLiteral("no data");
        return false;
    }
    auto d = std::make_unique<Decoder>();
    if (!readHeader(d.get(), data, header)) {
        *error = QString::fromLocal8Bit(d->message);
        return false;
    }
    return true;
}

QImage decodeJpeg(const QByteArray &data, QString *error)
{
    return decodeJpegPart(data, QSize(), error);
}

QImage decodeJpegPart(const QByteArray &data, QSize part, QString *error, QImage::Format format)
{
    if (data.isEmpty()) {
        *error = QStringLiteral("no data");
        return {};
    }
    auto d = std::make_unique<Decoder>();
    JpegHeader header;
    if (!readHeader(d.get(), data, &header)) {
        *error = QString::fromLocal8Bit(d->message);
        return {};
    }
    if (header.size.isEmpty() || qint64(header.size.width()) * header.size.height() > MaxPixels) {
        *error = QStringLiteral("unreasonable picture size %1 x %2")
                         .arg(header.size.width())
                         .arg(header.size.height());
        return {};
    }
    const QSize size
            = part.isValid() ? header.size.boundedTo(part.expandedTo(QSize(1, 1))) : header.size;
    QImage image(size, format == QImage::Format_RGB888 ? format : QImage::Format_RGB32);
    if (image.isNull()) {
        *error = QStringLiteral("out of memory");
        return {};
    }
    if (!readPixels(d.get(), image.bits(), image.bytesPerLine(), size.width(), size.height(),
                    image.format() == QImage::Format_RGB888)) {
        *error = QString::fromLocal8Bit(d->message);
        return {};
    }
    ++g_decodes;
    return image;
}

JpegImage::JpegImage(QByteArray data, QString name)
    : m_data(std::move(data))
    , m_name(std::move(name))
{
    m_headerValid = readJpegHeader(m_data, &m_header, &m_error);
    if (!m_headerValid) {
        m_decoded = true; // nothing to decode: a damaged picture draws nothing
        m_failed = true;
        qCWarning(lcPictures).noquote() << QStringLiteral("picture %1: %2").arg(m_name, m_error);
    }
}

bool JpegImage::covers(QSize have, QSize part) const
{
    return !have.isEmpty() && have.width() >= std::min(part.width(), m_header.size.width())
            && have.height() >= std::min(part.height(), m_header.size.height());
}

void JpegImage::keep(QImage image, const QString &error)
{
    m_decoded = true;
    m_image = std::move(image);
    if (m_image.isNull()) {
        m_failed = true;
        m_error = error;
        qCWarning(lcPictures).noquote() << QStringLiteral("picture %1: %2").arg(m_name, m_error);
    }
}

const QImage &JpegImage::image()
{
    if (!m_failed && !covers(m_image.size(), m_header.size)) {
        QString error;
        keep(decodeJpeg(m_data, &error), error);
    }
    return m_image;
}

QImage JpegImage::imagePart(QSize part, QImage::Format format)
{
    if (m_failed || (covers(m_image.size(), part) && m_image.format() == format))
        return m_image;
    QString error;
    keep(decodeJpegPart(m_data, part, &error, format), error);
    return m_image;
}

void JpegImage::takeDecoded(QImage image, const QString &error)
{
    keep(std::move(image), error);
}

void JpegImage::release()
{
    m_image = QImage();
}

int JpegImage::decodeCount()
{
    return g_decodes;
}

} // namespace ui
