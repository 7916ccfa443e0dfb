/*
 * Reads JPEG headers and decodes pixels through libjpeg, for pictures that are decoded only when
 * first asked for. The JpegImage constructor reads the header, and image() decodes once and keeps
 * the result, even a failed one. Both end in runDecoder(), where a libjpeg error jumps back to one
 * cleanup point and comes out as a message. The colour depth and the decode count are shared by
 * all pictures and have no lock.
 */
#include "jpegimage.h"

#include <QDebug>

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace ui {

namespace {

struct ErrorManager
{
    // Must stay the first member: libjpeg hands back a pointer to it, which onError() casts to the
    // whole ErrorManager.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr cinfo)
{
    auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Corrupt-data warnings mean the picture is damaged: treat them as errors.
void onMessage(j_common_ptr cinfo, int level)
{
    // Negative levels are warnings; trace messages, from 0 up, are dropped.
    if (level < 0)
        onError(cinfo);
}

int g_decodes = 0;
ColorDepth g_depth = ColorDepth::TrueColor;

// The libjpeg calls live here, between setjmp and longjmp: no objects with destructors.
bool runDecoder(const unsigned char *bytes, unsigned long length, bool headerOnly, ColorDepth depth,
                JpegHeader *header, unsigned char *pixels, int stride, unsigned char *palette,
                char *message)
{
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    // The standard error_exit would end the process, and the standard emit_message would let
    // damaged data through.
    err.pub.error_exit = onError;
    err.pub.emit_message = onMessage;
    err.message[0] = '\0';
    // Returns 0 when set and 1 when onError() jumps here, so this block is the exit for every
    // later failure. The message is copied out because err ends with this call.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes, length);
    jpeg_read_header(&cinfo, TRUE);
    header->size = QSize(int(cinfo.image_width), int(cinfo.image_height));
    header->components = cinfo.num_components;
    header->baseline
            = !cinfo.progressive_mode && cinfo.arith_code == FALSE && cinfo.data_precision == 8;
    header->jfif = cinfo.saw_JFIF_marker;
    header->jfifMajor = cinfo.JFIF_major_version;
    header->jfifMinor = cinfo.JFIF_minor_version;
    header->densityUnit = cinfo.density_unit;
    header->xDensity = cinfo.X_density;
    header->yDensity = cinfo.Y_density;
    // Leaves before pixels and palette are touched; a header-only caller passes null for both.
    if (headerOnly) {
        jpeg_destroy_decompress(&cinfo);
        return true;
    }
    cinfo.out_color_space = JCS_RGB;
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.do_fancy_upsampling = TRUE;
    cinfo.scale_num = 1;
    cinfo.scale_denom = 1;
    // Each output pixel becomes a one-byte index into a colour map made for this picture, which is
    // why the caller supplies an Indexed8 image.
    if (depth == ColorDepth::Palette) {
        cinfo.quantize_colors = TRUE;
        cinfo.desired_number_of_colors = 236;
        cinfo.dither_mode = JDITHER_FS;
        cinfo.two_pass_quantize = TRUE;
    }
    jpeg_start_decompress(&cinfo);
    // The rows below are written at the output width into a buffer sized from the header, so a
    // difference must stop here.
    if (int(cinfo.output_width) != header->size.width()
        || int(cinfo.output_height) != header->size.height()) {
        std::snprintf(err.message, JMSG_LENGTH_MAX, "unexpected output size");
        longjmp(err.jump, 1);
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        // The stride can exceed the pixel bytes, as QImage pads rows to 4 bytes: an RGB row 3
        // pixels wide holds 9 bytes but takes 12, so row 2 starts at byte 24.
        JSAMPROW row = pixels + std::size_t(cinfo.output_scanline) * std::size_t(stride);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    // Copied out before the decompressor, which owns the colour map, is finished. The map is
    // ordered by component, the copy by colour: colour 2 fills bytes 6 to 8. Byte 768, after room
    // for 256 colours, holds the last index, so 236 colours store 235.
    if (depth == ColorDepth::Palette) {
        for (int i = 0; i < cinfo.actual_number_of_colors; ++i) {
            for (int c = 0; c < 3; ++c)
                palette[i * 3 + c] = cinfo.colormap[c][i];
        }
        palette[768] = static_cast<unsigned char>(cinfo.actual_number_of_colors - 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

} // namespace

bool readJpegHeader(const QByteArray &data, JpegHeader *header, QString *error)
{
    char message[JMSG_LENGTH_MAX] = {};
    if (data.isEmpty()) {
        *error = QStringLiteral("no data");
        return false;
    }
    const bool ok = runDecoder(reinterpret_cast<const unsigned char *>(data.constData()),
                               static_cast<unsigned long>(data.size()), true, ColorDepth::TrueColor,
                               header, nullptr, 0, nullptr, message);
    if (!ok)
        *error = QString::fromLocal8Bit(message);
    return ok;
}

QImage decodeJpeg(const QByteArray &data, ColorDepth depth, QString *error)
{
    JpegHeader header;
    if (!readJpegHeader(data, &header, error))
        return {};
    // Checked before allocating, as a damaged header can claim any size. The product is 64-bit
    // because 65500 x 65500 overflows an int; 8192 x 8192 is exactly the limit and passes.
    if (header.size.isEmpty() || qint64(header.size.width()) * header.size.height() > (1 << 26)) {
        *error = QStringLiteral("unreasonable picture size %1 x %2")
                         .arg(header.size.width())
                         .arg(header.size.height());
        return {};
    }
    QImage image(header.size,
                 depth == ColorDepth::Palette ? QImage::Format_Indexed8 : QImage::Format_RGB888);
    if (image.isNull()) {
        *error = QStringLiteral("out of memory");
        return {};
    }
    unsigned char palette[769] = {};
    char message[JMSG_LENGTH_MAX] = {};
    const bool ok = runDecoder(reinterpret_cast<const unsigned char *>(data.constData()),
                               static_cast<unsigned long>(data.size()), false, depth, &header,
                               image.bits(), int(image.bytesPerLine()), palette, message);
    if (!ok) {
        *error = QString::fromLocal8Bit(message);
        return {};
    }
    if (depth == ColorDepth::Palette) {
        QList<QRgb> table;
        // Inclusive, since byte 768 is the last index and not the count.
        for (int i = 0; i <= palette[768]; ++i)
            table.append(qRgb(palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2]));
        image.setColorTable(table);
    }
    // Failed decodes have returned by now and are not counted.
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
        qWarning().noquote() << QStringLiteral("picture %1: %2").arg(m_name, m_error);
    }
}

const QImage &JpegImage::image()
{
    if (!m_decoded) {
        // Set before the outcome is known, so a damaged picture is tried and reported once, not at
        // each paint.
        m_decoded = true;
        m_image = decodeJpeg(m_data, g_depth, &m_error);
        if (m_image.isNull())
            qWarning().noquote() << QStringLiteral("picture %1: %2").arg(m_name, m_error);
    }
    return m_image;
}

int JpegImage::decodeCount()
{
    return g_decodes;
}

void JpegImage::setColorDepth(ColorDepth depth)
{
    // Applies to later decodes; a picture already decoded keeps the pixels it has.
    g_depth = depth;
}

ColorDepth JpegImage::colorDepth()
{
    return g_depth;
}

} // namespace ui
