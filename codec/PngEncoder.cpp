// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "codec/PngEncoder.h"

#include <QImage>
#include <QSysInfo>

#include <png.h>
#include <zlib.h>

#include <new>

namespace codec {
namespace {

void appendBytes(png_structp png, png_bytep data, size_t length)
{
    auto *out = static_cast<QByteArray *>(png_get_io_ptr(png));
    try {
        out->append(reinterpret_cast<const char *>(data), qsizetype(length));
    } catch (const std::bad_alloc &) {
        png_error(png, "out of memory");
    }
}

void flushNothing(png_structp)
{
}

// libpng's default error handler prints and aborts; ours jumps back to writeRows.
[[noreturn]] void jumpOnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp)
{
}

// Holds nothing with a destructor: the jump out of libpng skips no C++ clean-up.
bool writeRows(png_structp png, png_infop info, const QImage &picture)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(picture.width()), png_uint_32(picture.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_write_info(png, info);
    // RGB32 holds each pixel as one 32-bit 0xffRRGGBB: B, G, R, 0xff in memory on a
    // little-endian machine, 0xff, R, G, B on a big-endian one.
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        png_set_bgr(png);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    } else {
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
    }
    for (int y = 0; y < picture.height(); ++y)
        png_write_row(png, picture.constScanLine(y));
    png_write_end(png, info);
    return true;
}

} // namespace

QByteArray encodeFastPng(const QImage &picture)
{
    if (picture.isNull())
        return {};
    const QImage pixels =
        picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    if (pixels.isNull())
        return {};
    QByteArray out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, jumpOnError, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info) {
        png_set_write_fn(png, &out, appendBytes, flushNothing);
        written = writeRows(png, info, pixels);
    }
    png_destroy_write_struct(&png, &info);
    if (!written)
        return {};
    return out;
}

} // namespace codec
