// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Files whose decoding would cost more than their size allows (codec/DecodeCost.h), headers
// that claim far more than their files hold among them, are refused before anything large
// is allocated; the same kinds of file at sizes they can afford are shown.
#include "HostileFiles.h"
#include "DecoderTestSupport.h"

#include "codec/ExifOrientation.h"
#include "codec/FrameStream.h"
#include "codec/PictureDecoder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>

namespace {

using decodertest::readFixture;

// Each row of the parameterised test: `name` becomes the test's name and its printed form, `make`
// builds the file only when the test runs, and `shown` is the size the picture must have when it
// is accepted.
struct HostileCase {
    const char *name;
    std::function<QByteArray()> make;
    QSize shown; // invalid when the file must be refused
};

// Googletest finds this overload by argument-dependent lookup, so a failing case is printed by its
// name rather than as the raw bytes of the struct.
void PrintTo(const HostileCase &c, std::ostream *os)
{
    *os << c.name;
}

// Over the pixel budget, and within it but far beyond what a few hundred bytes can hold.
const QSize kOverBudget(22000, 22000);
// 16000 × 16000 is 256,000,000 pixels and 22000 × 22000 is 484,000,000; cases built on either are
// expected to be refused.
const QSize kWithinBudget(16000, 16000);

// An empty fixture; all the work is in the test body and the rows come from
// INSTANTIATE_TEST_SUITE_P below.
class HostileFile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileFile, IsRefusedOrShownAtItsSize)
{
    // Taken by reference: GetParam returns a reference to the row googletest holds for the whole
    // run.
    const HostileCase &c = GetParam();
    const QByteArray data = c.make();
    // The file must be recognised first, so that a refusal below comes from decoding and not from
    // a format nothing knows.
    ASSERT_NE(codec::recognisePicture(data), codec::PictureFormat::None);
    // Both entry points are run on the same bytes and must agree: either both refuse or both give
    // a picture of the expected size.
    for (const auto &picture : {codec::decodePicture(data), codec::decodeForDisplay(data)}) {
        // An invalid `shown` marks a file that must be refused, so for such a row no picture may
        // come back from either call.
        if (!c.shown.isValid()) {
            EXPECT_FALSE(picture.has_value());
            continue;
        }
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->size(), c.shown);
    }
}

// QSize() is invalid (both sides -1), which the test reads as "must be refused".
HostileCase refused(const char *name, std::function<QByteArray()> make)
{
    return {name, std::move(make), QSize()};
}

