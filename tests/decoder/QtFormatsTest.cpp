// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DecoderTestSupport.h"
#include "GifCodes.h"

#include "codec/PictureDecoder.h"
#include "codec/QtReaderDecoder.h"

#include <QImageReader>

#include <gtest/gtest.h>

#include <vector>

namespace {

using decodertest::readFixture;

// One frame of handMadeGif: the colour index (0 to 3) of all its pixels, its delay in hundredths
// of a second, and the index made transparent, -1 for none.
struct GifFrame {
    int pixelIndex; // every pixel of the 2 × 2 frame
    int delayHundredths;
    int transparentIndex = -1;
};

// GIF stores sizes and delays low byte first; char truncates each byte, so only values up to
// 0xFFFF survive intact.
void append16(QByteArray &out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

// A 2 × 2 GIF with a 4-colour table (black, red, green, blue). Each pixel code follows a
// clear code, so the codes stay 3 bits wide and no LZW table is needed to write it.
QByteArray handMadeGif(const QList<GifFrame> &frames)
{
    // The logical screen is 2 × 2. In 0x81 the top bit flags a global table, and the low bits give
    // 2^(1+1) = 4 entries. The two zero bytes are the background index and the aspect ratio.
    QByteArray gif("GIF89a");
    append16(gif, 2);
    append16(gif, 2);
    gif.append(char(0x81)); // global colour table of 4 entries
    gif.append('\0');
    gif.append('\0');
    gif.append(QByteArray::fromHex("000000ff000000ff000000ff"));
    // NETSCAPE2.0 block: a 3-byte sub-block with id 1 and loop count 0 (repeat for ever), then the
    // zero terminator.
    gif.append(QByteArray::fromHex("21ff0b") + "NETSCAPE2.0"
               + QByteArray::fromHex("030100"
                                     "0000"));
    for (const GifFrame &frame : frames) {
        // Graphic control extension of 4 bytes. 0x04 sets disposal method 1 in bits 2 to 4, and
        // bit 0 says whether the transparent index is used.
        gif.append(QByteArray::fromHex("21f904"));
        gif.append(char(0x04 | (frame.transparentIndex >= 0 ? 1 : 0)));
        append16(gif, frame.delayHundredths);
        // qMax turns -1 into 0; the byte is always written but is ignored when the flag is clear.
        gif.append(char(qMax(frame.transparentIndex, 0)));
        gif.append('\0');
        // Image descriptor: placed at 0,0 with size 2 × 2 and no local table.
        gif.append(char(0x2C));
        append16(gif, 0);
        append16(gif, 0);
        append16(gif, 2);
        append16(gif, 2);
        gif.append('\0');
        gif.append(char(2)); // LZW minimum code size

        // With minimum code size 2 the clear code is 4 and the end code 5. Clear, pixel repeated
        // four times, then end makes 9 codes of 3 bits, 27 bits in 4 bytes.
        std::vector<int> codes;
        for (int i = 0; i < 4; ++i)
            codes.insert(codes.end(), {4, frame.pixelIndex});
        codes.push_back(5);
        const QByteArray packed = packedGifCodes(codes);
        // One sub-block is enough since 4 bytes is under 255; the zero after it ends the image
        // data.
        gif.append(char(packed.size()));
        gif.append(packed);
        gif.append('\0');
    }
    gif.append(char(0x3B));
    return gif;
}

TEST(GifDecoder, AnimatedGifGivesEveryFrameWithItsDelay)
{
    // Delays of 10, 20 and 5 hundredths come out as 100, 200 and 50 ms.
    const auto picture = codec::decodePicture(handMadeGif({{1, 10}, {2, 20}, {3, 5}}));
    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->frames.size(), 3);
    EXPECT_TRUE(picture->animated());
    EXPECT_EQ(picture->frameDelaysMs, QList<int>({100, 200, 50}));
    EXPECT_EQ(picture->size(), QSize(2, 2));
    EXPECT_EQ(picture->frames[0].pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(picture->frames[1].pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(picture->frames[2].pixel(1, 0), qRgb(0, 0, 255));
    for (const QImage &frame : picture->frames)
        EXPECT_EQ(frame.format(), QImage::Format_RGB32);
}

TEST(GifDecoder, DelaysTooShortToMeanAnythingBecome100Ms)
{
    // 0 and 1 hundredths become 100 ms while 2 stays 20 ms, so the cut lies between 1 and 2
    // hundredths.
    const auto picture = codec::decodePicture(handMadeGif({{1, 0}, {2, 1}, {3, 2}}));
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->frameDelaysMs, QList<int>({100, 100, 20}));
}

TEST(GifDecoder, SingleFrameIsStill)
{
    // A still picture, hand-made or read from file, carries one delay of 0.
    for (const QByteArray &data : {handMadeGif({{2, 50}}), readFixture("misc/python.gif")}) {
        const auto picture = codec::decodePicture(data);
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->frames.size(), 1);
        EXPECT_EQ(picture->frameDelaysMs, QList<int>({0}));
        EXPECT_FALSE(picture->animated());
    }
}

TEST(GifDecoder, FramesBeyondTheMemoryBudgetAreDropped)
{
    const QByteArray gif = handMadeGif({{1, 10}, {2, 10}, {3, 10}});
    codec::DecodeLimits limits;
    // Each 2 × 2 frame at 4 bytes a pixel takes 16 bytes, so 32 holds exactly two.
    limits.maxAnimationBytes = 2 * 2 * 4 * 2; // two frames
    const auto picture = codec::decodePicture(gif, limits);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->frames.size(), 2);
    EXPECT_EQ(picture->frameDelaysMs.size(), 2);

