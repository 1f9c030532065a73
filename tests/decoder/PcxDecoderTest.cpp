// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DecoderTestSupport.h"

#include "codec/PictureDecoder.h"

#include <QHash>

#include <gtest/gtest.h>

#include <cctype>

namespace {

using decodertest::imageDifference;
using decodertest::readFixture;
using decodertest::readReferencePng;

struct PcxCase {
    const char *name;
    codec::PictureFormat format; // None: not a recognised kind
};

class PcxFixture : public ::testing::TestWithParam<PcxCase> {};

TEST_P(PcxFixture, RecognisedKindsMatchTheirPngOthersGiveNothing)
{
    // Recognition is checked before decoding. For a None case only the absence of a picture is
    // checked, and no reference PNG is read.
    const QByteArray data = readFixture(QStringLiteral("pcx/%1.pcx").arg(QLatin1String(GetParam().name)));
    ASSERT_FALSE(data.isEmpty());
    EXPECT_EQ(codec::recognisePicture(data), GetParam().format);
    const auto picture = codec::decodePicture(data);
    if (GetParam().format == codec::PictureFormat::None) {
        EXPECT_FALSE(picture.has_value());
        return;
    }
    ASSERT_TRUE(picture.has_value());
    const QImage reference = readReferencePng(QStringLiteral("pcx/%1.png").arg(QLatin1String(GetParam().name)));
    // An empty string from imageDifference counts as a match; any other text is printed by the
    // failed expectation.
    EXPECT_EQ(imageDifference(picture->frames.first(), reference, 1), "");
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, PcxFixture,
    ::testing::Values(PcxCase{"indexed8", codec::PictureFormat::Pcx8},
                      PcxCase{"ccbug_463951", codec::PictureFormat::Pcx8}, PcxCase{"rgb", codec::PictureFormat::Pcx8},
                      PcxCase{"bw", codec::PictureFormat::Pcx8}, PcxCase{"rgb-gimp-2.8.10", codec::PictureFormat::Pcx8},
                      PcxCase{"dice_rgba", codec::PictureFormat::Pcx8}, PcxCase{"16color", codec::PictureFormat::None},
                      PcxCase{"mono", codec::PictureFormat::None}, PcxCase{"CGA_FSD", codec::PictureFormat::None},
                      PcxCase{"indexed4", codec::PictureFormat::None}, PcxCase{"ICONDOC", codec::PictureFormat::None}),
    [](const auto &testInfo) {
        // gtest names allow only letters, digits and underscores, so every other character becomes
        // '_': "rgb-gimp-2.8.10" is named "rgb_gimp_2_8_10".
        std::string name = testInfo.param.name;
        for (char &c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// Byte 1 of the header is the version, as the recognition cases also show. The array comes in by
// value, so the caller's copy keeps its own version.
QByteArray asVersion3(QByteArray data)
{
    data[1] = 3;
    return data;
}

TEST(PcxDecoder, OneBitVersion3IsBlackAndWhite)
{
    const QByteArray data = asVersion3(readFixture("pcx/mono.pcx"));
    // mono.pcx is None as read, since one-bit files are recognised only at version 3; the
    // rewritten byte alone makes it Pcx1.
    ASSERT_EQ(codec::recognisePicture(data), codec::PictureFormat::Pcx1);
    const auto picture = codec::decodePicture(data);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->frames.first().format(), QImage::Format_RGB32);
    EXPECT_EQ(imageDifference(picture->frames.first(), readReferencePng("pcx/mono.png"), 0), "");
}

// The four-plane file names its own palette in its header; version 3 has none and takes
// the EGA colours, so the colours differ but every pixel keeps its index.
TEST(PcxDecoder, FourPlaneVersion3UsesTheEgaPalette)
{
    const QByteArray original = readFixture("pcx/16color.pcx");
    const auto picture = codec::decodePicture(asVersion3(original));
    ASSERT_TRUE(picture.has_value());
    const QImage decoded = picture->frames.first();
    const QImage reference = readReferencePng("pcx/16color.png").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(decoded.size(), reference.size());

    // The sixteen EGA colours as 0xRRGGBB. Decoded pixels are masked to 24 bits before the lookup,
    // so their alpha byte plays no part.
    const QList<QRgb> ega = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                             0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    QHash<QRgb, int> headerIndex;
    // The header palette holds 16 RGB triples from byte 16, entry i at 16 + 3i. Going from 15 down
    // to 0 lets the lowest index win when two entries share a colour: if entries 9 and 3 are
    // equal, 9 is stored first and 3 overwrites it.
    for (int i = 15; i >= 0; --i) {
        const int at = 16 + 3 * i;
        headerIndex[qRgb(quint8(original[at]), quint8(original[at + 1]), quint8(original[at + 2]))] = i;
    }
    for (int y = 0; y < decoded.height(); ++y) {
        for (int x = 0; x < decoded.width(); ++x) {
            // A colour found in no header entry gives -1, as indexOf does for a colour outside the
            // EGA list, so those two cases compare equal.
            const int expected = headerIndex.value(reference.pixel(x, y), -1);
            const int actual = int(ega.indexOf(decoded.pixel(x, y) & 0xFFFFFF));
            ASSERT_EQ(actual, expected) << x << "," << y;
        }
    }
}

TEST(PcxDecoder, EveryTruncationGivesFullSizeOrNothing)
{
    for (const char *file : {"pcx/indexed8.pcx", "pcx/rgb.pcx", "pcx/dice_rgba.pcx"}) {
        const QByteArray full = readFixture(file);
        const auto whole = codec::decodePicture(full);
        ASSERT_TRUE(whole.has_value()) << file;
        for (qsizetype length = 0; length < full.size(); ++length) {
            const auto picture = codec::decodePicture(full.first(length));
            // Any prefix under 128 bytes, the header's length as the hand-built file below also
            // uses, gives nothing. From 128 bytes on, a cut pixel stream must still give a picture
            // of the full declared size.
            if (length < 128) {
                EXPECT_FALSE(picture.has_value()) << file << " " << length;
            } else {
                ASSERT_TRUE(picture.has_value()) << file << " " << length;
                ASSERT_EQ(picture->size(), whole->size()) << file << " " << length;
            }
        }
    }
}

// A patch to indexed8.pcx's header: bytes written from offset on, each case expected to make
// decoding refuse the file.
struct HeaderDamage {
    const char *name;
    qsizetype offset;
    QList<quint8> bytes;
};

class PcxHeaderDamage : public ::testing::TestWithParam<HeaderDamage> {};

TEST_P(PcxHeaderDamage, IsRefused)
{
    QByteArray data = readFixture("pcx/indexed8.pcx");
    // Bytes go in one by one, so 16-bit fields take low byte first: {40, 0} writes 40.
    for (qsizetype i = 0; i < GetParam().bytes.size(); ++i)
        data[GetParam().offset + i] = char(GetParam().bytes[i]);
    EXPECT_FALSE(codec::decodePicture(data).has_value());
}

// Offsets 4 and 6 hold the minimum x and y, whose maximums sit at 8 and 10 as the hand-built file
// below sets them. 65 is the plane count, and 66 the 16-bit bytes per line.
INSTANTIATE_TEST_SUITE_P(Header, PcxHeaderDamage,
                         ::testing::Values(HeaderDamage{"xMaxBelowXMin", 4, {40, 0}},
                                           HeaderDamage{"yMaxBelowYMin", 6, {40, 0}},
                                           HeaderDamage{"bytesPerLineShort", 66, {31, 0}},
                                           HeaderDamage{"bytesPerLineZero", 66, {0, 0}},
                                           HeaderDamage{"twoPlanes", 65, {2}}, HeaderDamage{"noPlanes", 65, {0}},
                                           HeaderDamage{"fivePlanes", 65, {5}}),
                         [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST(PcxDecoder, HugeDeclaredSizeIsRefused)
{
    QByteArray data = readFixture("pcx/indexed8.pcx");
    // Raising bytes per line as well keeps the file from being refused as too short per line, so
    // only the declared size can cause the refusal.
    data[8] = char(0xFF); // 65536 × 65536
    data[9] = char(0xFF);
    data[10] = char(0xFF);
    data[11] = char(0xFF);
    data[66] = char(0xFF);
    data[67] = char(0xFF);
    EXPECT_FALSE(codec::decodePicture(data).has_value());
}

TEST(PcxDecoder, RunsMayCrossScanlines)
{
    // 4 × 2 pixels, 8 bits, one plane: one run of 8 covers both lines.
    QByteArray data(128, '\0');
    // Manufacturer byte 0x0A, version 5, encoding 1 and 8 bits per pixel: the Pcx8 signature of
    // the recognition cases, where encoding 0 is refused.
    data[0] = 0x0A;
    data[1] = 5;
    data[2] = 1;
    data[3] = 8;
    data[8] = 3;  // xMax
    data[10] = 1; // yMax
    // One plane of 4 bytes per line, one byte per pixel, so the two lines need 8 bytes.
    data[65] = 1;
    data[66] = 4;
    data.append(char(0xC8));
    data.append(char(7));
    // 0x0C marks the 768-byte palette that follows. Only entry 7 is non-black, so any pixel not
    // taken from index 7 fails the check.
    data.append(char(0x0C));
    QByteArray palette(768, '\0');
    palette[7 * 3] = char(0x12);
    palette[7 * 3 + 1] = char(0x34);
    palette[7 * 3 + 2] = char(0x56);
    data += palette;
    const auto picture = codec::decodePicture(data);
    ASSERT_TRUE(picture.has_value());
    const QImage image = picture->frames.first();
    ASSERT_EQ(image.size(), QSize(4, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(image.pixel(x, y), qRgb(0x12, 0x34, 0x56)) << x << "," << y;
}

} // namespace