INSTANTIATE_TEST_SUITE_P(
    Headers, HostileFile,
    ::testing::Values(
        refused("JpegOverBudget", [] { return hostile::jpegHeaderOnly(kOverBudget, false); }),
        refused("JpegNoData", [] { return hostile::jpegHeaderOnly(kWithinBudget, false); }),
        refused("JpegNoDataTurned", [] { return hostile::jpegHeaderOnly(kWithinBudget, false, 6); }),
        refused("ProgressiveOverBudgetTurned", [] { return hostile::jpegHeaderOnly(kOverBudget, true, 8); }),
        refused("ProgressiveNoData", [] { return hostile::jpegHeaderOnly(kWithinBudget, true); }),
        refused("PcxOverBudget", [] { return hostile::pcxHeaderOnly(kOverBudget); }),
        refused("PcxNoData", [] { return hostile::pcxHeaderOnly(kWithinBudget); }),
        refused("BmpOverBudget", [] { return hostile::bmpCut(kOverBudget, 1); }),
        refused("BmpRowOfData", [] { return hostile::bmpCut(kWithinBudget, 1); }),
        refused("BmpRunLengthEndOnly", [] { return hostile::bmpRleEndOnly(kWithinBudget); }),
        refused("GifCanvas",
                [] {
                    // 16383 × 16383 is 268,402,689 pixels for one 1 × 1 frame.
                    return hostile::gifHeaderOnly({16383, 16383}, {1, 1});
                }),
        refused("GifFrameBeyondItsCanvas",
                [] {
                    // The frame claims 16000 × 16000 on a 10 × 10 canvas; this is expected to be
                    // refused.
                    return hostile::gifHeaderOnly({10, 10}, {16000, 16000});
                }),
        refused("GifAnimationCanvas",
                [] {
                    // The same canvas with 50 one-pixel frames is still refused.
                    return hostile::gifAnimation({16383, 16383}, 50);
                }),
        refused("IconOverBudget", [] { return hostile::iconWithPng(hostile::pngHeaderOnly(kOverBudget)); }),
        refused("IconNoData", [] { return hostile::iconWithPng(hostile::pngHeaderOnly(kWithinBudget)); }),
        refused("PngOverBudget", [] { return hostile::pngHeaderOnly(kOverBudget); }),
        refused("PngNoData", [] { return hostile::pngHeaderOnly(kWithinBudget); }),
        refused("WebPAnimationCanvas",
                [] {
                    // Two frames on a canvas of 268,402,689 pixels.
                    return hostile::webpAnimation({16383, 16383}, 2);
                }),
        // Valid files that would cost far more than their size: progressive scans over
        // the coefficients again and again, canvases far larger than their frames, pixels
        // that take more memory or time than they take bytes.
        refused("ProgressiveScansRepeated",
                [] {
                    // 16384 × 16384 is 268,435,456 pixels; with three components and 495 repeated
                    // AC scans this valid file is refused.
                    return hostile::progressiveJpeg({16384, 16384}, 3, 495);
                }),
        refused("ProgressiveScansBeyondTheTime",
                [] {
                    // A quarter of those pixels (67,108,864) and one component, with the same 495
                    // scans, is refused as well.
                    return hostile::progressiveJpeg({8192, 8192}, 1, 495);
                }),
        refused("WebPCanvasOfTinyFrames",
                [] {
                    // Five hundred 1 × 1 frames do not make a 16383 × 16383 canvas affordable.
                    return hostile::webpAnimation({16383, 16383}, 500, {1, 1});
                }),
        refused("GifScreenOfTinyFrames",
                [] {
                    // 144,000,000 canvas pixels for 1000 one-pixel frames.
                    return hostile::gifAnimation({12000, 12000}, 1000);
                }),
        refused("GifCanvasFarLargerThanItsFrames",
                [] {
                    // Even 16,000,000 canvas pixels is refused for 1000 one-pixel frames.
                    return hostile::gifAnimation({4000, 4000}, 1000);
                }),
        refused("WebPLosslessOneColour",
                [] {
                    // 17000 padding bytes that the decoder does not read do not buy a 16383 ×
                    // 16383 picture.
                    return hostile::webpLosslessOneColour({16383, 16383}, 17000);
                }),
        refused("Png16BitNearTheBudget",
                [] {
                    // Sixteen bits a channel and four channels: eight bytes a pixel over
                    // 268,419,072 pixels.
                    return hostile::zeroPng({16384, 16383}, 16, 6, false);
                }),
        refused("PngInterlacedNearTheBudget",
                [] {
                    // Interlaced 8-bit grey at 268,435,456 pixels, with every pixel zero.
                    return hostile::zeroPng({16384, 16384}, 8, 0, true);
                }),
        refused("BmpRunLengthTopDown",
                [] {
                    // Stored top-down and holding 10000 end-of-line escapes, yet still refused at
                    // 16384 × 16384.
                    return hostile::bmpRleEndOnly({16384, 16384}, true, 10000);
                }),
        refused("ArithmeticJpeg",
                [] {
                    // Twenty thousand zero bytes of arithmetic-coded scan for 268,435,456 pixels.
                    return hostile::arithmeticJpeg({16384, 16384}, 20000);
                }),
        refused("PngSidesBeyondAnyProduct", [] { return hostile::pngHeaderOnly(0xFFFFFFFF, 0xFFFFFFFF); }),
        // The same kinds of file at sizes they can afford.
        HostileCase{"ProgressiveScansRepeatedSmall",
                    [] {
                        // The same 495 AC scans are shown over 786,432 pixels with one component.
                        return hostile::progressiveJpeg({1024, 768}, 1, 495);
                    },
                    {1024, 768}},
        HostileCase{"WebPLosslessOneColourSmall",
                    [] {
                        // Without padding, a 300 × 200 one-colour lossless WebP is shown.
                        return hostile::webpLosslessOneColour({300, 200});
                    },
                    {300, 200}},
        HostileCase{"Png16Bit",
                    [] {
                        // 300 × 200 at eight bytes a pixel is 480,000 bytes, which is shown.
                        return hostile::zeroPng({300, 200}, 16, 6, false);
                    },
                    {300, 200}},
        HostileCase{"PngInterlaced",
                    [] {
                        // The interlaced kind at 300 × 200 is shown.
                        return hostile::zeroPng({300, 200}, 8, 0, true);
                    },
                    {300, 200}},
        HostileCase{"BmpRunLengthTopDownSmall",
                    [] {
                        // No empty-row escapes here; the top-down small file is still shown at
                        // full size.
                        return hostile::bmpRleEndOnly({300, 200}, true);
                    },
                    {300, 200}},
        HostileCase{"ArithmeticJpegSmall",
                    [] {
                        // A hundred zero bytes of scan are enough to show 300 × 200.
                        return hostile::arithmeticJpeg({300, 200}, 100);
                    },
                    {300, 200}},
        // What small data can deliver is shown; a JPEG cut after its header is grey.
        HostileCase{"SmallJpegNoData",
                    [] {
                        // 640 × 480 with no scan data is shown, filled grey.
                        return hostile::jpegHeaderOnly({640, 480}, false);
                    },
                    {640, 480}},
        HostileCase{"SmallJpegNoDataTurned",
                    [] {
                        // Orientation 6 turns the picture a quarter, so 640 × 480 is shown as 480
                        // × 640; this one is progressive.
                        return hostile::jpegHeaderOnly({640, 480}, true, 6);
                    },
                    {480, 640}},
        HostileCase{"SmallBmpRowOfData",
                    [] {
                        // One row of pixel data; the rest of the 300 × 200 picture still comes
                        // back at full size.
                        return hostile::bmpCut({300, 200}, 1);
                    },
                    {300, 200}},
        HostileCase{"SmallIcon",
                    [] {
                        // An icon holding a real, fully coded PNG is shown at the PNG's size.
                        return hostile::iconWithPng(hostile::greyPng({300, 200}));
                    },
                    {300, 200}},
        HostileCase{"SmallPcxNoData",
                    [] {
                        // A PCX header with no pixel data is shown at its claimed size when small.
                        return hostile::pcxHeaderOnly({300, 200});
                    },
                    {300, 200}},
        HostileCase{"GreyPng",
                    [] {
                        // 3,000,000 pixels from a small deflate stream are accepted because the
                        // picture is within what its data can produce.
                        return hostile::greyPng({2000, 1500});
                    },
                    {2000, 1500}},
        HostileCase{"ManyFrameGif",
                    [] {
                        // Five thousand one-pixel frames on a 200 × 200 canvas are shown; the
                        // canvas, not the frame count, sets the size.
                        return hostile::gifAnimation({200, 200}, 5000);
                    },
                    {200, 200}},
        HostileCase{"ManyFrameWebP",
                    [] {
                        // Default 8 × 8 frames, all at the top left of a 300 × 300 canvas.
                        return hostile::webpAnimation({300, 300}, 500);
                    },
                    {300, 300}}),
    [](const ::testing::TestParamInfo<HostileCase> &row) { return std::string(row.param.name); });

