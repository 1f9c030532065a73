// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DecoderTestSupport.h"
#include "HostileFiles.h"

#include "codec/ExifOrientation.h"
#include "codec/PictureDecoder.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <array>

namespace {

using decodertest::colourNear;
using decodertest::encodeCmykJpeg;
using decodertest::encodeJpeg;
using decodertest::readFixture;
using decodertest::withExifOrientation;

// Returns the first frame, or a null QImage when the decoder refuses, so callers can compare sizes
// without checking the optional.
QImage decodedFrame(const QByteArray &data)
{
    const auto picture = codec::decodePicture(data);
    return picture ? picture->frames.first() : QImage();
}

TEST(JpegDecoder, BaselineAndProgressiveDecodeIdentically)
{
    // The same 227 × 149 picture stored baseline and progressive must give identical pixels.
    const QImage baseline = decodedFrame(readFixture("jpeg/testorig.jpg"));
    const QImage progressive = decodedFrame(readFixture("jpeg/testorig-progressive.jpg"));
    ASSERT_EQ(baseline.size(), QSize(227, 149));
    // Format_RGB32: the decoder's output format for colour JPEGs.
    EXPECT_EQ(baseline.format(), QImage::Format_RGB32);
    EXPECT_EQ(baseline, progressive);
}

// Other encoders of the same picture, arithmetic coding among them, give nearly the same pixels.
TEST(JpegDecoder, OtherEncodingsOfTheSamePicture)
{
    const QImage baseline = decodedFrame(readFixture("jpeg/testorig.jpg"));
    // One is arithmetic-coded, the other uses an integer transform; both are compared against the
    // baseline decode.
    for (const char *file : {"jpeg/testimgari.jpg", "jpeg/testimgint.jpg"}) {
        const QImage other = decodedFrame(readFixture(file));
        ASSERT_EQ(other.size(), baseline.size()) << file;
        qint64 difference = 0;
        for (int y = 0; y < other.height(); ++y) {
            for (int x = 0; x < other.width(); ++x) {
                const QRgb a = other.pixel(x, y), b = baseline.pixel(x, y);
                difference +=
                    std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            }
        }
        // Mean absolute difference per channel: the sum over red, green and blue divided by 3 ×
        // width × height. For 227 × 149 that is 101,469 channel values, so the sum must stay below
        // 405,876.
        EXPECT_LT(double(difference) / (3.0 * other.width() * other.height()), 4.0) << file;
    }
}

// In Format_RGB32 the top byte of each word is meant to be 0xFF.
TEST(JpegDecoder, PaddingBytesAreOpaque)
{
    const QImage image = decodedFrame(readFixture("jpeg/testorig.jpg"));
    ASSERT_FALSE(image.isNull());
    // Reads the middle row's stored words directly, so the test sees the fourth byte as the
    // decoder wrote it.
    const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(image.height() / 2));
    for (int x = 0; x < image.width(); ++x)
        ASSERT_EQ(qAlpha(pixels[x]), 255) << x;
}

// The fixture is recognised as JPEG yet must be refused by the decoder.
TEST(JpegDecoder, TwelveBitPrecisionIsRefused)
{
    const QByteArray data = readFixture("jpeg/monkey12.jpg");
    ASSERT_FALSE(data.isEmpty());
    EXPECT_EQ(codec::recognisePicture(data), codec::PictureFormat::Jpeg);
    EXPECT_FALSE(codec::decodePicture(data).has_value());
}

// Returns the offset just past the first SOS header, or -1 without one. The two bytes after FF DA
// are a big-endian length that counts itself, so the end is sos + 2 + length; a length of 12 at
// sos 600 gives 614.
qsizetype endOfFirstScanHeader(const QByteArray &jpeg)
{
    const qsizetype sos = jpeg.indexOf("\xFF\xDA");
    return sos < 0 ? -1 : sos + 2 + ((quint8(jpeg[sos + 2]) << 8) | quint8(jpeg[sos + 3]));
}

