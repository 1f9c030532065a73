// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Each frame of a shown animation, composed off screen for export, is what the picture area
// shows (and the snapshot holds) while that frame is up.
#include "ExportFixture.h"

#include "codec/GifEncoder.h"
#include "exchange/Handlers.h"
#include "ui/PictureBox.h"
#include "ui/TransparentLabel.h"
#include "ui/Window.h"

#include <QPainter>

#include <vector>

namespace exchange::test {
namespace {

// A colour none of the four quadrants uses, so the mask's pixels can be told apart from the
// picture's in every frame.
const QColor kMaskColour{0x33, 0x66, 0xcc};

using AnimationFramesTest = EditorFixture;

TEST_F(AnimationFramesTest, EachFrameIsComposedAsTheAreaShowsIt)
{
    // Four 60×40 frames stretched to 300×260, with delays of 100, 150, 200 and 250 ms and 2
    // repeats; the expected size, count and loop count below come straight from these arguments.
    area().setPicture(animatedGif(QSize(60, 40), {100, 150, 200, 250}, 2));
    area().setWidth(300);
    area().setHeight(260);
    ASSERT_TRUE(area().isAnimating());
    placeCaption(QStringLiteral("ZANVO 动图"), QPoint(40, 120), QSize(240, 48));
    ui::CaptionEffects effects;
    effects.outline = true;
    effects.shadow = true;
    controls().caption.setEffects(effects);
    showMask(QRect(20, 180, 90, 40), kMaskColour);

    std::unique_ptr<codec::AnimationFrames> frames = shownAnimation(controls());
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->size(), QSize(300, 260));
    EXPECT_EQ(frames->frameCount(), 4);
    EXPECT_EQ(frames->loopCount(), codec::LoopCount{2});
    // The exported frames and the area advance in lock-step: each next() is compared with the area
    // composed at the same frameIndex, then advanceFrame() moves the area on. For example, i = 2
    // expects a delay of 100 + 50·2 = 200 ms and frame index 2.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const std::optional<codec::AnimationFrame> frame = frames->next();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->delayMs, 100 + 50 * i);
        ASSERT_EQ(area().frameIndex(), i);
        const QImage shown = composePictureArea(controls(), 300, 260);
        EXPECT_EQ(differingPixels(frame->image, shown), 0);
        area().advanceFrame();
    }
    // After the fourth frame the source is used up; the loop count does not make next() wrap back
    // to the first frame.
    EXPECT_FALSE(frames->next());
}

TEST_F(AnimationFramesTest, AStillPictureHasNoFrames)
{
    showPicture(quadrantPicture(QSize(60, 40)), QSize(200, 200));
    // A still BMP picture yields a null pointer rather than a one-frame animation.
    EXPECT_FALSE(shownAnimation(controls()));
}

} // namespace
} // namespace exchange::test
