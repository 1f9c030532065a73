// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "codec/AnimationFrames.h"

#include "codec/FrameStream.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <utility>

namespace codec {
namespace {

// What the file says of its frames and looping, read without decoding a frame.
std::pair<int, LoopCount> describe(const DecodedPicture &picture)
{
    // A picture with no animation data counts its already decoded frames and keeps the default
    // loop, which is forever.
    if (picture.animationData.isEmpty())
        return {int(picture.frames.size()), LoopCount{}};
    // The data is copied because QBuffer needs a mutable array and the picture is const.
    QByteArray data = picture.animationData;
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return {0, LoopCount{}};
    QImageReader reader(&buffer, readerFormat(picture.animationFormat));
    // The format is taken from the picture's recorded format rather than guessed from the bytes.
    reader.setDecideFormatFromContent(false);
    // The count is capped at the decoder's frame limit.
    const int count = std::min(reader.imageCount(), DecodeLimits::kMaxFrames);
    // Qt's reader gives -1 for endless, else the repeats after the first play.
    const int loops = reader.loopCount();
    // A reader that reports 0 or -1 frames still yields a count of 1, so a readable file always
    // has at least one frame.
    return {std::max(count, 1), LoopCount{loops < 0 ? LoopCount::kForever : loops}};
}

} // namespace

// The canvas is RGB32. The background is filled only where it can show: when the frame has alpha,
// or when the target leaves part of the canvas uncovered.
QImage composeFrame(const QImage &frame, const FrameLayout &layout)
{
    QImage canvas(layout.canvas, QImage::Format_RGB32);
    if (canvas.isNull())
        return {};
    QPainter painter(&canvas);
    if (!painter.isActive())
        return {};
    if (frame.hasAlphaChannel() || !layout.target.contains(canvas.rect()))
        painter.fillRect(canvas.rect(), layout.background);
    if (!frame.isNull() && !layout.target.isEmpty()) {
        // A frame already at the target size is drawn unscaled. With scaleWhole it is scaled up
        // front by QImage; otherwise the painter scales it while drawing, with smoothing set by
        // the layout.
        if (layout.target.size() == frame.size()) {
            painter.drawImage(layout.target.topLeft(), frame);
        } else if (layout.scaleWhole) {
            const QImage scaled = frame.scaled(layout.target.size(), Qt::IgnoreAspectRatio,
                                               layout.smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
            painter.drawImage(layout.target.topLeft(), scaled);
        } else {
            painter.setRenderHint(QPainter::SmoothPixmapTransform, layout.smooth);
            painter.drawImage(QRectF(layout.target), frame);
        }
    }
    // The overlay is drawn last, at the origin, so it covers the picture and the background.
    if (!layout.overlay.isNull())
        painter.drawImage(0, 0, layout.overlay);
    return canvas;
}

AnimationFrames::AnimationFrames(std::shared_ptr<const DecodedPicture> picture, FrameLayout layout)
    : m_picture(std::move(picture)), m_layout(std::move(layout))
{
    // Without a picture the count stays 0, so next() yields nothing and rewind() reports false.
    if (m_picture)
        std::tie(m_count, m_loop) = describe(*m_picture);
}

AnimationFrames::~AnimationFrames() = default;

std::optional<AnimationFrame> AnimationFrames::nextSourceFrame()
{
    if (!m_picture || m_next >= m_count)
        return std::nullopt;
    if (m_picture->animationData.isEmpty()) {
        const qsizetype index = m_next;
        // A delay list shorter than the frame list gives 0 ms for the missing frames.
        return AnimationFrame{m_picture->frames.at(index), m_picture->frameDelaysMs.value(index)};
    }
    // The first call creates the stream, which starts on frame 0. Every later call must advance it
    // first.
    if (!m_stream) {
        m_stream =
            std::make_unique<FrameStream>(m_picture->animationData, m_picture->animationFormat, defaultDecodeLimits());
        // A stream that cannot be read yields no frames at all.
        if (!m_stream->valid())
            return std::nullopt;
    } else if (!m_stream->hasMore() || !m_stream->advance() || m_stream->index() == 0) {
        // The stream starts over after its last frame, or at one it cannot read.
        return std::nullopt;
    }
    return AnimationFrame{m_stream->frame(), m_stream->delayMs()};
}

std::optional<AnimationFrame> AnimationFrames::next()
{
    std::optional<AnimationFrame> frame = nextSourceFrame();
    if (!frame)
        return std::nullopt;
    // The position moves on once a source frame is taken, even if composing it fails.
    ++m_next;
    frame->image = composeFrame(frame->image, m_layout);
    if (frame->image.isNull())
        return std::nullopt;
    return frame;
}

bool AnimationFrames::rewind()
{
    // Dropping the stream makes the next call build a fresh one at frame 0, because that is the
    // only way to restart the decoding.
    m_stream.reset();
    m_next = 0;
    return m_picture != nullptr;
}

} // namespace codec