// A 64 × 48 header with no scan data: the sampled pixel at (40, 30) must be mid grey, 128 in each
// channel within 2.
TEST(HostileFile, AJpegCutAfterItsHeaderIsGrey)
{
    const auto picture = codec::decodePicture(hostile::jpegHeaderOnly({64, 48}, false));
    ASSERT_TRUE(picture.has_value());
    EXPECT_TRUE(decodertest::colourNear(picture->frames.first().pixel(40, 30), qRgb(128, 128, 128), 2));
}

// Turning the picture while it decodes gives what turning the decoded picture gives,
// the grey of a cut file included.
TEST(HostileFile, OrientationIsAppliedWhileDecodingAlsoWhenCut)
{
    // Run once on the whole fixture and once on its first half.
    const QByteArray full = readFixture("jpeg/testorig.jpg");
    for (const qsizetype length : {full.size(), full.size() / 2}) {
        const QByteArray cut = full.first(length);
        // Dereferenced without a check: the fixture and its first half are both expected to
        // decode, the half with a grey rest.
        const QImage upright = codec::decodePicture(cut)->frames.first();
        for (int orientation = 1; orientation <= 8; ++orientation) {
            // withOrientation inserts an Exif APP1 segment right after SOI, so only the
            // orientation differs from `cut`.
            const auto turned = codec::decodePicture(hostile::withOrientation(cut, orientation));
            ASSERT_TRUE(turned.has_value()) << orientation;
            // The reference is the upright picture turned afterwards; the decoder must give the
            // same pixels while turning as it goes.
            const QImage expected = codec::applyExifOrientation(upright, orientation);
            // Tolerance 0: an empty string means no pixel differs.
            EXPECT_EQ(decodertest::imageDifference(turned->frames.first(), expected, 0), "")
                << "orientation " << orientation << " length " << length;
        }
    }
}

