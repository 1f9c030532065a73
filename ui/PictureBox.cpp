// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/PictureBox.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRectF>
#include <QRegion>
#include <QResizeEvent>

#include <algorithm>

namespace ui {

// An empty picture gets a null rectangle, so nothing is drawn. Natural keeps the picture's own
// size at the origin and Stretch fills the box. Fit shrinks only a picture larger than the box,
// keeps its aspect and centres the result: 400×200 in 100×100 gives a scale of min(0.25, 0.5) =
// 0.25, so 100×50 at (0, 25), while 50×50 in that box stays 50×50 at (25, 25).
QRect picturePlacement(DisplayMode mode, QSize picture, QSize box)
{
    if (picture.isEmpty())
        return QRect();
    switch (mode) {
    case DisplayMode::Natural: return QRect(QPoint(0, 0), picture);
    case DisplayMode::Stretch: return QRect(QPoint(0, 0), box);
    case DisplayMode::Fit: break;
    }
    QSize shown = picture;
    if (picture.width() > box.width() || picture.height() > box.height()) {
        const double scale = std::min(double(box.width()) / picture.width(), double(box.height()) / picture.height());
        shown = QSize(int(picture.width() * scale), int(picture.height() * scale));
    }
    return QRect(QPoint((box.width() - shown.width()) / 2, (box.height() - shown.height()) / 2), shown);
}

PictureBox::PictureBox(QWidget *parent) : Control<QWidget>(parent)
{
    // Qt erases nothing before painting, so paintEvent must cover every exposed pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Single-shot, because showFrame restarts the timer with each frame's own delay.
    m_animation.setSingleShot(true);
    connect(&m_animation, &QTimer::timeout, this, [this] { advanceFrame(); });
}

void PictureBox::setPicture(const QByteArray &bytes)
{
    // The old picture goes first, so that two large photos are never held at once.
    setDecodedPicture(std::nullopt);
    // When decoding yields nothing, the box is left without a picture.
    setDecodedPicture(codec::decodeForDisplay(bytes));
}

void PictureBox::setDecodedPicture(std::optional<codec::DecodedPicture> picture)
{
    // The decoded picture is moved into a shared, unchangeable handle, and an empty optional
    // becomes a null handle.
    setSharedPicture(picture ? std::make_shared<const codec::DecodedPicture>(std::move(*picture)) : nullptr);
}

void PictureBox::setSharedPicture(std::shared_ptr<const codec::DecodedPicture> picture)
{
    // Any stream belongs to the previous picture's animation and must not outlive it; showFrame(0)
    // then restarts the timer with the new picture's first delay.
    m_stream.reset();
    m_picture = std::move(picture);
    dropScaled();
    showFrame(0, m_picture ? m_picture->frameDelaysMs.value(0) : 0);
}

void PictureBox::setDisplayMode(int mode)
{
    // Out-of-range modes go to the nearest one: 7 becomes Fit and -1 becomes Natural.
    m_mode = static_cast<DisplayMode>(std::clamp(mode, 0, 2));
    // The cached scaled frame was made for the old placement's size.
    dropScaled();
    update();
}

void PictureBox::setBackgroundColour(ColourValue colour)
{
    m_background = colour;
    update();
}

// A valid stream's current frame comes first. Otherwise the stored frame at m_frame is used,
// falling back to frame 0 when m_frame, which may be a stream index, lies past the stored frames.
// The static empty image gives a reference that stays valid.
const QImage &PictureBox::frameShown() const
{
    if (m_stream && m_stream->valid())
        return m_stream->frame();
    static const QImage none;
    if (!m_picture)
        return none;
    const qsizetype index = m_frame < m_picture->frames.size() ? m_frame : 0;
    return m_picture->frames.at(index);
}

// Mirrors paintEvent, with the same placement, background and smoothing rule, and scaleWhole uses
// the same pixel threshold that drawPart uses to decide on caching.
codec::FrameLayout PictureBox::frameLayout() const
{
    codec::FrameLayout layout;
    layout.canvas = size();
    layout.target = m_picture ? picturePlacement(m_mode, m_picture->size(), size()) : QRect();
    layout.background = backgroundColour(m_background);
    // Smooth scaling is used only on displays deeper than 16 bits.
    layout.smooth = depth() > 16;
    layout.scaleWhole = qint64(layout.target.width()) * layout.target.height() <= kMaxCachedPixels;
    return layout;
}

QImage PictureBox::currentFrame() const
{
    return m_picture ? frameShown() : QImage();
}

// Pictures with all frames stored cycle by modulo: with 3 frames, frame 2 is followed by frame 0.
// Otherwise frames come from a stream. When the stream ends or fails, it is dropped and frame 0 is
// shown, so the next advance builds a fresh stream and the animation loops.
void PictureBox::advanceFrame()
{
    if (!m_picture || !m_picture->animated())
        return;
    if (m_picture->animationData.isEmpty()) {
        const int next = (m_frame + 1) % int(m_picture->frames.size());
        showFrame(next, m_picture->frameDelaysMs.value(next));
        return;
    }
    // The first frame is decoded already; the stream starts at the first advance.
    if (!m_stream) {
        m_stream = std::make_unique<codec::FrameStream>(m_picture->animationData, m_picture->animationFormat,
                                                        codec::defaultDecodeLimits());
    }
    if (!m_stream->valid() || !m_stream->advance()) {
        m_stream.reset();
        showFrame(0, m_picture->frameDelaysMs.value(0));
        return;
    }
    // The stream's changed rectangle lets showFrame repaint only that part.
    showFrame(m_stream->index(), m_stream->delayMs(), m_stream->changedRect());
}

// m_animation is started only for animated pictures, so a still picture leaves it stopped.
void PictureBox::showFrame(int index, int delayMs, QRect changed)
{
    m_frame = index;
    dropScaled();
    m_animation.stop();
    if (m_picture && m_picture->animated())
        m_animation.start(codec::frameDelay(delayMs));
    // A frame drawn at its own size repaints only what it changed.
    const QRect target = picturePlacement(m_mode, frameShown().size(), size());
    // The changed rectangle is in frame coordinates, so it is usable only when the frame is drawn
    // unscaled; it is moved into widget coordinates, so a change at (10, 10, 5, 5) with the target
    // at (20, 0) repaints (30, 10, 5, 5).
    if (!changed.isNull() && target.size() == frameShown().size())
        update(changed.translated(target.topLeft()));
    else
        update();
}

void PictureBox::dropScaled()
{
    m_scaled = QImage();
    // -1 never equals a frame index, so the next scaledFrame call rescales.
    m_scaledFrame = -1;
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    // In Stretch and Fit the placement depends on the widget's size.
    dropScaled();
    Control<QWidget>::resizeEvent(event);
}

const QImage &PictureBox::scaledFrame(const QImage &frame, QSize size, bool smooth)
{
    // The cache is valid only for the same frame, size and smoothing; any change rescales the
    // whole frame.
    if (m_scaledFrame != m_frame || m_scaled.size() != size || m_scaledSmooth != smooth) {
        m_scaled =
            frame.scaled(size, Qt::IgnoreAspectRatio, smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
        m_scaledFrame = m_frame;
        m_scaledSmooth = smooth;
    }
    return m_scaled;
}

// source is the part in target coordinates: with the target at (20, 30), the part (25, 40, 10, 10)
// reads source (5, 10, 10, 10). An unscaled frame is copied directly, a target within
// kMaxCachedPixels is drawn from the cached scaled frame, and a larger one is scaled by the
// painter.
void PictureBox::drawPart(QPainter &painter, const QImage &frame, QRect target, QRect part, bool smooth)
{
    const QRect source = part.translated(-target.topLeft());
    if (target.size() == frame.size()) {
        painter.drawImage(part.topLeft(), frame, source);
        return;
    }
    if (qint64(target.width()) * target.height() <= kMaxCachedPixels) {
        const QImage &scaled = scaledFrame(frame, target.size(), smooth);
        // A null result from scaling falls through to painter scaling.
        if (!scaled.isNull()) {
            painter.drawImage(part.topLeft(), scaled, source);
            return;
        }
    }
    // The whole picture is mapped onto the whole target and clipped to the part: the painter
    // then scales only the exposed pixels, each sampled the same way whichever part is exposed.
    painter.save();
    painter.setClipRect(part, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    painter.drawImage(QRectF(target), frame);
    // Restoring keeps the clip and the render hint from reaching the next exposed rectangle.
    painter.restore();
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QColor background = backgroundColour(m_background);
    if (!m_picture) {
        painter.fillRect(event->rect(), background);
        return;
    }
    const QImage &frame = frameShown();
    const QRect target = picturePlacement(m_mode, frame.size(), size());
    // This is the same smoothing rule that frameLayout reports.
    const bool smooth = depth() > 16;
    for (const QRect &exposed : event->region()) {
        // Only an opaque frame that covers the whole rectangle may skip the fill; anything else
        // would leave pixels unpainted.
        if (frame.hasAlphaChannel() || !target.contains(exposed))
            painter.fillRect(exposed, background);
        const QRect part = exposed & target;
        if (!part.isEmpty())
            drawPart(painter, frame, target, part, smooth);
    }
}

} // namespace ui
