// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExportFixture.h"

#include "codec/PictureDecoder.h"
#include "codec/SnapshotImage.h"
#include "exchange/Handlers.h"
#include "ui/Label.h"
#include "ui/PictureBox.h"
#include "ui/TransparentLabel.h"
#include "ui/Window.h"

#include <QWidget>

namespace exchange::test {
namespace {

// The mask's fill; counting pixels of this colour locates the mask in a capture.
const QColor kMaskColour{0x33, 0x66, 0xcc};
// Pure red, counted to detect the caption's glyphs.
const QColor kCaptionRed{255, 0, 0};

using SnapshotTest = EditorFixture;

// A failed decode gives a null QImage rather than an empty optional being dereferenced.
QImage decodedSnapshot(const codec::SnapshotImage &snapshot)
{
    const std::optional<codec::DecodedPicture> decoded = codec::decodePicture(snapshot);
    return decoded ? decoded->frames.first() : QImage();
}

TEST_F(SnapshotTest, HoldsWhatTheScreenShowsWithTheCaptionAndTheShownMask)
{
    showPicture(quadrantPicture(QSize(60, 40)), QSize(379, 384));
    const QRect captionBox(60, 150, 220, 40); // in the window, over the picture area
    placeCaption(QStringLiteral("ZANVO 图片"), captionBox.topLeft(), captionBox.size());
    const QRect maskBox(20, 250, 104, 48); // in the picture area
    showMask(maskBox, kMaskColour);

    // The capture is composed at the area's own size, so it can be compared with the screen pixel
    // for pixel.
    const QImage shown = composePictureArea(controls(), 379, 384);
    ASSERT_EQ(shown.size(), QSize(379, 384));
    EXPECT_EQ(differingPixels(shown, screenOverArea()), 0);

    // The caption box is in window coordinates; subtracting the area's position moves it into
    // capture coordinates.
    const QRect captionInArea = captionBox.translated(-area().pos());
    EXPECT_GT(pixelsOfColour(shown, captionInArea, kCaptionRed), 50) << "the caption's glyphs";
    // 104 × 48 = 4992 mask pixels over the whole capture and again inside maskBox. So the mask is
    // drawn once, wholly within its box, with nothing covering it.
    EXPECT_EQ(pixelsOfColour(shown, shown.rect(), kMaskColour), maskBox.width() * maskBox.height());
    EXPECT_EQ(pixelsOfColour(shown, maskBox, kMaskColour), maskBox.width() * maskBox.height());

    // The BMP holds the same pixels.
    EXPECT_EQ(differingPixels(decodedSnapshot(takeSnapshot(controls(), 379, 384)), shown), 0);

    // With the mask hidden, maskBox (x 20–124, y 250–298) lies in the lower-left quadrant of the
    // 379 × 384 area. So every pixel there shows kBottomLeft.
    controls().mask.setShown(0);
    const QImage unmasked = composePictureArea(controls(), 379, 384);
    EXPECT_EQ(differingPixels(unmasked, screenOverArea()), 0);
    EXPECT_EQ(pixelsOfColour(unmasked, unmasked.rect(), kMaskColour), 0);
    EXPECT_EQ(pixelsOfColour(unmasked, maskBox, kBottomLeft), maskBox.width() * maskBox.height());
}

TEST_F(SnapshotTest, LeavesOutACaptionThatIsHiddenOrElsewhere)
{
    showPicture(quadrantPicture(QSize(60, 40)), QSize(300, 300));
    placeCaption(QStringLiteral("ZANVO"), QPoint(60, 150), QSize(220, 40));
    ui::TransparentLabel &caption = controls().caption;

    // A hidden caption leaves no red anywhere in the capture.
    caption.setShown(0);
    EXPECT_EQ(pixelsOfColour(composePictureArea(controls(), 300, 300), QRect(0, 0, 300, 300), kCaptionRed), 0);

    caption.setShown(1);
    // x 450 is past the area's right edge, so none of the caption enters the capture, which still
    // matches the screen.
    caption.move(450, 200); // over the list, beside the picture area
    const QImage beside = composePictureArea(controls(), 300, 300);
    EXPECT_EQ(pixelsOfColour(beside, beside.rect(), kCaptionRed), 0);
    EXPECT_EQ(differingPixels(beside, screenOverArea()), 0);

    // Centred on the area's right edge: the half over it is in the picture, as on screen.
    caption.move(5 + 300 - 110, 150);
    // The area spans window x 5 to 305. A 220-wide caption placed at 195 is centred on 305, so its
    // left 110 columns land in the capture.
    const QImage straddling = composePictureArea(controls(), 300, 300);
    EXPECT_GT(pixelsOfColour(straddling, straddling.rect(), kCaptionRed), 0);
    EXPECT_EQ(differingPixels(straddling, screenOverArea()), 0);
}

TEST_F(SnapshotTest, ZoomedPastTheWindowStillHoldsTheWholePicture)
{
    // The picture is zoomed to 1200 × 900, beyond the window. Points 10 px in from each corner
    // still show the four quadrant colours.
    showPicture(quadrantPicture(QSize(80, 60)), QSize(1200, 900));
    placeCaption(QStringLiteral("ZANVO"), QPoint(60, 150), QSize(220, 40));
    showMask(QRect(900, 700, 200, 100), kMaskColour); // wholly outside the window

    const QImage shown = composePictureArea(controls(), 1200, 900);
    ASSERT_EQ(shown.size(), QSize(1200, 900));
    EXPECT_EQ(QColor(shown.pixel(10, 10)), kTopLeft);
    EXPECT_EQ(QColor(shown.pixel(1190, 10)), kTopRight);
    EXPECT_EQ(QColor(shown.pixel(10, 890)), kBottomLeft);
    EXPECT_EQ(QColor(shown.pixel(1190, 890)), kBottomRight);
    // The mask is wholly off-window yet drawn in full: 200 × 100 = 20000 pixels.
    EXPECT_EQ(pixelsOfColour(shown, QRect(900, 700, 200, 100), kMaskColour), 200 * 100);

    // Where nothing else of the window lies over the area, the screen agrees pixel for pixel.
    const QRect uncovered(0, 0, 380, 380);
    // Only the top-left 380 × 380 is grabbed, since other widgets of the window cover the area
    // beyond it.
    const QImage screen = window().mainWidget().grab(uncovered.translated(area().pos())).toImage();
    EXPECT_EQ(differingPixels(shown.copy(uncovered), screen), 0);
    EXPECT_GT(pixelsOfColour(shown, uncovered, kCaptionRed), 0);
}

TEST_F(SnapshotTest, AnotherRequestedSizeScalesTheWholeCapture)
{
    showPicture(quadrantPicture(QSize(40, 40)), QSize(200, 200));
    // 200 × 200 is scaled to 100 × 50, unevenly. Points 2 px in from two corners still fall in the
    // top-left and bottom-right quadrants.
    const QImage scaled = composePictureArea(controls(), 100, 50);
    ASSERT_EQ(scaled.size(), QSize(100, 50));
    EXPECT_EQ(QColor(scaled.pixel(2, 2)), kTopLeft);
    EXPECT_EQ(QColor(scaled.pixel(97, 47)), kBottomRight);
}

TEST_F(SnapshotTest, BmpOfRealPictureAreas)
{
    // The sizes fit a 24-bit BMP with a 54-byte header and rows padded to 4 bytes. For example,
    // 379 × 3 = 1137 is padded to 1140, times 384 rows is 437760, plus 54 is 437814. For 1 × 1, 3
    // is padded to 4, plus 54 is 58.
    const struct {
        QSize size;
        qsizetype bytes;
    } cases[] = {
        {{379, 384}, 437'814},
        {{400, 400}, 480'054},
        {{234, 234}, 164'790},
        {{1, 1}, 58},
    };
    for (const auto &c : cases) {
        // The picture is reshown for each case so that the area takes that size.
        showPicture(quadrantPicture(QSize(20, 20)), c.size);
        const codec::SnapshotImage snapshot = takeSnapshot(controls(), c.size.width(), c.size.height());
        EXPECT_EQ(snapshot.size(), c.bytes) << c.size.width() << "x" << c.size.height();
        const std::optional<codec::BmpLayout> layout = codec::readSnapshotLayout(snapshot);
        ASSERT_TRUE(layout);
        EXPECT_EQ(QSize(layout->width, layout->height), c.size);
        // Below row 387 the size labels and zoom buttons of the window lie over a tall area.
        const QRect uncovered = QRect(QPoint(0, 0), c.size).intersected(QRect(0, 0, 380, 380));
        // Only the part both the decoded BMP and the screen can show is compared.
        EXPECT_EQ(differingPixels(decodedSnapshot(snapshot).copy(uncovered), screenOverArea().copy(uncovered)), 0);
    }
}

TEST_F(SnapshotTest, EmptyWhenThereIsNothingToHoldOrTooMuch)
{
    showPicture(quadrantPicture(QSize(20, 20)), QSize(200, 200));
    const struct {
        QSize area;
        QSize requested;
    } cases[] = {
        {{0, 200}, {0, 200}},
        {{200, 0}, {200, 0}},
        {{0, 0}, {0, 0}},
        {{200, 200}, {0, 200}},           // asked for nothing
        {{32627, 32627}, {32627, 32627}}, // the largest zoom: over 4 GB of pixels
        {{200, 200}, {32627, 32627}},     // scaling up to that is refused as well
        {{32627, 32627}, {200, 200}},     // and so is capturing it to scale down
    };
    for (const auto &c : cases) {
        // The area is resized directly, so its size and the requested size vary independently.
        // 32627² is about 1.06e9 pixels, or 4.26e9 bytes at 4 bytes per pixel.
        area().resize(c.area);
        const QString which = QStringLiteral("%1x%2 as %3x%4")
                                  .arg(c.area.width())
                                  .arg(c.area.height())
                                  .arg(c.requested.width())
                                  .arg(c.requested.height());
        // Both the composed image and the BMP must come out empty. The label names the failing
        // case.
        EXPECT_TRUE(composePictureArea(controls(), c.requested.width(), c.requested.height()).isNull())
            << which.toStdString();
        EXPECT_TRUE(takeSnapshot(controls(), c.requested.width(), c.requested.height()).isEmpty())
            << which.toStdString();
    }
}

} // namespace
} // namespace exchange::test
