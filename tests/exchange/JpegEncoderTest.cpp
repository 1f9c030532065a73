// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "codec/JpegEncoder.h"

#include "codec/SnapshotImage.h"

#include "ExchangeTestSupport.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <turbojpeg.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace codec {
namespace {

// The exchange tests' helpers (patterns, JPEG inspection) serve these codec tests too.
namespace test = exchange::test;

// A template-like picture: a smooth gradient with a red caption bar and a dark mask block
// in different corners, so a flipped or mirrored encode cannot pass.
QImage captionedPicture(int width, int height)
{
    // Red runs from 60 to 179 across the width: with width 400, x=399 gives 60+399*120/400 = 179.
    // Green runs from 90 to 189 down the height, and blue stays at 160.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgb(60 + x * 120 / width, 90 + y * 100 / height, 160);
    }
    QPainter painter(&image);
    // The red bar spans the left half of the top quarter. At heights below 4, height/4 is 0 and
    // the bar disappears.
    painter.fillRect(QRect(0, 0, width / 2, height / 4), QColor(230, 20, 20));
    // Its width is width-width/2 so that odd widths are covered to the edge: for width 379 it
    // starts at 189 and is 190 wide.
    painter.fillRect(QRect(width / 2, height * 3 / 4, width - width / 2, height - height * 3 / 4), QColor(10, 10, 10));
    return image;
}

struct PixelDifference {
    double mean = 0;
    int max = 0;
};

// Loops over a's size, so b must be at least as large; the caller asserts equal sizes first. Alpha
// is ignored. The mean is taken over three channels per pixel: one pixel with deltas 3, 0 and 3
// gives mean 2.
PixelDifference compare(const QImage &a, const QImage &b)
{
    PixelDifference d;
    qint64 total = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (int delta : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) {
                total += std::abs(delta);
                d.max = std::max(d.max, std::abs(delta));
            }
        }
    d.mean = double(total) / (3.0 * a.width() * a.height());
    return d;
}

class JpegFromSnapshot : public ::testing::TestWithParam<QSize> {};

TEST_P(JpegFromSnapshot, DecodesToTheSnapshotsPictureWithFullChroma)
{
    const QSize size = GetParam();
    const QImage picture = captionedPicture(size.width(), size.height());
    const QByteArray jpeg = encodeJpegFromSnapshot(encodeSnapshot(picture));

    // At least four bytes are needed so that the SOI and EOI checks below look at separate bytes.
    ASSERT_GE(jpeg.size(), 4);
    EXPECT_EQ(jpeg.left(2), QByteArray("\xff\xd8", 2));
    EXPECT_EQ(jpeg.right(2), QByteArray("\xff\xd9", 2));
    // 0x11 for all three components means no chroma subsampling in the frame header itself,
    // checked apart from what the decoder reports.
    EXPECT_EQ(test::frameSamplingFactors(jpeg), QList<int>({0x11, 0x11, 0x11}));

    const std::optional<test::DecodedJpeg> decoded = test::decodeJpeg(jpeg);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->subsampling, TJSAMP_444);
    ASSERT_EQ(decoded->image.size(), size);
    const PixelDifference d = compare(decoded->image, picture);
    // Allows the usual JPEG loss over smooth areas; the max bound still catches a shifted or
    // mirrored image at the colour edges.
    EXPECT_LT(d.mean, 2.0);
    EXPECT_LE(d.max, 40);
    // Small sizes skip this check. At 17x3, height/4 is 0 and there is no red bar; at 1x1 there is
    // neither bar nor an inner pixel. From 8x8 on, (1,1) falls inside the 4x2 bar.
    if (size.width() >= 8 && size.height() >= 8) {
        // Away from edges the marked corners keep their colours.
        const QColor topLeft = decoded->image.pixelColor(1, 1);
        const QColor bottomRight = decoded->image.pixelColor(size.width() - 2, size.height() - 2);
        EXPECT_GT(topLeft.red(), 200);
        EXPECT_LT(topLeft.green(), 50);
        // QColor::value() is the largest of the three channels, so all of them must be dark.
        EXPECT_LT(bottomRight.value(), 40);
    }
}

// The sizes include widths that are not multiples of 8 and the tiny 1x1 and 17x3. The name
// generator turns each size into a suffix such as 379x384.
INSTANTIATE_TEST_SUITE_P(Sizes, JpegFromSnapshot,
                         ::testing::Values(QSize(379, 384), QSize(234, 234), QSize(400, 400), QSize(1, 1),
                                           QSize(17, 3)),
                         [](const ::testing::TestParamInfo<QSize> &param) {
                             return std::to_string(param.param.width()) + "x" + std::to_string(param.param.height());
                         });

// Encoding from the picture, from its snapshot, or from an RGB888 copy must give identical bytes,
// not just similar pixels.
TEST(JpegEncoder, SnapshotAndPictureGiveTheSameFile)
{
    const QImage picture = captionedPicture(123, 45);
    const QByteArray fromPicture = encodeJpeg(picture);
    ASSERT_FALSE(fromPicture.isEmpty());
    EXPECT_EQ(encodeJpegFromSnapshot(encodeSnapshot(picture)), fromPicture);
    EXPECT_EQ(encodeJpeg(picture.convertToFormat(QImage::Format_RGB888)), fromPicture);
}

TEST(JpegEncoder, QualityChangesTheFile)
{
    const SnapshotImage bmp = encodeSnapshot(captionedPicture(64, 64));
    const QByteArray low = encodeJpegFromSnapshot(bmp, 10);
    const QByteArray high = encodeJpegFromSnapshot(bmp, 95);
    ASSERT_FALSE(low.isEmpty());
    // Only the relative size is checked: quality 10 must compress harder than 95.
    EXPECT_LT(low.size(), high.size());
}

TEST(JpegEncoder, InvalidInputGivesNothing)
{
    const SnapshotImage bmp = encodeSnapshot(captionedPicture(8, 8));
    // An empty view, bytes that are not a snapshot, and a snapshot one byte short all give an
    // empty result.
    EXPECT_TRUE(encodeJpegFromSnapshot(QByteArrayView()).isEmpty());
    EXPECT_TRUE(encodeJpegFromSnapshot(QByteArray("not a picture at all, just some bytes")).isEmpty());
    EXPECT_TRUE(encodeJpegFromSnapshot(bmp.left(bmp.size() - 1)).isEmpty());
    // Quality 0 and 101 are rejected. 10 and 95 are accepted above, and a negative quality is
    // rejected for encodeJpeg as well.
    EXPECT_TRUE(encodeJpegFromSnapshot(bmp, 0).isEmpty());
    EXPECT_TRUE(encodeJpegFromSnapshot(bmp, 101).isEmpty());
    EXPECT_TRUE(encodeJpeg(QImage()).isEmpty());
    EXPECT_TRUE(encodeJpeg(captionedPicture(8, 8), -5).isEmpty());
}

} // namespace
} // namespace codec
