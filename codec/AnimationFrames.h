// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "codec/Animation.h"
#include "codec/PictureDecoder.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

#include <memory>

namespace codec {

class FrameStream;

// How the picture area draws each frame: the same for every frame of an animation.
struct FrameLayout {
    QSize canvas;           // the area's size
    QRect target;           // where the picture is drawn in it
    QColor background;      // where the picture does not cover the area, or shows through
    bool smooth = true;     // smooth scaling, as on a display of more than 16 bits
    bool scaleWhole = true; // scale the picture first, as the area does up to a size
    QImage overlay;         // what lies over the picture: ARGB32 premultiplied, or null
};

// One frame drawn as the picture area draws it, with the overlay on top.
QImage composeFrame(const QImage &frame, const FrameLayout &layout);

// The frames of a shown picture composed one at a time, each as the picture area would show
// it: an animation's later frames are decoded as they are asked for, never all at once.
class AnimationFrames : public FrameSource {
public:
    AnimationFrames(std::shared_ptr<const DecodedPicture> picture, FrameLayout layout);
    ~AnimationFrames() override;

    QSize size() const override { return m_layout.canvas; }
    int frameCount() const override { return m_count; }
    LoopCount loopCount() const override { return m_loop; }
    std::optional<AnimationFrame> next() override;
    bool rewind() override;

private:
    std::optional<AnimationFrame> nextSourceFrame();

    std::shared_ptr<const DecodedPicture> m_picture;
    FrameLayout m_layout;
    std::unique_ptr<FrameStream> m_stream;
    int m_count = 0;
    LoopCount m_loop;
    int m_next = 0;
};

} // namespace codec
