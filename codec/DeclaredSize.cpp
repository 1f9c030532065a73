// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "codec/DeclaredSize.h"

#include <QtEndian>

#include <algorithm>
#include <cstdlib>

namespace codec {

namespace {

quint8 u8(QByteArrayView data, qsizetype offset)
{
    return quint8(data[offset]);
}
quint16 le16(QByteArrayView data, qsizetype offset)
{
    return qFromLittleEndian<quint16>(data.data() + offset);
}
quint32 le24(QByteArrayView data, qsizetype offset)
{
    return quint32(u8(data, offset)) | quint32(u8(data, offset + 1)) << 8 | quint32(u8(data, offset + 2)) << 16;
}
quint32 le32(QByteArrayView data, qsizetype offset)
{
    return qFromLittleEndian<quint32>(data.data() + offset);
}
quint32 be32(QByteArrayView data, qsizetype offset)
{
    return qFromBigEndian<quint32>(data.data() + offset);
}

bool within(QByteArrayView data, qint64 offset, qint64 count)
{
    return offset >= 0 && count >= 0 && offset <= data.size() && count <= data.size() - offset;
}

bool fitsBudget(qint64 width, qint64 height, const DecodeLimits &limits)
{
    // Both sides come from at most 32-bit fields, so the product fits in 64 bits without overflow.
    return width >= 0 && height >= 0 && width * height <= limits.maxPixels;
}

// Deflate's best: a 258-byte match in two bits, so a byte inflates to at most 1032.
constexpr qint64 kDeflateBytesPerByte = 1032;
// LZW in GIF: no code stands for more than 4096 pixels, and none is shorter than 3 bits.
constexpr qint64 kLzwPixelsPerByte = 4096 * 8 / 3;

// A BMP's image as its info header declares it, inside `data` (the file from its info
// header on, or an icon's entry); `rows` is the declared height.
bool bitmapAffordable(QByteArrayView info, qint64 rows, const DecodeLimits &limits)
{
    // A header too short to read is not refused here; only declared sizes that can be read are
    // judged.
    if (!within(info, 0, 4))
        return true;
    const quint32 headerSize = le32(info, 0);
    qint64 width = 0;
    int bitsPerPixel = 0;
    quint32 compression = 0;
    if (headerSize == 12) { // OS/2 core header: 16-bit sizes, no compression
        if (!within(info, 0, 12))
            return true;
        width = le16(info, 4);
        bitsPerPixel = le16(info, 10);
    } else {
        if (!within(info, 0, 20))
            return true;
        // The width is stored signed, and its magnitude is used.
        width = std::abs(qint64(qint32(le32(info, 4))));
        bitsPerPixel = le16(info, 14);
        compression = le32(info, 16);
    }
    if (!fitsBudget(width, rows, limits))
        return false;
    const qint64 pixels = width * rows;
    // Compression 0, 3 and 6 store pixels raw. Other codes are judged against
    // kCeilingPixelsPerByte for every byte present.
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
    if (!uncompressed || bitsPerPixel <= 0)
        return affordable(pixels, qint64(info.size()) * kCeilingPixelsPerByte, limits);
    // Rows are padded to 4 bytes: a width of 100 at 24 bits gives (2400 + 31) / 32 × 4 = 300 bytes
    // per row.
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    // The header bytes are counted as row data too. A width of 0 makes rowBytes 0, and then the
    // declared rows are taken as present.
    const qint64 rowsPresent = rowBytes > 0 ? qint64(info.size()) / rowBytes : rows;
    return affordable(pixels, rowsPresent * width, limits);
}

} // namespace

// maxPixels is a hard ceiling. Below it, small images pass outright, and larger ones need data
// able to deliver at least pixels / kDataShare of them.
bool affordable(qint64 pixels, qint64 deliverable, const DecodeLimits &limits)
{
    if (pixels > limits.maxPixels)
        return false;
    return pixels <= kAffordablePixels || pixels / kDataShare <= deliverable;
}

bool bmpAffordable(QByteArrayView data, const DecodeLimits &limits)
{
    constexpr qsizetype kInfoStart = 14;
    if (!within(data, kInfoStart, 16))
        return true;
    const quint32 headerSize = le32(data, kInfoStart);
    // The height is a 16-bit value at info offset 6 for a 12-byte header; otherwise it is a signed
    // 32-bit value at offset 8, taken as a magnitude.
    const qint64 height =
        headerSize == 12 ? le16(data, kInfoStart + 6) : std::abs(qint64(qint32(le32(data, kInfoStart + 8))));
    return bitmapAffordable(data.sliced(kInfoStart), height, limits);
}

bool iconEntryAffordable(QByteArrayView data, int index, const DecodeLimits &limits)
{
    // An icon directory has a 6-byte header, then 16-byte entries with the image's size at 8 and
    // its offset at 12.
    const qint64 entry = 6 + qint64(index) * 16;
    if (!within(data, entry, 16))
        return true;
    const qint64 size = le32(data, entry + 8);
    const qint64 offset = le32(data, entry + 12);
    // An offset past the end of the data is not refused.
    if (!within(data, offset, 0))
        return true;
    // The entry's image is clipped to the bytes actually present.
    const QByteArrayView image = data.sliced(offset, std::min<qint64>(size, data.size() - offset));
    // An entry that starts with the PNG signature is judged as a PNG.
    if (image.startsWith(QByteArrayView("\x89PNG\r\n\x1a\n", 8)))
        return pngAffordable(image, limits);
    if (!within(image, 0, 12))
        return true;
    // The height of an icon's bitmap counts its mask too.
    const qint64 rows = std::abs(qint64(qint32(le32(image, 8)))) / 2;
    return bitmapAffordable(image, rows, limits);
}

bool gifAffordable(QByteArrayView data, const DecodeLimits &limits)
{
    if (!within(data, 0, 13))
        return true;
    // The reader draws every frame onto a canvas that holds it, wherever it lies.
    qint64 canvasWidth = le16(data, 6), canvasHeight = le16(data, 8);
    qint64 pos = 13;
    if (u8(data, 10) & 0x80)
        pos += 3 * (qint64(2) << (u8(data, 10) & 7));
    const auto skipSubBlocks = [&] {
        while (within(data, pos, 1)) {
            const int length = u8(data, pos);
            pos += 1 + length;
            if (length == 0)
                return;
        }
    };
    while (within(data, pos, 1)) {
        const quint8 block = u8(data, pos);
        if (block == 0x2C) {
            if (!within(data, pos, 10))
                break;
            // Each frame's right and bottom edges can widen the canvas: a frame at left 90 with
            // width 20 makes a 100-wide canvas 110 wide.
            canvasWidth = std::max(canvasWidth, qint64(le16(data, pos + 1)) + le16(data, pos + 5));
            canvasHeight = std::max(canvasHeight, qint64(le16(data, pos + 3)) + le16(data, pos + 7));
            const quint8 flags = u8(data, pos + 9);
            pos += 10;
            if (flags & 0x80)
                pos += 3 * (qint64(2) << (flags & 7));
            pos += 1; // LZW minimum code size
            skipSubBlocks();
        } else if (block == 0x21) {
            pos += 2;
            skipSubBlocks();
        } else {
            break; // the trailer, or data the reader stops at as well
        }
    }
    // The canvas must pass both the hard ceiling and the LZW bound on what the file's bytes can
    // produce.
    return fitsBudget(canvasWidth, canvasHeight, limits)
           && affordable(canvasWidth * canvasHeight, qint64(data.size()) * kLzwPixelsPerByte, limits);
}

bool pngAffordable(QByteArrayView data, const DecodeLimits &limits)
{
    // Signature, then the IHDR chunk: length, type, width, height, depth, colour type.
    if (!within(data, 0, 26) || data.sliced(12, 4) != QByteArrayView("IHDR"))
        return true;
    // The width and height are big-endian at offsets 16 and 20, the bit depth at 24 and the colour
    // type at 25.
    const qint64 width = be32(data, 16), height = be32(data, 20);
    if (!fitsBudget(width, height, limits))
        return false;
    const int depth = u8(data, 24);
    int channels = 1;
    // Colour types 2, 4 and 6 carry 3, 2 and 4 channels; the rest, grey and palette, carry one.
    switch (u8(data, 25)) {
    case 2: channels = 3; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: break;
    }
    // The inflated rows, each led by its filter byte.
    const qint64 rowBytes = 1 + (width * channels * depth + 7) / 8;
    // For width 100, RGBA and depth 8, a row is 1 + 400 = 401 bytes, so 1000 bytes of data can
    // inflate to 1,032,000 / 401 = 2573 rows.
    const qint64 rowsDeliverable = qint64(data.size()) * kDeflateBytesPerByte / std::max<qint64>(rowBytes, 1);
    return affordable(width * height, rowsDeliverable * width, limits);
}

bool webpAffordable(QByteArrayView data, const DecodeLimits &limits)
{
    // Every chunk is judged against what the whole file could deliver.
    const qint64 deliverable = qint64(data.size()) * kCeilingPixelsPerByte;
    qint64 canvasWidth = 0, canvasHeight = 0;
    qint64 pos = 12;
    // The chunks of the file, and those inside each animation frame.
    while (within(data, pos, 8)) {
        const QByteArrayView type = data.sliced(pos, 4);
        const qint64 size = le32(data, pos + 4);
        const qint64 body = pos + 8;
        qint64 width = 0, height = 0;
        if (type == QByteArrayView("VP8X") && within(data, body, 10)) {
            canvasWidth = qint64(le24(data, body + 4)) + 1;
            canvasHeight = qint64(le24(data, body + 7)) + 1;
            width = canvasWidth;
            height = canvasHeight;
        } else if (type == QByteArrayView("ANMF") && within(data, body, 16)) {
            width = qint64(le24(data, body + 6)) + 1;
            height = qint64(le24(data, body + 9)) + 1;
            // Because the offsets are stored halved, a frame reaches its size plus twice each
            // stored offset, and that extent must fit the ceiling.
            if (!fitsBudget(width + le24(data, body) * 2, height + le24(data, body + 3) * 2, limits))
                return false;
            // The loop moves inside the frame to read its own image chunk.
            pos = body + 16; // the frame's own chunks follow
        } else if (type == QByteArrayView("VP8 ") && within(data, body, 10)) {
            width = le16(data, body + 6) & 0x3FFF;
            height = le16(data, body + 8) & 0x3FFF;
        } else if (type == QByteArrayView("VP8L") && within(data, body, 5)) {
            const quint32 bits = le32(data, body + 1);
            width = qint64(bits & 0x3FFF) + 1;
            height = qint64((bits >> 14) & 0x3FFF) + 1;
        }
        // Chunks of other types leave 0 × 0 and pass.
        if (!affordable(width * height, deliverable, limits))
            return false;
        // For an ANMF, pos was already moved inside the frame.
        if (type != QByteArrayView("ANMF"))
            pos = body + size + (size & 1);
    }
    // Without a VP8X chunk the canvas stays 0 × 0 and passes.
    return affordable(canvasWidth * canvasHeight, deliverable, limits);
}

} // namespace codec
