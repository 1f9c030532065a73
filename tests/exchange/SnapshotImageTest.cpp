// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "codec/SnapshotImage.h"

#include "ExchangeTestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

#include <climits>

namespace codec {
namespace {

// The exchange tests' helpers (patterns, JPEG inspection) serve these codec tests too.
namespace test = exchange::test;

using test::patternPicture;
using test::readU16;
using test::readU32;

// Checks the 24-bit BMP snapshot codec from both sides. The bytes from encodeSnapshot are compared
// field by field with the BMP header layout, and pixel by pixel with the source picture.
// readSnapshotLayout must read back what was written and must refuse a file that has one field
// corrupted. Parameterised suites run one body over sizes, source formats, size limits and
// corruptions, and each case carries its expected numbers already worked out. Every corruption
// starts from a file the reader accepts, so a refusal can only come from the changed bytes.
struct LayoutCase {
    int width;
    int height;
    int rowSize;
    qsizetype fileSize;
};

class SnapshotLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(SnapshotLayout, HeadersRowsAndPixelsFollowTheBmpFormat)
{
    const LayoutCase c = GetParam();
    const QImage picture = patternPicture(c.width, c.height);
    const SnapshotImage bmp = encodeSnapshot(picture);

    // An assertion, not an expectation: each read below assumes the whole file is present, so a
    // short buffer must stop the test here.
    ASSERT_EQ(bmp.size(), c.fileSize);
    EXPECT_EQ(bmp.left(2), QByteArray("BM"));
    // The image size counts row padding. For 379×384 it is 1140 × 384 = 437760, and with the 54
    // header bytes that gives the 437814 in the first case.
    const auto imageSize = quint32(c.rowSize * c.height);
    EXPECT_EQ(readU32(bmp, 2), quint32(c.fileSize));
    EXPECT_EQ(readU32(bmp, 6), 0u); // both reserved fields
    // The pixel array starts right after the 14-byte file header and the 40-byte info header,
    // which is why the info-header size is checked to be 40.
    EXPECT_EQ(readU32(bmp, 10), 54u);
    EXPECT_EQ(readU32(bmp, 14), 40u);
    EXPECT_EQ(qint32(readU32(bmp, 18)), c.width);
    // A positive height means the rows are stored bottom-up, which the row loop below relies on.
    EXPECT_EQ(qint32(readU32(bmp, 22)), c.height);
    EXPECT_EQ(readU16(bmp, 26), 1u);
    EXPECT_EQ(readU16(bmp, 28), 24u);
    EXPECT_EQ(readU32(bmp, 30), 0u);
    EXPECT_EQ(readU32(bmp, 34), imageSize);
    // The remaining four 32-bit info-header fields, offsets 38 to 53, must all be zero.
    for (qsizetype offset = 38; offset < 54; offset += 4)
        EXPECT_EQ(readU32(bmp, offset), 0u) << "at offset " << offset;
    EXPECT_EQ(bmpRowSize(c.width), c.rowSize);

    // Row r of the array is picture row height-1-r, as B, G, R, then zero padding.
    int mismatches = 0;
    for (int r = 0; r < c.height; ++r) {
        // The row index is widened to qsizetype before the multiply, so the offset of a late row
        // in a big picture is not computed in int.
        const auto *row = reinterpret_cast<const unsigned char *>(bmp.constData() + 54 + qsizetype(r) * c.rowSize);
        const int y = c.height - 1 - r;
        for (int x = 0; x < c.width; ++x) {
            const QRgb p = picture.pixel(x, y);
            if (row[3 * x] != qBlue(p) || row[3 * x + 1] != qGreen(p) || row[3 * x + 2] != qRed(p))
                ++mismatches;
        }
        // Padding bytes run from the end of the pixel data up to rowSize, for example 1137 to 1139
        // when the width is 379.
        for (int pad = 3 * c.width; pad < c.rowSize; ++pad)
            if (row[pad] != 0)
                ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);