// An animation for the picture area holds its first frame and the file; the frames are
// decoded one by one from it, and after the last comes the first again.
TEST(HostileFile, AnimationIsDecodedFrameByFrame)
{
    // 3000 frames of 40 × 30 each for GIF and for WebP; both must be handled frame by frame.
    for (const QByteArray &file : {hostile::gifAnimation({40, 30}, 3000), hostile::webpAnimation({40, 30}, 3000)}) {
        const auto picture = codec::decodeForDisplay(file);
        ASSERT_TRUE(picture.has_value());
        // Only the first frame is decoded up front; the rest are left in the file.
        EXPECT_EQ(picture->frames.size(), 1);
        EXPECT_TRUE(picture->animated());
        // The kept data is the file itself, which FrameStream reads from below.
        EXPECT_EQ(picture->animationData, file);
        // gifAnimation and webpAnimation both space frames 20 ms apart, and the first delay must
        // report that.
        EXPECT_EQ(picture->frameDelaysMs.first(), 20);

        // The stream starts on frame 0, which must equal the frame already decoded.
        codec::FrameStream stream(picture->animationData, picture->animationFormat, codec::defaultDecodeLimits());
        ASSERT_TRUE(stream.valid());
        EXPECT_EQ(stream.frame(), picture->frames.first());
        int index = 0;
        // Advances until advance fails or the index wraps to 0, recording the last non-zero index
        // seen.
        while (stream.advance() && stream.index() > 0)
            index = stream.index();
        // 3000 frames are numbered 0 to 2999, so the last index before the wrap must be 2999.
        EXPECT_EQ(index, 2999);
        // The loop must have ended by wrapping, not by advance failing: the index is 0 and the
        // first frame comes back.
        EXPECT_EQ(stream.index(), 0);
        EXPECT_EQ(stream.frame(), picture->frames.first());
        EXPECT_EQ(stream.frame().size(), QSize(40, 30));
    }
}

// Frames played by the parts of the canvas they change are the whole frames, whichever
// way each one is disposed of.
TEST(HostileFile, FramesPlayedByTheirChangesAreWholeFrames)
{
    // GIF frames of 2 × 2 on 9 × 7 and WebP frames of 4 × 4 on 20 × 16, each moving, with varied
    // disposal, so every frame after the first changes only part of the canvas.
    for (const auto &[file, format] :
         {std::pair(hostile::gifMovingFrames({9, 7}, 40), codec::PictureFormat::Gif),
          std::pair(hostile::webpAnimation({20, 16}, 40, {4, 4}, true), codec::PictureFormat::WebP)}) {
        // The full decode of all 40 frames is the reference for each streamed frame.
        const auto whole = codec::decodePicture(file);
        ASSERT_TRUE(whole.has_value());
        ASSERT_EQ(whole->frames.size(), 40);
        codec::FrameStream stream(file, format, codec::defaultDecodeLimits());
        ASSERT_TRUE(stream.valid());
        for (int i = 0; i < 40; ++i) {
            // index() must follow the number of advances exactly, frame by frame.
            ASSERT_EQ(stream.index(), i);
            EXPECT_EQ(stream.frame(), whole->frames.at(i)) << int(format) << " frame " << i;
            if (i > 0) {
                // After the first frame, the stream must report a changed area smaller than the
                // whole canvas, even though the frame it gives is whole.
                EXPECT_NE(stream.changedRect(), stream.frame().rect()) << int(format) << " frame " << i;
            }
            stream.advance();
        }
        // Forty advances bring the stream back to frame 0, whose changed area is the whole canvas
        // again.
        EXPECT_EQ(stream.index(), 0);
        EXPECT_EQ(stream.changedRect(), stream.frame().rect());
    }
}

// A file cut short plays the frames it holds and then starts again.
TEST(HostileFile, CutAnimationPlaysWhatItHolds)
{
    // Two hundred frames, cut at half the bytes, so the last whole frame lies somewhere near the
    // middle.
    const QByteArray full = hostile::gifAnimation({40, 30}, 200);
    const QByteArray cut = full.first(full.size() / 2);
    codec::FrameStream stream(cut, codec::PictureFormat::Gif, codec::defaultDecodeLimits());
    ASSERT_TRUE(stream.valid());
    int last = 0;
    while (stream.advance() && stream.index() > 0)
        last = stream.index();
    // The bounds 50 and 150 allow for where the cut falls without naming the exact frame.
    EXPECT_GT(last, 50);
    EXPECT_LT(last, 150);
    // After the last frame it holds, the stream wraps to 0 rather than stopping.
    EXPECT_EQ(stream.index(), 0);
}

TEST(HostileFile, StillGifIsNoAnimation)
{
    // A GIF of one frame must not be treated as an animation, and no file data is kept for one.
    const auto picture = codec::decodeForDisplay(hostile::gifAnimation({4, 4}, 1));
    ASSERT_TRUE(picture.has_value());
    EXPECT_FALSE(picture->animated());
    EXPECT_TRUE(picture->animationData.isEmpty());
}

} // namespace