// A cut file shows what arrived; the rest is grey, as common viewers show it.
TEST(JpegDecoder, EveryTruncationDecodesToFullSizeOrNothing)
{
    // Every prefix length from 0 to one short of the whole file is tried.
    const QByteArray full = readFixture("jpeg/testorig.jpg");
    const qsizetype scanStart = endOfFirstScanHeader(full);
    ASSERT_GT(scanStart, 0);
    for (qsizetype length = 0; length < full.size(); ++length) {
        const auto picture = codec::decodePicture(full.first(length));
        // From the first scan's data on, a picture must come back at full size; before that it may
        // be refused, but when one is returned it must still be full size.
        if (length >= scanStart) {
            ASSERT_TRUE(picture.has_value()) << length;
            ASSERT_EQ(picture->size(), QSize(227, 149)) << length;
        } else if (picture) {
            ASSERT_EQ(picture->size(), QSize(227, 149)) << length;
        }
    }
}

// The first half of the file covers the top left, so (5, 5) matches the whole decode, while (220,
// 145) near the bottom right must be grey.
TEST(JpegDecoder, MissingRestIsGrey)
{
    const QByteArray full = readFixture("jpeg/testorig.jpg");
    const QImage whole = decodedFrame(full);
    const QImage half = decodedFrame(full.first(full.size() / 2));
    ASSERT_EQ(half.size(), whole.size());
    EXPECT_EQ(half.pixel(5, 5), whole.pixel(5, 5));
    EXPECT_TRUE(colourNear(half.pixel(220, 145), qRgb(128, 128, 128), 2));
}

// Four solid quarters, aligned to the 8 × 8 blocks so that JPEG keeps them nearly exact.
QImage quarters(QRgb topLeft, QRgb topRight, QRgb bottomLeft, QRgb bottomRight)
{
    // 32 × 16 split into four 16 × 8 quarters, each two 8 × 8 blocks wide and one high.
    QImage image(32, 16, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 16, 8, QColor(topLeft));
    painter.fillRect(16, 0, 16, 8, QColor(topRight));
    painter.fillRect(0, 8, 16, 8, QColor(bottomLeft));
    painter.fillRect(16, 8, 16, 8, QColor(bottomRight));
    return image;
}

// Samples the centre of each quarter: for 32 × 16, (8, 4), (24, 4), (8, 12) and (24, 12); for a
// turned 16 × 32, (4, 8), (12, 8), (4, 24) and (12, 24).
std::array<QRgb, 4> quarterColours(const QImage &image)
{
    const int w = image.width(), h = image.height();
    return {image.pixel(w / 4, h / 4), image.pixel(3 * w / 4, h / 4), image.pixel(w / 4, 3 * h / 4),
            image.pixel(3 * w / 4, 3 * h / 4)};
}

// Opaque red, green, blue and white, used as the four quarter colours.
constexpr QRgb R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, W = 0xFFFFFFFF;

// `size` is the shown size: orientations 5 to 8 swap the sides.
struct OrientationCase {
    int orientation;
    QSize size;
    std::array<QRgb, 4> quarters; // top left, top right, bottom left, bottom right as shown
};

// Each orientation is run with both byte orders of the Exif data.
class ExifOrientation : public ::testing::TestWithParam<std::tuple<OrientationCase, bool>> {};

TEST_P(ExifOrientation, PictureStandsUpright)
{
    const auto [expected, bigEndian] = GetParam();
    // 4:4:4 sampling at quality 100 keeps the quarter colours close enough for a tolerance of 8.
    const QByteArray plain = encodeJpeg(quarters(R, G, B, W), TJSAMP_444, 100);
    const QByteArray data = withExifOrientation(plain, expected.orientation, bigEndian);
    // The reader must find exactly the orientation that was written.
    EXPECT_EQ(codec::jpegExifOrientation(data), expected.orientation);

    const QImage image = decodedFrame(data);
    ASSERT_EQ(image.size(), expected.size);
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    const auto actual = quarterColours(image);
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_TRUE(colourNear(actual[i], expected.quarters[i], 8))
            << "quarter " << i << ": " << std::hex << actual[i] << " instead of " << expected.quarters[i];
}

