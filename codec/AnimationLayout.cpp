// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "codec/AnimationLayout.h"

#include <QtEndian>

#include <algorithm>

namespace codec {

namespace {

// None of these readers check bounds. Every caller first confirms with within() that the bytes
// exist.
quint8 u8(QByteArrayView data, qint64 offset)
{
    return quint8(data[offset]);
}
quint16 le16(QByteArrayView data, qint64 offset)
{
    return qFromLittleEndian<quint16>(data.data() + offset);
}
quint32 le24(QByteArrayView data, qint64 offset)
{
    return quint32(u8(data, offset)) | quint32(u8(data, offset + 1)) << 8 | quint32(u8(data, offset + 2)) << 16;
}
quint32 le32(QByteArrayView data, qint64 offset)
{
    return qFromLittleEndian<quint32>(data.data() + offset);
}

bool within(QByteArrayView data, qint64 offset, qint64 count)
{
    // The count is compared against the bytes left, rather than adding offset and count, so a huge
    // count cannot overflow.
    return offset >= 0 && count >= 0 && offset <= data.size() && count <= data.size() - offset;
}

// Grows the canvas to hold the frames, and tells whether they all lay on it.
void settle(AnimationLayout &layout)
{
    // The declared canvas is captured before any growth, so framesInside is always judged against
    // the file's own size. A 100 × 100 canvas with a 20 × 10 frame at (90, 0) is not inside and
    // grows to 110 × 100.
    const QRect declared(QPoint(0, 0), layout.canvas);
    for (const QRect &frame : layout.frames) {
        layout.framesInside = layout.framesInside && !frame.isEmpty() && declared.contains(frame);
        layout.canvas = layout.canvas.expandedTo(QSize(frame.right() + 1, frame.bottom() + 1));
    }
}

AnimationLayout gifLayout(QByteArrayView data)
{
    AnimationLayout layout;
    if (!within(data, 0, 13))
        return layout;
    // The logical screen size sits at bytes 6 and 8. In byte 10, the top bit flags a global colour
    // table and the low three bits give its size: 3 × 2^(n+1) bytes, so n = 7 skips 768.
    layout.canvas = QSize(le16(data, 6), le16(data, 8));
    qint64 pos = 13;
    if (u8(data, 10) & 0x80)
        pos += 3 * (qint64(2) << (u8(data, 10) & 7));
    // Sub-blocks are a length byte followed by that many bytes; a zero length ends the run.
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
        // An image descriptor holds left, top, width and height at offsets 1, 3, 5 and 7, and
        // flags at 9, with the same colour-table bits as the screen descriptor.
        if (block == 0x2C) {
            if (!within(data, pos, 10))
                break;
            layout.frames.append(
                QRect(le16(data, pos + 1), le16(data, pos + 3), le16(data, pos + 5), le16(data, pos + 7)));
            const quint8 flags = u8(data, pos + 9);
            pos += 10;
            if (flags & 0x80)
                pos += 3 * (qint64(2) << (flags & 7));
            pos += 1; // LZW minimum code size
            skipSubBlocks();
        } else if (block == 0x21) {
            // This skips the extension introducer and its label byte.
            pos += 2;
            skipSubBlocks();
        } else {
            break; // the trailer, or data the reader stops at as well
        }
    }
    settle(layout);
    return layout;
}

AnimationLayout webpLayout(QByteArrayView data)
{
    AnimationLayout layout;
    bool animated = false;
    QRect frame; // of the animation frame whose chunks are read
    qint64 frameEnd = 0;
    // The first 12 bytes are the RIFF header.
    qint64 pos = 12;
    // The chunks of the file, and those inside each animation frame.
    while (within(data, pos, 8)) {
        const QByteArrayView type = data.sliced(pos, 4);
        const qint64 size = le32(data, pos + 4);
        const qint64 body = pos + 8;
        // A chunk that starts at or after the current frame's end no longer belongs to that frame.
        if (pos >= frameEnd)
            frame = QRect();
        QSize image;
        if (type == QByteArrayView("VP8X") && within(data, body, 10)) {
            // The canvas width and height are stored as 24-bit values minus one.
            layout.canvas = QSize(int(le24(data, body + 4)) + 1, int(le24(data, body + 7)) + 1);
        } else if (type == QByteArrayView("ANMF") && within(data, body, 16)) {
            // The frame offsets are stored halved, so a stored x of 5 is 10. Width and height are
            // stored minus one.
            animated = true;
            // Offsets are stored halved.
            frame = QRect(int(le24(data, body)) * 2, int(le24(data, body + 3)) * 2, int(le24(data, body + 6)) + 1,
                          int(le24(data, body + 9)) + 1);
            layout.frames.append(frame);
            frameEnd = body + size;
            // Moving into the frame body instead of past it lets the loop read the frame's image
            // chunk next.
            pos = body + 16; // the frame's own chunks follow
            continue;
        } else if (type == QByteArrayView("VP8 ") && within(data, body, 10)) {
            // The low 14 bits of each 16-bit field are the size; the top two bits are not part of
            // it.
            image = QSize(le16(data, body + 6) & 0x3FFF, le16(data, body + 8) & 0x3FFF);
        } else if (type == QByteArrayView("VP8L") && within(data, body, 5)) {
            const quint32 bits = le32(data, body + 1);
            // After a signature byte, 14 bits hold width minus one and the next 14 hold height
            // minus one.
            image = QSize(int(bits & 0x3FFF) + 1, int((bits >> 14) & 0x3FFF) + 1);
            layout.lossless = true;
        }
        // An image met before any ANMF is a still picture and replaces the frame list with a
        // single frame.
        if (image.isValid() && !animated) {
            // A still picture: its canvas, if any, is the image's.
            layout.frames = {QRect(QPoint(0, 0), image)};
            if (layout.canvas.isEmpty())
                layout.canvas = image;
        } else if (image.isValid() && !frame.isNull()) {
            // An image larger than its frame says is drawn whole.
            QRect &last = layout.frames.last();
            last.setSize(last.size().expandedTo(image));
        }
        // Chunk bodies are padded to an even length, so an odd size skips one more byte.
        pos = body + size + (size & 1);
    }
    settle(layout);
    return layout;
}

} // namespace

// The sum is 64-bit because many large frames together exceed int.
qint64 AnimationLayout::framePixels() const
{
    qint64 pixels = 0;
    for (const QRect &frame : frames)
        pixels += qint64(frame.width()) * frame.height();
    return pixels;
}

qint64 AnimationLayout::largestFramePixels() const
{
    qint64 largest = 0;
    for (const QRect &frame : frames)
        largest = std::max(largest, qint64(frame.width()) * frame.height());
    return largest;
}

AnimationLayout animationLayout(QByteArrayView data, PictureFormat format)
{
    switch (format) {
    case PictureFormat::Gif: return gifLayout(data);
    case PictureFormat::WebP: return webpLayout(data);
    // Other formats give a layout with an empty canvas and no frames.
    default: return {};
    }
}

} // namespace codec
