// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DecoderTestSupport.h"

#include "codec/BmpHeader.h"
#include "codec/PictureDecoder.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using decodertest::imageDifference;
using decodertest::readFixture;
using decodertest::readReferencePng;

// One row of the parameter table: a fixture name under bmpsuite/g and the name of the PNG it must
// match under bmpsuite/reference, both given without extension.
struct GoodBmp {
    const char *file;
    const char *reference; // several encodings of one picture share a reference
};

class WellFormedBmp : public ::testing::TestWithParam<GoodBmp> {};

TEST_P(WellFormedBmp, MatchesReference)
{
    // Both names go into fixed folders with an extension added, so the row {"pal8os2", "pal8"}
    // reads bmpsuite/g/pal8os2.bmp and compares it with bmpsuite/reference/pal8.png.
    const QByteArray data = readFixture(QStringLiteral("bmpsuite/g/%1.bmp").arg(QLatin1String(GetParam().file)));
    // readFixture gives an empty array when the file cannot be opened, so a missing fixture stops
    // here instead of showing up as a decode failure.
    ASSERT_FALSE(data.isEmpty());
    const QImage reference =
        readReferencePng(QStringLiteral("bmpsuite/reference/%1.png").arg(QLatin1String(GetParam().reference)));
    ASSERT_FALSE(reference.isNull());

    const auto picture = codec::decodePicture(data);
    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->frames.size(), 1);
    // Each channel may differ by 1; imageDifference returns an empty string on a match, so
    // comparing with "" puts the first differing pixel into the failure message.
    EXPECT_EQ(imageDifference(picture->frames.first(), reference, 1), "");
}

INSTANTIATE_TEST_SUITE_P(
    BmpSuite, WellFormedBmp,
    ::testing::Values(GoodBmp{"pal1", "pal1"}, GoodBmp{"pal1bg", "pal1bg"}, GoodBmp{"pal1wb", "pal1"},
                      GoodBmp{"pal4", "pal4"}, GoodBmp{"pal4gs", "pal4gs"}, GoodBmp{"pal4rle", "pal4"},
                      GoodBmp{"pal8-0", "pal8"}, GoodBmp{"pal8", "pal8"}, GoodBmp{"pal8gs", "pal8gs"},
                      GoodBmp{"pal8nonsquare", "pal8nonsquare-e"}, GoodBmp{"pal8os2", "pal8"},
                      GoodBmp{"pal8rle", "pal8"}, GoodBmp{"pal8topdown", "pal8"}, GoodBmp{"pal8v4", "pal8"},
                      GoodBmp{"pal8v5", "pal8"}, GoodBmp{"pal8w124", "pal8w124"}, GoodBmp{"pal8w125", "pal8w125"},
                      GoodBmp{"pal8w126", "pal8w126"}, GoodBmp{"rgb16-565", "rgb16-565"},
                      GoodBmp{"rgb16-565pal", "rgb16-565"}, GoodBmp{"rgb16", "rgb16"}, GoodBmp{"rgb16bfdef", "rgb16"},
                      GoodBmp{"rgb24", "rgb24"}, GoodBmp{"rgb24pal", "rgb24"}, GoodBmp{"rgb32", "rgb24"},
                      GoodBmp{"rgb32bf", "rgb24"}, GoodBmp{"rgb32bfdef", "rgb24"}),
    [](const auto &testInfo) {
        std::string name = testInfo.param.file;
        // Test names may hold only letters, digits and underscores, so "rgb16-565pal" becomes
        // rgb16_565pal.
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

QStringList bmpFiles(const QString &folder)
{
    // Only regular *.bmp files are listed, sorted by name; ZANVO_FIXTURES is a string literal
    // joined to the folder path at compile time.
    return QDir(QStringLiteral(ZANVO_FIXTURES "/bmpsuite/") + folder).entryList({"*.bmp"}, QDir::Files, QDir::Name);
}

TEST(BmpSuite, EveryWellFormedFileIsInTheTable)
{
    // The table above has 27 rows, so adding a file to g without a row changes the count and fails
    // here; only the count is checked, not the names.
    EXPECT_EQ(bmpFiles("g").size(), 27);
}

// Valid but unusual files: whatever the reader manages, the result is a sane picture.
TEST(BmpSuite, QuestionableFilesNeverCrash)
{
    const QStringList files = bmpFiles("q");
    // Without this, an empty or missing folder would let the loop pass without testing anything.
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        const auto picture = codec::decodePicture(readFixture("bmpsuite/q/" + file));
        // Refusing a file is allowed; only a picture that is returned must have a non-empty size
        // and one delay per frame.
        if (picture) {
            EXPECT_FALSE(picture->size().isEmpty()) << file.toStdString();
            EXPECT_EQ(picture->frames.size(), picture->frameDelaysMs.size());
        }
    }
}

TEST(BmpSuite, BadFilesAreRefusedOrPartial)
{
    const QStringList files = bmpFiles("b");
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        const auto picture = codec::decodePicture(readFixture("bmpsuite/b/" + file));
        if (picture) {
            // A partial picture never exceeds what the header declares.
            EXPECT_LE(picture->size().width(), 127) << file.toStdString();
            EXPECT_LE(picture->size().height(), 64) << file.toStdString();
        }
    }
}

TEST(BmpSuite, HugeDeclaredSizeIsRefusedBeforeDecoding)
{
    const QByteArray data = readFixture("bmpsuite/b/reallybig.bmp");
    // bmpDeclaredSize reads the size from the header alone, without decoding any pixels.
    const QSize declared = codec::bmpDeclaredSize(data);
    EXPECT_EQ(declared, QSize(3000000, 2000000));
    // Widening to qint64 before multiplying matters: 3000000 × 2000000 = 6e12 overflows int, and
    // this product must exceed kMaxPixels for the refusal below to be the limit at work.
    EXPECT_GT(qint64(declared.width()) * declared.height(), codec::DecodeLimits::kMaxPixels);
    EXPECT_FALSE(codec::decodePicture(data).has_value());
}

TEST(BmpSuite, TopDownHeightIsAMagnitude)
{
    // A top-down BMP stores its height as a negative number; the declared size still reports 64,
    // and the OS/2 header variant gives the same 127 × 64.
    EXPECT_EQ(codec::bmpDeclaredSize(readFixture("bmpsuite/g/pal8topdown.bmp")), QSize(127, 64));
    EXPECT_EQ(codec::bmpDeclaredSize(readFixture("bmpsuite/g/pal8os2.bmp")), QSize(127, 64));
    // Four bytes hold only the signature and no info header, so the size comes back invalid.
    EXPECT_FALSE(codec::bmpDeclaredSize(QByteArray("BM\0\0", 4)).isValid());
}

} // namespace