// Source quarters are R, G, B, W. For orientation 6, a quarter turn clockwise, the old bottom left
// (B) becomes the top left, the old top left (R) the top right, W the bottom left and G the bottom
// right: {B, R, W, G}.
INSTANTIATE_TEST_SUITE_P(AllOrientations, ExifOrientation,
                         ::testing::Combine(::testing::Values(OrientationCase{1, {32, 16}, {R, G, B, W}},
                                                              OrientationCase{2, {32, 16}, {G, R, W, B}},
                                                              OrientationCase{3, {32, 16}, {W, B, G, R}},
                                                              OrientationCase{4, {32, 16}, {B, W, R, G}},
                                                              OrientationCase{5, {16, 32}, {R, B, G, W}},
                                                              OrientationCase{6, {16, 32}, {B, R, W, G}},
                                                              OrientationCase{7, {16, 32}, {W, G, B, R}},
                                                              OrientationCase{8, {16, 32}, {G, W, R, B}}),
                                            ::testing::Bool()),
                         [](const auto &testInfo) {
                             // Gives names such as orientation6Motorola; the second tuple member
                             // is the big-endian flag.
                             return "orientation" + std::to_string(std::get<0>(testInfo.param).orientation)
                                    + (std::get<1>(testInfo.param) ? "Motorola" : "Intel");
                         });

// A hand-made TIFF block and the orientation expected from it; 1 is the answer whenever nothing
// valid can be read.
struct TiffCase {
    const char *name;
    QByteArray tiff;
    int orientation;
};

class TiffOrientation : public ::testing::TestWithParam<TiffCase> {};

// The TIFF is given directly, without a JPEG around it.
TEST_P(TiffOrientation, ReadsOnlyWhatIsThere)
{
    EXPECT_EQ(codec::tiffOrientation(GetParam().tiff), GetParam().orientation);
}

// Overwrites one byte of a copy of the TIFF and returns it.
QByteArray damaged(QByteArray tiff, qsizetype offset, char value)
{
    tiff[offset] = value;
    return tiff;
}

using decodertest::tiffWithOrientation;