    // Once only one frame is left, it takes the still picture's delay of 0.
    limits.maxAnimationBytes = 1; // the first frame is always kept
    const auto first = codec::decodePicture(gif, limits);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->frames.size(), 1);
    EXPECT_EQ(first->frameDelaysMs, QList<int>({0}));
}

TEST(GifDecoder, TransparencyGivesPremultipliedFrames)
{
    // The first frame makes index 1 transparent, and all its pixels use index 1, so pixel (0,0)
    // must have alpha 0.
    const auto picture = codec::decodePicture(handMadeGif({{1, 10, 1}, {2, 10}}));
    ASSERT_TRUE(picture.has_value());
    ASSERT_FALSE(picture->frames.isEmpty());
    EXPECT_EQ(picture->frames.first().format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(qAlpha(picture->frames.first().pixel(0, 0)), 0);
}

TEST(GifDecoder, EveryTruncationIsSafe)
{
    const QByteArray gif = handMadeGif({{1, 10}, {2, 20}});
    for (qsizetype length = 0; length < gif.size(); ++length) {
        const auto picture = codec::decodePicture(gif.first(length));
        // A cut file may give a picture or nothing; when it gives one, the picture has the full
        // size and one delay per frame.
        if (picture) {
            EXPECT_EQ(picture->size(), QSize(2, 2)) << length;
            EXPECT_EQ(picture->frames.size(), picture->frameDelaysMs.size()) << length;
        }
    }
}

struct MiscCase {
    const char *file;
    bool decodes;
};

class MiscFormats : public ::testing::TestWithParam<MiscCase> {};

TEST_P(MiscFormats, SamePictureInEveryFormat)
{
    // The same 16 × 16 picture in six encodings. TIFF has no recognised format, as the recognition
    // cases show, so it gives nothing.
    const auto picture = codec::decodePicture(readFixture(QStringLiteral("misc/") + QLatin1String(GetParam().file)));
    ASSERT_EQ(picture.has_value(), GetParam().decodes);
    if (!picture)
        return;
    ASSERT_EQ(picture->frames.size(), 1);
    EXPECT_EQ(picture->size(), QSize(16, 16));
    const QImage::Format format = picture->frames.first().format();
    EXPECT_TRUE(format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied) << format;
}

INSTANTIATE_TEST_SUITE_P(Python, MiscFormats,
                         ::testing::Values(MiscCase{"python.bmp", true}, MiscCase{"python.gif", true},
                                           MiscCase{"python.jpg", true}, MiscCase{"python.png", true},
                                           MiscCase{"python.webp", true}, MiscCase{"python.tiff", false}),
                         [](const auto &testInfo) {
                             // The test is named after the extension: "python.webp" becomes
                             // "webp".
                             std::string name = testInfo.param.file;
                             return name.substr(name.find('.') + 1);
                         });

TEST(IconDecoder, MultiSizeIconGivesTheLargest)
{
    QByteArray icon = readFixture("misc/idle.ico");
    const auto picture = codec::decodePicture(icon);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->size(), QSize(256, 256));
    EXPECT_EQ(picture->frames.first().format(), QImage::Format_ARGB32_Premultiplied);

    // Byte 2 is the directory's type, 1 for an icon and 2 for a cursor, as in the recognition
    // cases.
    icon[2] = 2; // the same images as a cursor
    ASSERT_EQ(codec::recognisePicture(icon), codec::PictureFormat::Cursor);
    const auto cursor = codec::decodePicture(icon);
    ASSERT_TRUE(cursor.has_value());
    EXPECT_EQ(cursor->size(), QSize(256, 256));
}

TEST(IconDecoder, ImagesBeyondTheLimitsAreSkipped)
{
    codec::DecodeLimits limits;
    // 48 × 48 is 2304 pixels. Larger images in the file are skipped, so the largest left is 48 ×
    // 48.
    limits.maxPixels = 48 * 48;
    const auto picture = codec::decodePicture(readFixture("misc/idle.ico"), limits);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->size(), QSize(48, 48));
}

TEST(QtReaders, DeclaredSizeBeyondTheLimitsIsRefused)
{
    codec::DecodeLimits limits;
    // 255 pixels, one short of the 16 × 16 fixtures, so the refusal can come only from the
    // declared size.
    limits.maxPixels = 16 * 16 - 1;
    for (const char *file : {"misc/python.png", "misc/python.bmp", "misc/python.gif", "misc/python.webp"})
        EXPECT_FALSE(codec::decodePicture(readFixture(file), limits).has_value()) << file;
}

TEST(QtReaders, AllocationLimitIsRaisedForLargePhotos)
{
    ASSERT_TRUE(codec::decodePicture(readFixture("misc/python.png")).has_value());
    // Read after a decode has run. A limit of 0 means Qt applies none.
    const int limit = QImageReader::allocationLimit();
    EXPECT_TRUE(limit == 0 || limit >= codec::kQtAllocationLimitMb) << limit;
}

} // namespace
