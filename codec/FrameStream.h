// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "codec/AnimationLayout.h"
#include "codec/PictureDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QRect>

#include <memory>

class QImageReader;

namespace codec {

// An animation played from its file's bytes: one frame decoded at a time, so that the
// memory it takes stays near the file's size plus the reader's canvas and one frame.
// A frame costs what it holds: only the part of the canvas it changes is copied, so
// that small frames on a large canvas play for little. (Qt's WebP reader still copies its
// whole canvas for every frame it gives, about 0.4 ms a megapixel here; the canvas rule
// of DecodeCost.h keeps that in proportion to the frames.)
class FrameStream {
public:
    // Reads the first frame; valid() is false when it cannot.
    FrameStream(QByteArray data, PictureFormat format, const DecodeLimits &limits);
    ~FrameStream();
    FrameStream(const FrameStream &) = delete;
    FrameStream &operator=(const FrameStream &) = delete;

    bool valid() const { return !m_frame.isNull(); }
    // The frame read last, in the display format, and its delay in milliseconds.
    const QImage &frame() const { return m_frame; }
    // The part of frame() that the frame read last changed: all of it after the first.
    QRect changedRect() const { return m_changed; }
    int delayMs() const { return m_delayMs; }
    int index() const { return m_index; }

    // Whether a frame follows the one read last.
    bool hasMore() const;
    // Moves on to the next frame; after the last one, or at a frame that cannot be read,
    // starts again from the first. False when not even the first can be read.
    bool advance();

private:
    bool restart();
    bool readFrame();
    QRect changedPart(const QImage &canvas) const;

    QByteArray m_data;
    AnimationLayout m_layout;
    QBuffer m_buffer;
    std::unique_ptr<QImageReader> m_reader;
    PictureFormat m_format;
    DecodeLimits m_limits;
    QImage m_frame;
    QRect m_changed;
    int m_delayMs = 0;
    int m_index = -1;
};

// Some writers leave the frame delay at 0 or 10 ms; common viewers then wait 100 ms,
// and so do we, so that such a file does not spin.
int frameDelay(int delayMs);

// The Qt reader's name of a format read through Qt; empty for the others.
QByteArray readerFormat(PictureFormat format);

} // namespace codec