// Offset 0 holds the byte-order mark, 2 the magic number and 4 the first directory's offset, the
// standard TIFF header layout. Cutting at 8 leaves the header alone and no directory; an empty
// block also gives 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TiffOrientation,
    ::testing::Values(TiffCase{"intelShort", tiffWithOrientation(false, 6), 6},
                      TiffCase{"motorolaShort", tiffWithOrientation(true, 8), 8},
                      TiffCase{"long", tiffWithOrientation(true, 3, 4), 3},
                      TiffCase{"valueOutOfRange", tiffWithOrientation(false, 9), 1},
                      TiffCase{"valueZero", tiffWithOrientation(false, 0), 1},
                      TiffCase{"countZero", tiffWithOrientation(false, 6, 3, 0), 1},
                      TiffCase{"wrongType", tiffWithOrientation(false, 6, 7), 1},
                      TiffCase{"badByteOrder", damaged(tiffWithOrientation(false, 6), 0, 'X'), 1},
                      TiffCase{"badMagic", damaged(tiffWithOrientation(false, 6), 2, 43), 1},
                      TiffCase{"directoryBeyondEnd", damaged(tiffWithOrientation(false, 6), 4, 100), 1},
                      TiffCase{"entryCountBeyondEnd", damaged(damaged(tiffWithOrientation(false, 6), 8, 50), 22, 0x13),
                               1},
                      TiffCase{"cutInEntry", tiffWithOrientation(false, 6).first(30), 1},
                      TiffCase{"headerOnly", tiffWithOrientation(false, 6).first(8), 1},
                      TiffCase{"empty", QByteArray(), 1}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// The first APP1 is not always Exif, and length fields may lie; the reader must walk segments
// without reading past the data.
TEST(JpegExifOrientation, SegmentsAreWalkedSafely)
{
    const QByteArray plain = encodeJpeg(quarters(R, G, B, W), TJSAMP_444, 90);
    const QByteArray rotated = withExifOrientation(plain, 6, false);

    // An XMP segment, also APP1, ahead of the Exif one.
    QByteArray withXmp = rotated;
    const QByteArray xmp = QByteArray("http://ns.adobe.com/xap/1.0/\0<x/>", 34);
    // Right after SOI: marker FF E1, then a big-endian length whose low byte is the payload size
    // plus the two bytes of the length itself.
    withXmp.insert(2, QByteArray("\xFF\xE1") + char(0) + char(xmp.size() + 2) + xmp);
    EXPECT_EQ(codec::jpegExifOrientation(withXmp), 6);

    // A segment length running past the end, or below its own size.
    QByteArray overlong = rotated;
    // Bytes 4 and 5 are the length of the first segment after SOI; 0xFFFF with only 40 bytes of
    // data runs past the end.
    overlong[4] = char(0xFF);
    overlong[5] = char(0xFF);
    EXPECT_EQ(codec::jpegExifOrientation(overlong.first(40)), 1);
    QByteArray tooShort = rotated;
    // A length of 1 is below the two bytes the length field itself takes.
    tooShort[4] = 0;
    tooShort[5] = 1;
    EXPECT_EQ(codec::jpegExifOrientation(tooShort), 1);

    // Exif after the image data is not looked at.
    EXPECT_EQ(codec::jpegExifOrientation(plain + rotated.mid(2, 64)), 1);
    // `rotated` is `plain` with the Exif segment inserted after SOI, so this prefix is SOI plus
    // that whole segment, and it must already yield 6.
    EXPECT_EQ(codec::jpegExifOrientation(rotated.first(2 + rotated.size() - plain.size())), 6);
    // Every shorter prefix cuts the Exif segment and must give 1.
    const qsizetype segmentEnd = 2 + rotated.size() - plain.size();
    for (qsizetype length = 0; length < segmentEnd; ++length)
        EXPECT_EQ(codec::jpegExifOrientation(rotated.first(length)), 1) << length;
}

// Builds raw 32 × 16 CMYK, four bytes a pixel. The quarter index is (y >= 8) * 2 + (x >= 16), so x
// = 20, y = 3 picks 1, the top right. Each ink is stored as 255 - ink * 255 / 100: 100 % gives 0,
// 50 % gives 128 and 0 % gives 255.
QByteArray invertedCmykQuarters(const std::array<std::array<int, 4>, 4> &inks)
{
    // Inks in percent per quarter (TL, TR, BL, BR), stored inverted as Adobe writes them.
    QByteArray data(32 * 16 * 4, '\0');
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            const auto &ink = inks[size_t((y >= 8) * 2 + (x >= 16))];
            for (int c = 0; c < 4; ++c)
                data[(y * 32 + x) * 4 + c] = char(255 - ink[size_t(c)] * 255 / 100);
        }
    }
    return data;
}

TEST(JpegDecoder, CmykAndYcckBecomeRgb)
{
    // Magenta and yellow make red, cyan and yellow green, no ink white, and 50 % black mid grey.
    const QByteArray cmyk = invertedCmykQuarters({{{0, 100, 100, 0}, {100, 0, 100, 0}, {0, 0, 0, 0}, {0, 0, 0, 50}}});
    const std::array<QRgb, 4> expected = {R, G, W, qRgb(128, 128, 128)};
    // The same inks are encoded once as CMYK and once as YCCK; both must come out as RGB32 with
    // the same quarters.
    for (const bool ycck : {false, true}) {
        const QImage image = decodedFrame(encodeCmykJpeg(cmyk, 32, 16, ycck));
        ASSERT_EQ(image.size(), QSize(32, 16)) << ycck;
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        const auto actual = quarterColours(image);
        for (size_t i = 0; i < actual.size(); ++i)
            EXPECT_TRUE(colourNear(actual[i], expected[i], 6))
                << (ycck ? "YCCK" : "CMYK") << " quarter " << i << ": " << std::hex << actual[i];
    }
}

