// Feeds arbitrary bytes to the picture decoder: header and full decoding.
#include "jpegimage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes
            = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    ui::JpegHeader header;
    QString error;
    if (!ui::readJpegHeader(bytes, &header, &error))
        return 0;
    // Large pictures decode correctly but slowly; the fuzzer looks for faults, not for big work.
    if (qint64(header.size.width()) * header.size.height() > 2'000'000)
        return 0;
    ui::decodeJpeg(bytes, &error);
    return 0;
}
