// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DecoderTestSupport.h"

#include <QFile>

#include <cstdio>
#include <jpeglib.h>
#include <turbojpeg.h>

#include <cstdlib>
#include <memory>

namespace decodertest {

QByteArray readFixture(const QString &relativePath)
{
    // The path is relative to ZANVO_FIXTURES; a file that cannot be opened gives an empty array,
    // the same as an empty file.
    QFile file(QStringLiteral(ZANVO_FIXTURES "/") + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QImage readReferencePng(const QString &relativePath)
{
    QImage image;
    // If loading fails the image stays null, which callers check with isNull.
    image.loadFromData(readFixture(relativePath), "png");
    return image;
}

// Alpha is not compared here; imageDifference checks it separately.
bool colourNear(QRgb actual, QRgb expected, int tolerance)
{
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance
           && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance
           && std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

std::string imageDifference(const QImage &actualImage, const QImage &expectedImage, int tolerance)
{
    // The sizes are checked first because the pixel loop walks actual's bounds and would read
    // outside a smaller expected image.
    if (actualImage.size() != expectedImage.size()) {
        return "size " + std::to_string(actualImage.width()) + "x" + std::to_string(actualImage.height())
               + " instead of " + std::to_string(expectedImage.width()) + "x" + std::to_string(expectedImage.height());
    }
    // Converting both images to ARGB32 makes pixel() return comparable values whatever their
    // source formats are, indexed ones included.
    const QImage actual = actualImage.convertToFormat(QImage::Format_ARGB32);
    const QImage expected = expectedImage.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb e = expected.pixel(x, y);
            const bool alphaOk = std::abs(qAlpha(a) - qAlpha(e)) <= tolerance;
            // RGB is compared only where the reference is fully opaque, so under a translucent
            // reference pixel any colour passes as long as the alpha is close.
            const bool rgbOk = qAlpha(e) != 255 || colourNear(a, e, tolerance);
            if (!alphaOk || !rgbOk) {
                char text[128];
                // Two coordinates and two 8-digit hex values fit well within 128 bytes.
                std::snprintf(text, sizeof text, "pixel (%d,%d) is #%08x, expected #%08x", x, y, a, e);
                return text;
            }
        }
    }
    return {};
}

QByteArray encodeJpeg(const QImage &image, int subsampling, int quality)
{
    // RGB888 gives the three packed bytes per pixel that TJPF_RGB expects; bytesPerLine is passed
    // as the pitch because Qt pads each row to four bytes.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    tjhandle handle = tjInitCompress();
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    QByteArray result;
    if (tjCompress2(handle, rgb.constBits(), rgb.width(), int(rgb.bytesPerLine()), rgb.height(), TJPF_RGB, &buffer,
                    &size, subsampling, quality, 0)
        == 0)
        result = QByteArray(reinterpret_cast<const char *>(buffer), qsizetype(size));
    tjFree(buffer);
    tjDestroy(handle);
    return result;
}

QByteArray encodeCmykJpeg(const QByteArray &invertedCmyk, int width, int height, bool ycck)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // The library fills buffer and size; they hold the finished stream only after
    // jpeg_finish_compress, and the buffer is released with free below.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    // jpeg_set_defaults reads in_color_space, so it must come after that is set;
    // jpeg_set_colorspace then overrides the colour space written to the file.
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, ycck ? JCS_YCCK : JCS_CMYK); // both write the Adobe marker
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // invertedCmyk must hold width × height × 4 bytes, and row y starts at y × width × 4; the
        // const_cast only fits the API's pointer type.
        auto *row = reinterpret_cast<JSAMPLE *>(const_cast<char *>(invertedCmyk.constData()))
                    + qsizetype(info.next_scanline) * width * 4;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray result(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return result;
}

namespace {

void append16(QByteArray &out, quint16 value, bool bigEndian)
{
    // For 0x0112, big-endian gives the bytes 01 12 and little-endian gives 12 01.
    const char hi = char(value >> 8), lo = char(value & 0xFF);
    out.append(bigEndian ? hi : lo);
    out.append(bigEndian ? lo : hi);
}

void append32(QByteArray &out, quint32 value, bool bigEndian)
{
    // The high half goes first for big-endian; for example, 8 little-endian becomes 08 00 00 00.
    append16(out, quint16(bigEndian ? value >> 16 : value & 0xFFFF), bigEndian);
    append16(out, quint16(bigEndian ? value & 0xFFFF : value >> 16), bigEndian);
}

} // namespace

QByteArray tiffWithOrientation(bool bigEndian, quint32 value, quint16 type, quint32 count)
{
    QByteArray tiff(bigEndian ? "MM" : "II");
    append16(tiff, 42, bigEndian);
    append32(tiff, 8, bigEndian); // IFD0 right after the header
    // IFD0 has two entries, each 12 bytes: tag, type, count and a 4-byte value field.
    append16(tiff, 2, bigEndian);
    // An unrelated entry first, so the parser has to walk the directory.
    append16(tiff, 0x010F, bigEndian); // Make
    // Type 2 is ASCII; its count of 4 covers "Cam" and its terminating NUL, which fit inline in
    // the value field.
    append16(tiff, 2, bigEndian);
    append32(tiff, 4, bigEndian);
    tiff.append("Cam", 4);
    append16(tiff, 0x0112, bigEndian);
    append16(tiff, type, bigEndian);
    append32(tiff, count, bigEndian);
    // A SHORT value takes the first two bytes of the value field and is padded with zero; any
    // other type writes all four bytes of value.
    if (type == 3) {
        append16(tiff, quint16(value), bigEndian);
        append16(tiff, 0, bigEndian);
    } else {
        append32(tiff, value, bigEndian);
    }
    // The structure is 8 + 2 + 2 × 12 + 4 = 38 bytes long.
    append32(tiff, 0, bigEndian); // no next IFD
    return tiff;
}

QByteArray withExifOrientation(const QByteArray &jpeg, int orientation, bool bigEndian)
{
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiffWithOrientation(bigEndian, quint32(orientation));
    QByteArray segment("\xFF\xE1");
    // JPEG segment lengths are always big-endian and count the two length bytes but not FF E1: 6 +
    // 38 + 2 = 46.
    append16(segment, quint16(body.size() + 2), true);
    segment += body;
    QByteArray result = jpeg;
    // Offset 2 places the segment right after the SOI marker, which the input is expected to start
    // with.
    result.insert(2, segment);
    return result;
}

} // namespace decodertest
