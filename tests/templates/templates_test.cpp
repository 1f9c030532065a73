// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/TemplateTable.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

namespace ui {
// Readable parameter names in failure messages.
void PrintTo(const TemplateRecord &entry, std::ostream *os)
{
    *os << entry.index << " " << entry.name.toString().toStdString() << " " << entry.image.width() << "x"
        << entry.image.height();
}
} // namespace ui

namespace {

using ui::kTemplates;
using ui::TemplateRecord;

// Fields read from a JPEG start-of-frame segment: the marker that names the coding process, and
// the picture's size in pixels.
struct JpegFrame {
    int marker; // 0xC0 baseline, 0xC2 progressive, ...
    int width;
    int height;
};

// Walks the marker segments up to the first frame header, refusing anything truncated.
std::optional<JpegFrame> readFrame(const QByteArray &data)
{
    // Reads one byte as 0 … 255. Every index used has first been checked against data.size(),
    // either by the loop bound or by the segment length.
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(data[i]); };
    // A JPEG opens with the start-of-image pair FF D8, so anything shorter than that plus one
    // marker, or anything else, is refused.
    if (data.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return std::nullopt;
    qsizetype pos = 2;
    // Four bytes, a marker and its two-byte length, must be present before they are read. A walk
    // that runs off the end without finding a frame header gives nullopt.
    while (pos + 4 <= data.size()) {
        if (byte(pos) != 0xFF)
            return std::nullopt;
        const int marker = byte(pos + 1);
        // A run of FF bytes is fill before a marker, so the walk steps one byte and reads the
        // marker again.
        if (marker == 0xFF) {
            ++pos;
            continue;
        }
        // TEM and the restart markers D0 … D7 stand alone without a length, so only their two
        // marker bytes are skipped.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        // The segment length is big-endian and counts its own two bytes but not the marker, so a
        // length below 2 is malformed. For example, FF E0 00 10 at pos 2 moves the walk to 2 + 2 +
        // 16 = 20.
        const int length = (byte(pos + 2) << 8) | byte(pos + 3);
        if (length < 2 || pos + 2 + length > data.size())
            return std::nullopt;
        // C0 … CF are start-of-frame headers except C4, C8 and CC, which share that range for
        // other kinds of segment.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 8)
                return std::nullopt;
            // After the length come one precision byte, then the height and the width, each
            // big-endian. The height therefore sits at pos+5 and the width at pos+7, and a length
            // of at least 8 keeps pos+8 inside the segment.
            return JpegFrame{marker, (byte(pos + 7) << 8) | byte(pos + 8), (byte(pos + 5) << 8) | byte(pos + 6)};
        }
        // A start of scan or an end of image before any frame header means the file has no frame
        // to report.
        if (marker == 0xDA || marker == 0xD9)
            return std::nullopt;
        pos += 2 + length;
    }
    return std::nullopt;
}

// ZANVO_SOURCE_DIR is pasted into the string literal at compile time, so the tests read the
// committed assets from the source tree.
QString assetDir()
{
    return QStringLiteral(ZANVO_SOURCE_DIR "/assets/templates");
}

// An empty result stands both for a file that cannot be opened and for an empty one; the tests
// treat either as a failure.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// How far the drawn set may drift from the committed one under another Qt, font or
// libjpeg-turbo version, in levels of 0 … 255 per colour channel. Measured: drawing everything
// 1/20 px off gives at most mean 2.4 and max 38, encoding at quality 95 mean 1.8 and max 27;
// leaving out one small element (a half-hidden steering wheel) gives max 167.
constexpr double kMeanTolerance = 3.0;
constexpr int kMaxTolerance = 64;

struct PixelDifference {
    double mean;
    int max;
};

// Per colour channel, over two pictures of the same size.
PixelDifference pixelDifference(const QImage &a, const QImage &b)
{
    // Both pictures go to three bytes per pixel, and only the first width × 3 bytes of each row
    // are read, so each colour channel counts once and alpha never does.
    const QImage x = a.convertToFormat(QImage::Format_RGB888);
    const QImage y = b.convertToFormat(QImage::Format_RGB888);
    const qsizetype rowBytes = qsizetype(x.width()) * 3;
    qint64 sum = 0;
    int max = 0;
    for (int row = 0; row < x.height(); ++row) {
        const uchar *p = x.constScanLine(row);
        const uchar *q = y.constScanLine(row);
        for (qsizetype i = 0; i < rowBytes; ++i) {
            const int d = std::abs(int(p[i]) - int(q[i]));
            sum += d;
            max = std::max(max, d);
        }
    }
    // The mean is taken over every channel of every pixel. A 2 × 1 pair that differs by 12 in one
    // channel gives 12 / 6 = 2.0, with max 12. Equal sizes are assumed, and callers assert them
    // first.
    return {double(sum) / double(rowBytes * x.height()), max};
}

// Runs once for each catalogue record, named by its index through the instantiation below.
class TemplateFile : public ::testing::TestWithParam<TemplateRecord> {};

