// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "codec/AnimationFrames.h"
#include "codec/FrameStream.h"
#include "codec/PictureDecoder.h"
#include "ui/Colour.h"
#include "ui/Control.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>

#include <memory>
#include <optional>

class QPaintEvent;
class QPainter;
class QResizeEvent;

namespace ui {

enum class DisplayMode { Natural = 0, Stretch = 1, Fit = 2 };

// Where a picture of the given size is drawn inside a box in each display mode.
QRect picturePlacement(DisplayMode mode, QSize picture, QSize box);

// The picture area: decodes the picture data written into it and draws it by its display mode.
class PictureBox : public Control<QWidget> {
public:
    // A scaled picture up to this size is kept between repaints; a larger one would cost
    // far more memory than the window can show, so only the exposed part is scaled.
    static constexpr qint64 kMaxCachedPixels = 16LL * 1000 * 1000;

    explicit PictureBox(QWidget *parent);

    void setPicture(const QByteArray &bytes);
    // For a caller that has decoded the picture data already.
    void setDecodedPicture(std::optional<codec::DecodedPicture> picture);
    // The picture as the handle the box holds, for keeping earlier states of the editor
    // without a copy of each photo: the same handle for as long as the picture is shown, a
    // new one for every picture written. Null when there is no picture.
    const std::shared_ptr<const codec::DecodedPicture> &sharedPicture() const { return m_picture; }
    void setSharedPicture(std::shared_ptr<const codec::DecodedPicture> picture);
    void setDisplayMode(int mode);
    DisplayMode displayMode() const { return m_mode; }
    void setBackgroundColour(ColourValue colour);

    bool hasPicture() const { return m_picture != nullptr; }
    // How a frame of the picture is drawn now, as the area paints it; the overlay is left
    // to the caller. An empty target when there is no picture.
    codec::FrameLayout frameLayout() const;
    // The frame shown now, at the picture's own size; null when there is no picture.
    QImage currentFrame() const;
    int frameIndex() const { return m_frame; }
    bool isAnimating() const { return m_animation.isActive(); }
    // Shows the next frame of an animated picture, as its timer does.
    void advanceFrame();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // `changed` is the part of the frame that differs from the one shown before, when known.
    void showFrame(int index, int delayMs, QRect changed = QRect());
    const QImage &frameShown() const;
    void dropScaled();
    const QImage &scaledFrame(const QImage &frame, QSize size, bool smooth);
    void drawPart(QPainter &painter, const QImage &frame, QRect target, QRect part, bool smooth);

    // Held shared and never changed, so that it can be handed around without a copy.
    std::shared_ptr<const codec::DecodedPicture> m_picture;
    // The frames after the first of an animation, decoded one at a time as it plays.
    std::unique_ptr<codec::FrameStream> m_stream;
    DisplayMode m_mode = DisplayMode::Natural;
    ColourValue m_background = kFaceColour;
    int m_frame = 0;
    QTimer m_animation;

    QImage m_scaled; // the current frame at the placement's size, when that is small enough
    int m_scaledFrame = -1;
    bool m_scaledSmooth = false;
};

} // namespace ui
