// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "codec/JpegEncoder.h"

#include "codec/SnapshotImage.h"

#include <QImage>

#include <turbojpeg.h>

#include <limits>
#include <memory>
#include <new>

namespace codec {
namespace {

// Lets the unique_ptr hand the TurboJPEG handle to tjDestroy on every return path of compress.
struct HandleDeleter {
    void operator()(void *handle) const { tjDestroy(handle); }
};
using CompressorHandle = std::unique_ptr<void, HandleDeleter>;

// The output buffer is allocated by TurboJPEG, so it is released with tjFree.
struct BufferDeleter {
    void operator()(unsigned char *buffer) const { tjFree(buffer); }
};
using JpegBuffer = std::unique_ptr<unsigned char, BufferDeleter>;

QByteArray compress(const unsigned char *pixels, int width, int pitch, int height, int pixelFormat, int flags,
                    int quality)
{
    // A quality outside 1 to 100 is refused before any handle is made.
    if (quality < 1 || quality > 100)
        return {};
    CompressorHandle handle(tjInitCompress());
    if (!handle)
        return {};

    // A null buffer and a size of 0 let tjCompress2 allocate the output itself.
    unsigned char *raw = nullptr;
    unsigned long size = 0;
    const int rc =
        tjCompress2(handle.get(), pixels, width, pitch, height, pixelFormat, &raw, &size, TJSAMP_444, quality, flags);
    // Wrapped before rc is checked, so a buffer left by a failed call is freed too.
    JpegBuffer buffer(raw);
    // QByteArray takes a qsizetype length, so a larger size is refused.
    if (rc != 0 || !buffer || size == 0 || size > static_cast<unsigned long>(std::numeric_limits<qsizetype>::max()))
        return {};
    // The bytes are copied and the TurboJPEG buffer is freed when `buffer` leaves scope; running
    // out of memory gives an empty result, like any other failure.
    try {
        return QByteArray(reinterpret_cast<const char *>(buffer.get()), qsizetype(size));
    } catch (const std::bad_alloc &) {
        return {};
    }
}

} // namespace

QByteArray encodeJpegFromSnapshot(QByteArrayView bmp, int quality)
{
    const std::optional<BmpLayout> layout = readSnapshotLayout(bmp);
    if (!layout)
        return {};
    const auto *pixels = reinterpret_cast<const unsigned char *>(bmp.data() + layout->pixelOffset);
    // BMP rows hold B, G, R bytes and run bottom-up; rowSize is passed as the pitch so each row's
    // padding is skipped.
    return compress(pixels, layout->width, layout->rowSize, layout->height, TJPF_BGR, TJFLAG_BOTTOMUP, quality);
}

QByteArray encodeJpeg(const QImage &picture, int quality)
{
    if (picture.isNull() || !snapshotSizeAllowed(picture.width(), picture.height()))
        return {};
    const QImage source = toSnapshotPixels(picture);
    if (source.isNull())
        return {};
    // A 32-bit QRgb lies in memory as B, G, R, A on the little-endian machines this runs on.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    // tjCompress2 takes the pitch as an int.
    const auto pitch = source.bytesPerLine();
    if (pitch > qsizetype(std::numeric_limits<int>::max()))
        return {};
    // TJPF_BGRX ignores the fourth byte of each pixel.
    return compress(source.constBits(), source.width(), int(pitch), source.height(), TJPF_BGRX, 0, quality);
}

} // namespace codec