TEST(JpegDecoder, GreyscaleAndSubsampledColour)
{
    // The quarters are all grey, so halving chroma resolution cannot move the colours, and each
    // subsampling must match within 4.
    const QImage source = quarters(qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(100, 100, 100), qRgb(200, 200, 200));
    for (const int subsampling : {int(TJSAMP_GRAY), int(TJSAMP_420), int(TJSAMP_422), int(TJSAMP_440)}) {
        const QImage image = decodedFrame(encodeJpeg(source, subsampling, 95));
        ASSERT_EQ(image.size(), source.size()) << subsampling;
        const auto actual = quarterColours(image);
        const auto wanted = quarterColours(source);
        for (size_t i = 0; i < actual.size(); ++i)
            EXPECT_TRUE(colourNear(actual[i], wanted[i], 4)) << subsampling << " quarter " << i;
    }
}

// 227 × 149 is 33,823 pixels: one fewer allowed is refused and exactly that many is accepted. At 4
// bytes a pixel the picture needs 135,292 bytes, so a memory limit one byte short refuses it
// again.
TEST(JpegDecoder, SizeLimitsAreCheckedFromTheHeader)
{
    const QByteArray data = readFixture("jpeg/testorig.jpg");
    codec::DecodeLimits limits;
    limits.maxPixels = 227 * 149 - 1;
    EXPECT_FALSE(codec::decodePicture(data, limits).has_value());
    limits.maxPixels = 227 * 149;
    EXPECT_TRUE(codec::decodePicture(data, limits).has_value());
    limits.maxMemory = 227 * 149 * 4 - 1;
    EXPECT_FALSE(codec::decodePicture(data, limits).has_value());
}

// What a file may cost grows with its size: the same header that a small file may not
// afford opens when the file is large enough to hold such a picture.
TEST(JpegDecoder, AllowanceGrowsWithTheFile)
{
    codec::DecodeLimits limits;
    // A floor of 1,000,000 bytes alone does not cover a 1000 × 1000 picture from a header-only
    // file.
    limits.memoryFloor = 1000 * 1000;
    const QByteArray cut = hostile::jpegHeaderOnly({1000, 1000}, false);
    EXPECT_FALSE(codec::decodePicture(cut, limits).has_value());
    // The same picture followed by 50 KB that the decoder never reads: 5 MB allowed.
    const auto padded = codec::decodePicture(cut + QByteArray("\xFF\xD9", 2) + QByteArray(50 * 1000, '\0'), limits);
    ASSERT_TRUE(padded.has_value());
    EXPECT_EQ(padded->size(), QSize(1000, 1000));
}

TEST(JpegDecoder, HugeDeclaredSizeIsRefused)
{
    // The frame header of a tiny file claims 60000 × 60000 pixels.
    QByteArray data = encodeJpeg(quarters(R, G, B, W), TJSAMP_444, 90);
    // Offsets follow the SOF0 layout: marker, two-byte length, one precision byte, then the height
    // at +5 and the width at +7.
    const qsizetype sof = data.indexOf("\xFF\xC0");
    ASSERT_GT(sof, 0);
    for (const qsizetype offset : {sof + 5, sof + 7}) {
        data[offset] = char(0xEA);
        data[offset + 1] = char(0x60);
    }
    // Expected to be refused even though the file itself is tiny.
    EXPECT_FALSE(codec::decodePicture(data).has_value());
}

} // namespace
