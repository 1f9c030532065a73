// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "codec/DecodeCost.h"

#include "codec/AnimationLayout.h"
#include "codec/PictureDecoder.h"

#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace codec {

namespace {

// Rates measured on this machine (Release build, one core), rounded up: what a decoder
// spends a pixel it produces, and a byte of the file it reads.
struct Rate {
    double nsPerPixel;
    double nsPerFileByte;
};
constexpr Rate kJpegSequential{4, 20};
constexpr Rate kJpegFromCoefficients{10, 20}; // progressive or in several scans
constexpr double kJpegArithmeticFactor = 1.5;
constexpr double kJpegArithmeticNsPerFileByte = 80;
constexpr double kJpegScanNsPerBlock = 6; // one scan's pass over a block's coefficients
constexpr Rate kPng{6, 20};               // plus kPngNsPerRawByte for each byte of the rows
constexpr double kPngNsPerRawByte = 2;
constexpr double kPngInterlacedFactor = 2.5;
constexpr Rate kWebpLossy{12, 150};
constexpr Rate kWebpLossless{16, 50};
constexpr double kGifNsPerFileByte = 30;
// An animation's canvas: the first frames drawn on it, converted and copied.
constexpr double kCanvasNsPerPixel = 12;
constexpr Rate kBmp{6, 5};
constexpr Rate kPcx{4, 10};

// Decoded frames are held as RGB32 or premultiplied ARGB32.
constexpr qint64 kDisplayBytes = 4;
// An animation holds its canvas three times over: the reader's, the frame shown and the
// first frame kept by the picture.
constexpr qint64 kAnimationCanvasBytes = 3 * kDisplayBytes;

// A canvas beyond a megapixel may be at most this many times the pixels of all the
// frames drawn on it: it is filled afresh on every pass through the animation.
constexpr qint64 kSmallCanvasPixels = 1000 * 1000;
constexpr qint64 kCanvasPerFramePixel = 4;

quint8 u8(QByteArrayView data, qint64 offset)
{
    return quint8(data[offset]);
}
quint16 le16(QByteArrayView data, qint64 offset)
{
    return qFromLittleEndian<quint16>(data.data() + offset);
}
quint32 le32(QByteArrayView data, qint64 offset)
{
    return qFromLittleEndian<quint32>(data.data() + offset);
}
quint32 be32(QByteArrayView data, qint64 offset)
{
    return qFromBigEndian<quint32>(data.data() + offset);
}
quint16 be16(QByteArrayView data, qint64 offset)
{
    return qFromBigEndian<quint16>(data.data() + offset);
}

bool within(QByteArrayView data, qint64 offset, qint64 count)
{
    return offset >= 0 && count >= 0 && offset <= data.size() && count <= data.size() - offset;
}

qint64 nanoseconds(double ns)
{
    return ns >= double(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(ns);
}

DecodeCost pixelCost(qint64 pixels, qint64 bytesPerPixel, Rate rate, qint64 fileBytes)
{
    return {pixels * bytesPerPixel,
            nanoseconds(double(pixels) * rate.nsPerPixel + double(fileBytes) * rate.nsPerFileByte)};
}

bool affordable(const std::optional<DecodeCost> &estimate, qint64 fileBytes, const DecodeLimits &limits)
{
    return estimate && withinAllowance(*estimate, fileBytes, limits);
}

// A BMP's image as its info header declares it, inside `info` (the file from its info
// header on, or an icon's entry); `rows` is the declared height.
std::optional<DecodeCost> bitmapCost(QByteArrayView info, qint64 rows, qint64 fileBytes, const DecodeLimits &limits)
{
    if (!within(info, 0, 4))
        return DecodeCost{};
    const quint32 headerSize = le32(info, 0);
    qint64 width = 0;
    int bitsPerPixel = 0;
    if (headerSize == 12) { // OS/2 core header: 16-bit sizes, no compression
        if (!within(info, 0, 12))
            return DecodeCost{};
        width = le16(info, 4);
        bitsPerPixel = le16(info, 10);
    } else {
        if (!within(info, 0, 20))
            return DecodeCost{};
        width = std::abs(qint64(qint32(le32(info, 4))));
        bitsPerPixel = le16(info, 14);
    }
    const std::optional<qint64> pixels = budgetedPixels(width, rows, limits);
    if (!pixels)
        return std::nullopt;
    // Qt reads up to 8 bits a pixel as indexed pixels, converted afterwards, and more as
    // 32-bit pixels, premultiplied afterwards where they have alpha. Run-length data, top
    // down or not, fills the same buffers.
    const qint64 bytesPerPixel = bitsPerPixel <= 8 ? 1 + kDisplayBytes : 2 * kDisplayBytes;
    return pixelCost(*pixels, bytesPerPixel, kBmp, fileBytes);
}

std::optional<DecodeCost> pngCost(QByteArrayView data, qint64 fileBytes, const DecodeLimits &limits)
{
    // Signature, then the IHDR chunk: length, type, width, height, depth, colour type,
    // compression, filter, interlace.
    if (!within(data, 0, 29) || data.sliced(12, 4) != QByteArrayView("IHDR"))
        return DecodeCost{};
    const std::optional<qint64> pixels = budgetedPixels(be32(data, 16), be32(data, 20), limits);
    if (!pixels)
        return std::nullopt;
    const int depth = u8(data, 24);
    const int colourType = u8(data, 25);
    const bool interlaced = u8(data, 28) != 0;
    const int channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    // The pixels Qt reads into: grey in one or two bytes, anything else in 32 bits or,
    // at 16 bits a channel, in 64; then converted to the display format.
    qint64 readBytes = kDisplayBytes;
    if (colourType == 0)
        readBytes = depth == 16 ? 2 : 1;
    else if (depth == 16)
        readBytes = 8;
    const double rawBytesPerPixel = double(channels * std::max(depth, 1)) / 8;
    Rate rate = kPng;
    rate.nsPerPixel += kPngNsPerRawByte * rawBytesPerPixel;
    if (interlaced)
        rate.nsPerPixel *= kPngInterlacedFactor;
    return pixelCost(*pixels, readBytes + kDisplayBytes, rate, fileBytes);
}

// An animation's canvas is allocated whole, however small its frames: refused when it is
// far larger than all of them together.
bool canvasFitsFrames(const AnimationLayout &layout)
{
    const qint64 canvas = qint64(layout.canvas.width()) * layout.canvas.height();
    return canvas <= std::max(kSmallCanvasPixels, kCanvasPerFramePixel * layout.framePixels());
}

// A list of the scans of a JPEG: for each, the ids of the components it codes. Every
// start-of-scan marker counts, wherever it stands: a marker cannot hide in coded data.
QList<QByteArray> jpegScans(QByteArrayView data)
{
    QList<QByteArray> scans;
    // memchr for the marker's first byte: far faster on a large photo than a search for both.
    const char *const begin = data.data();
    const char *const end = begin + data.size();
    for (const char *at = begin; at < end; ++at) {
        at = static_cast<const char *>(std::memchr(at, 0xFF, size_t(end - at)));
        if (!at)
            break;
        if (at + 1 == end || quint8(at[1]) != 0xDA)
            continue;
        const qint64 offset = at - begin;
        QByteArray ids;
        if (within(data, offset, 5)) {
            const int count = u8(data, offset + 4);
            if (be16(data, offset + 2) >= 6 + 2 * count && within(data, offset + 5, 2 * qint64(count))) {
                for (int i = 0; i < count; ++i)
                    ids.append(char(u8(data, offset + 5 + 2 * i)));
            }
        }
        scans.append(ids); // empty when unreadable: taken as every component
    }
    return scans;
}

} // namespace

DecodeCost decodeAllowance(qint64 fileBytes, const DecodeLimits &limits)
{
    fileBytes = std::max<qint64>(fileBytes, 0);
    const qint64 byShare =
        fileBytes > std::numeric_limits<qint64>::max() / std::max<qint64>(limits.memoryPerFileByte, 1)
            ? std::numeric_limits<qint64>::max()
            : fileBytes * limits.memoryPerFileByte;
    DecodeCost allowance;
    allowance.bytes = std::min(std::max(limits.memoryFloor, byShare), limits.maxMemory);
    allowance.cpuNs =
        std::max(limits.cpuFloorNs, nanoseconds(double(fileBytes) / 1e6 * double(limits.cpuNsPerFileMegabyte)));
    return allowance;
}

bool withinAllowance(const DecodeCost &estimate, qint64 fileBytes, const DecodeLimits &limits)
{
    const DecodeCost allowance = decodeAllowance(fileBytes, limits);
    return estimate.bytes <= allowance.bytes && estimate.cpuNs <= allowance.cpuNs;
}

std::optional<qint64> budgetedPixels(qint64 width, qint64 height, const DecodeLimits &limits)
{
    constexpr qint64 kMaxSide = qint64(1) << 31;
    const qint64 maxSide = std::min(limits.maxPixels, kMaxSide);
    if (width < 0 || height < 0 || width > maxSide || height > maxSide)
        return std::nullopt;
    const qint64 pixels = width * height;
    if (pixels > limits.maxPixels)
        return std::nullopt;
    return pixels;
}

DecodeCost jpegCost(const JpegLayout &layout, QByteArrayView data)
{
    Rate rate = layout.severalScans ? kJpegFromCoefficients : kJpegSequential;
    if (layout.arithmetic) {
        rate.nsPerPixel *= kJpegArithmeticFactor;
        rate.nsPerFileByte = kJpegArithmeticNsPerFileByte;
    }
    DecodeCost cost = pixelCost(layout.outputPixels, kDisplayBytes, rate, data.size());
    // libjpeg's rows, and the strip an orientation that swaps the axes turns the rows in.
    cost.bytes += qint64(layout.rowWidth) * 128 * kDisplayBytes;
    if (!layout.severalScans)
        return cost;
    // The whole picture's coefficients are held, 64 of 2 bytes a block, and every scan
    // passes over the blocks of its components.
    const QList<QByteArray> scans = jpegScans(data);
    double scanNs = 0;
    for (const JpegLayout::Component &component : layout.components) {
        cost.bytes += component.bufferBlocks * 128;
        qint64 passes = 0;
        for (const QByteArray &ids : scans)
            passes += ids.isEmpty() || ids.contains(char(component.id)) ? 1 : 0;
        scanNs += double(component.bufferBlocks) * double(passes) * kJpegScanNsPerBlock;
    }
    cost.cpuNs = nanoseconds(double(cost.cpuNs) + scanNs);
    return cost;
}

bool bmpAffordable(QByteArrayView data, const DecodeLimits &limits)
{
    constexpr qsizetype kInfoStart = 14;
    if (!within(data, kInfoStart, 16))
        return true;
    const quint32 headerSize = le32(data, kInfoStart);
    const qint64 height =
        headerSize == 12 ? le16(data, kInfoStart + 6) : std::abs(qint64(qint32(le32(data, kInfoStart + 8))));
    return affordable(bitmapCost(data.sliced(kInfoStart), height, data.size(), limits), data.size(), limits);
}

bool iconEntryAffordable(QByteArrayView data, int index, const DecodeLimits &limits)
{
    const qint64 entry = 6 + qint64(index) * 16;
    if (!within(data, entry, 16))
        return true;
    const qint64 size = le32(data, entry + 8);
    const qint64 offset = le32(data, entry + 12);
    if (!within(data, offset, 0))
        return true;
    const QByteArrayView image = data.sliced(offset, std::min<qint64>(size, data.size() - offset));
    if (image.startsWith(QByteArrayView("\x89PNG\r\n\x1a\n", 8)))
        return affordable(pngCost(image, data.size(), limits), data.size(), limits);
    if (!within(image, 0, 12))
        return true;
    // The height of an icon's bitmap counts its mask too.
    const qint64 rows = std::abs(qint64(qint32(le32(image, 8)))) / 2;
    return affordable(bitmapCost(image, rows, data.size(), limits), data.size(), limits);
}

bool gifAffordable(QByteArrayView data, const DecodeLimits &limits)
{
    const AnimationLayout layout = animationLayout(data, PictureFormat::Gif);
    const std::optional<qint64> canvas = budgetedPixels(layout.canvas.width(), layout.canvas.height(), limits);
    if (!canvas || !canvasFitsFrames(layout))
        return false;
    return withinAllowance(
        pixelCost(*canvas, kAnimationCanvasBytes, {kCanvasNsPerPixel, kGifNsPerFileByte}, data.size()), data.size(),
        limits);
}

bool pngAffordable(QByteArrayView data, const DecodeLimits &limits)
{
    return affordable(pngCost(data, data.size(), limits), data.size(), limits);
}

bool webpAffordable(QByteArrayView data, const DecodeLimits &limits)
{
    const AnimationLayout layout = animationLayout(data, PictureFormat::WebP);
    const std::optional<qint64> canvas = budgetedPixels(layout.canvas.width(), layout.canvas.height(), limits);
    if (!canvas)
        return false;
    const Rate rate = layout.lossless ? kWebpLossless : kWebpLossy;
    // A lossless image is decoded into a buffer of its own, then copied out; with alpha,
    // premultiplied too.
    const qint64 imageBytes = layout.lossless ? 4 * kDisplayBytes : 3 * kDisplayBytes;
    qint64 largest = 0;
    for (const QRect &frame : layout.frames) {
        const std::optional<qint64> pixels = budgetedPixels(frame.width(), frame.height(), limits);
        if (!pixels)
            return false;
        largest = std::max(largest, *pixels);
    }
    DecodeCost cost;
    if (layout.frames.size() <= 1) {
        cost = pixelCost(std::max(largest, *canvas), imageBytes, rate, data.size());
    } else {
        if (!canvasFitsFrames(layout))
            return false;
        // The canvas, and the first two frames, each decoded into buffers of its own.
        cost = pixelCost(*canvas, kAnimationCanvasBytes, {kCanvasNsPerPixel, rate.nsPerFileByte}, data.size());
        cost.bytes += largest * (imageBytes - kDisplayBytes);
        cost.cpuNs += nanoseconds(2 * double(largest) * rate.nsPerPixel);
    }
    return withinAllowance(cost, data.size(), limits);
}

bool pcxAffordable(qint64 width, qint64 height, qint64 fileBytes, const DecodeLimits &limits)
{
    const std::optional<qint64> pixels = budgetedPixels(width, height, limits);
    return pixels && withinAllowance(pixelCost(*pixels, kDisplayBytes, kPcx, fileBytes), fileBytes, limits);
}

} // namespace codec