    // Checks on its own that the first stored pixel is the picture's bottom-left one, so the
    // bottom-up order is also confirmed outside the loop.
    const auto *first = reinterpret_cast<const unsigned char *>(bmp.constData() + 54);
    const QRgb bottomLeft = picture.pixel(0, c.height - 1);
    EXPECT_EQ(first[0], qBlue(bottomLeft));
    EXPECT_EQ(first[1], qGreen(bottomLeft));
    EXPECT_EQ(first[2], qRed(bottomLeft));
}

// The row sizes follow 3 × width rounded up to a multiple of 4: 379 gives 1137, rounded to 1140;
// 234 gives 702, rounded to 704; 1 gives 3, rounded to 4; 400 gives 1200, which needs no padding.
INSTANTIATE_TEST_SUITE_P(Sizes, SnapshotLayout,
                         ::testing::Values(LayoutCase{379, 384, 1140, 437'814},
                                           LayoutCase{400, 400, 1200, 54 + 1200 * 400},
                                           LayoutCase{234, 234, 704, 54 + 704 * 234}, LayoutCase{1, 1, 4, 58}));

// Whatever format the rendered picture comes in, the file holds its 8-bit colours.
class SnapshotSourceFormat : public ::testing::TestWithParam<QImage::Format> {};

TEST_P(SnapshotSourceFormat, GivesTheSameFileAsTheOpaque32BitPicture)
{
    const QImage picture = patternPicture(37, 11, GetParam());
    // Converting to opaque RGB32 first is the reference, so every listed format must encode to
    // exactly the same bytes.
    EXPECT_EQ(encodeSnapshot(picture), encodeSnapshot(picture.convertToFormat(QImage::Format_RGB32)));
}

INSTANTIATE_TEST_SUITE_P(Formats, SnapshotSourceFormat,
                         ::testing::Values(QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32,
                                           QImage::Format_RGB888, QImage::Format_BGR888, QImage::Format_RGB16,
                                           QImage::Format_Indexed8));

TEST(SnapshotImage, TranslucentPixelsAreComposedOverBlack)
{
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(200, 100, 50, 0));
    picture.setPixel(1, 0, qRgba(200, 100, 50, 255));
    const SnapshotImage bmp = encodeSnapshot(picture);
    // Two pixels take 6 bytes, padded to a single 8-byte row.
    ASSERT_EQ(bmp.size(), 54 + 8);
    // The fully transparent pixel becomes zero bytes. The opaque one is stored blue, green, red,
    // followed by two padding bytes.
    EXPECT_EQ(bmp.mid(54, 8), QByteArray("\x00\x00\x00\x32\x64\xc8\x00\x00", 8));
}

struct SizeCase {
    int width;
    int height;
    bool allowed;
};

class SnapshotSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SnapshotSize, IsRefusedWhenEmptyOrTooLarge)
{
    const SizeCase c = GetParam();
    EXPECT_EQ(snapshotSizeAllowed(c.width, c.height), c.allowed) << c.width << " x " << c.height;
}

// The cases bracket a limit: 16384 × 16384 is allowed, one more column is refused, and larger or
// INT_MAX sides are refused as well.
INSTANTIATE_TEST_SUITE_P(Sizes, SnapshotSize,
                         ::testing::Values(SizeCase{1, 1, true}, SizeCase{0, 384, false}, SizeCase{379, 0, false},
                                           SizeCase{-1, 10, false}, SizeCase{10, -1, false},
                                           SizeCase{16384, 16384, true}, SizeCase{16385, 16384, false},
                                           SizeCase{32627, 32627, false}, SizeCase{INT_MAX, 1, false},
                                           SizeCase{1, INT_MAX, false}));

TEST(SnapshotImage, NullPictureGivesAnEmptySnapshot)
{
    EXPECT_TRUE(encodeSnapshot(QImage()).isEmpty());
    // A zero-width picture that is not null is also refused with an empty result.
    EXPECT_TRUE(encodeSnapshot(QImage(0, 384, QImage::Format_RGB32)).isEmpty());
}

TEST(SnapshotLayoutReader, ReadsBackWhatWasWritten)
{
    const SnapshotImage bmp = encodeSnapshot(patternPicture(234, 3));
    const std::optional<BmpLayout> layout = readSnapshotLayout(bmp);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->width, 234);
    EXPECT_EQ(layout->height, 3);
    // Width 234 gives 702 bytes of pixels, padded to 704.
    EXPECT_EQ(layout->rowSize, 704);
    EXPECT_EQ(layout->pixelOffset, 54);
}

struct Corruption {
    const char *what;
    qsizetype offset; // -1: cut the last byte off instead
    QByteArray bytes;
};

class SnapshotLayoutRejects : public ::testing::TestWithParam<Corruption> {};

TEST_P(SnapshotLayoutRejects, AnythingButAWhole24BitBottomUpFile)
{
    const Corruption c = GetParam();
    // A 5×4 picture has rows of 15 bytes padded to 16, so the file is 54 + 16 × 4 = 118 bytes.
    SnapshotImage bmp = encodeSnapshot(patternPicture(5, 4));
    ASSERT_TRUE(readSnapshotLayout(bmp));
    // A negative offset truncates the file instead of overwriting bytes at a header offset.
    if (c.offset < 0)
        bmp.chop(1);
    else
        bmp.replace(c.offset, c.bytes.size(), c.bytes);
    EXPECT_FALSE(readSnapshotLayout(bmp)) << c.what;
}

// Each case writes little-endian bytes over one header field at its BMP offset, and the label
// tells what the reader must notice.
INSTANTIATE_TEST_SUITE_P(
    Corruptions, SnapshotLayoutRejects,
    ::testing::Values(Corruption{"truncated pixel array", -1, {}}, Corruption{"wrong magic", 0, QByteArray("BA")},
                      Corruption{"pixel array past the end", 10, QByteArray("\x40\x00\x00\x00", 4)},
                      Corruption{"pixel offset inside the headers", 10, QByteArray("\x10\x00\x00\x00", 4)},
                      Corruption{"other info header", 14, QByteArray("\x7c\x00\x00\x00", 4)},
                      Corruption{"zero width", 18, QByteArray("\x00\x00\x00\x00", 4)},
                      Corruption{"width larger than the data", 18, QByteArray("\x00\x10\x00\x00", 4)},
                      Corruption{"top-down rows", 22, QByteArray("\xfc\xff\xff\xff", 4)},
                      Corruption{"absurd height", 22, QByteArray("\xff\xff\xff\x7f", 4)},
                      Corruption{"two planes", 26, QByteArray("\x02\x00", 2)},
                      Corruption{"32 bits per pixel", 28, QByteArray("\x20\x00", 2)},
                      Corruption{"compressed", 30, QByteArray("\x01\x00\x00\x00", 4)}));

TEST(SnapshotLayoutReader, RejectsShortData)
{
    EXPECT_FALSE(readSnapshotLayout(QByteArrayView()));
    EXPECT_FALSE(readSnapshotLayout(QByteArray("BM")));
    // Fifty-three bytes is one byte short of the two headers.
    EXPECT_FALSE(readSnapshotLayout(encodeSnapshot(patternPicture(2, 2)).left(53)));
}

} // namespace
} // namespace codec