TEST_P(TemplateFile, HeaderGivesCatalogueSizeAndKind)
{
    const TemplateRecord entry = GetParam();
    const QString name = entry.file.toString();
    const QByteArray bytes = readAll(assetDir() + QLatin1Char('/') + name);
    ASSERT_FALSE(bytes.isEmpty()) << qPrintable(name);
    const auto frame = readFrame(bytes);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->width, entry.image.width());
    EXPECT_EQ(frame->height, entry.image.height());
    // The record's progressive flag picks which of the two frame markers the file must carry; any
    // other coding process fails.
    EXPECT_EQ(frame->marker, entry.progressive ? 0xC2 : 0xC0);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, TemplateFile, ::testing::ValuesIn(kTemplates),
                         [](const ::testing::TestParamInfo<TemplateRecord> &param) {
                             // Test names must be identifiers, so each name is built from the
                             // record's index rather than from its file name.
                             return "entry" + std::to_string(param.param.index);
                         });

TEST(TemplateSet, HoldsExactlyTheCatalogueFilesWithFortyOneProgressive)
{
    QStringList expected;
    for (const TemplateRecord &entry : kTemplates)
        expected << entry.file.toString();
    // QDir::Name sorts the listing. The comparison therefore passes only when the catalogue lists
    // its files in that same order and no other .jpg lies in the folder.
    const QStringList present = QDir(assetDir()).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    EXPECT_EQ(present, expected);

    int progressive = 0, baseline = 0;
    for (const QString &name : present) {
        const auto frame = readFrame(readAll(assetDir() + QLatin1Char('/') + name));
        ASSERT_TRUE(frame.has_value()) << qPrintable(name);
        // Each file is counted by its frame marker; a file with any other marker adds to neither
        // count.
        progressive += frame->marker == 0xC2 ? 1 : 0;
        baseline += frame->marker == 0xC0 ? 1 : 0;
    }
    EXPECT_EQ(progressive, 41);
    EXPECT_EQ(baseline, 12);
}

TEST(TemplateSet, IsWhatTheGeneratorDraws)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess generator;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The generator draws with Qt, so it is put on the offscreen platform to run without a
    // display, whatever setting the test runner itself has.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    generator.setProcessEnvironment(env);
    // ZANVO_TEMPLATE_GENERATOR is the generator's path, given at compile time. It is asked to
    // write the set into the temporary folder, which is removed when out goes out of scope.
    generator.start(QStringLiteral(ZANVO_TEMPLATE_GENERATOR), {out.path()});
    // -1 waits with no time limit. The exit status and the exit code then tell a crash apart from
    // a failed run, and the generator's error output goes into the message.
    ASSERT_TRUE(generator.waitForFinished(-1));
    ASSERT_EQ(generator.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().constData();

    for (const TemplateRecord &entry : kTemplates) {
        const QString name = entry.file.toString();
        SCOPED_TRACE(name.toStdString());
        const QByteArray drawn = readAll(out.filePath(name));
        const QByteArray committed = readAll(assetDir() + QLatin1Char('/') + name);
        ASSERT_FALSE(drawn.isEmpty());
        ASSERT_FALSE(committed.isEmpty());

        const auto frame = readFrame(drawn);
        ASSERT_TRUE(frame.has_value());
        EXPECT_EQ(QSize(frame->width, frame->height), entry.image);
        EXPECT_EQ(frame->marker, entry.progressive ? 0xC2 : 0xC0);

        // Pixels are compared only after both files decode to the catalogue size, because
        // pixelDifference expects two pictures of the same size.
        const QImage drawnImage = QImage::fromData(drawn, "JPG");
        const QImage committedImage = QImage::fromData(committed, "JPG");
        ASSERT_EQ(drawnImage.size(), entry.image);
        ASSERT_EQ(committedImage.size(), entry.image);
        // Encoded bytes can differ between encoders, so the decoded pixels are held to the
        // tolerances rather than the files being compared byte for byte.
        const PixelDifference difference = pixelDifference(drawnImage, committedImage);
        EXPECT_LE(difference.mean, kMeanTolerance) << "regenerate the set if the drawing was meant to change";
        EXPECT_LE(difference.max, kMaxTolerance) << "regenerate the set if the drawing was meant to change";
    }
}

TEST(WindowIcon, IsFiftyByFortyEightWithTransparentCorners)
{
    const QImage icon(QStringLiteral(ZANVO_SOURCE_DIR "/assets/icon/zanvo.png"));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(50, 48));
    ASSERT_TRUE(icon.hasAlphaChannel());
    // The four corners of a 50 × 48 picture are (0,0), (49,0), (0,47) and (49,47).
    for (const QPoint corner : {QPoint(0, 0), QPoint(49, 0), QPoint(0, 47), QPoint(49, 47)})
        EXPECT_EQ(qAlpha(icon.pixel(corner)), 0) << corner.x() << "," << corner.y();
}

} // namespace
