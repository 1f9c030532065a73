// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DecoderTestSupport.h"

#include "codec/JobProgress.h"
#include "codec/PictureDecoder.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// Each channel comes from the coordinates modulo 256, so the 300 × 200 files written below are not
// uniform.
QImage gradient(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    return image;
}

// write's result is ignored; a failed encode is caught only by the test's isEmpty assertion.
QByteArray written(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

struct ProgressCase {
    const char *name;
    // The captureless lambdas below convert to this pointer, so each file's bytes are made only
    // when the test body calls it.
    QByteArray (*file)();
};

// gtest finds this overload and prints the case by its name instead of its raw bytes.
void PrintTo(const ProgressCase &c, std::ostream *os)
{
    *os << c.name;
}

class DecodeProgressTest : public ::testing::TestWithParam<ProgressCase> {};

// Decoders whose library lets them tell how far they are do so, so the progress dialog
// shows a bar rather than a busy indicator; a cancelled job's decode stops with nothing.
TEST_P(DecodeProgressTest, ReportsHowFarItIsAndStopsWhenCancelled)
{
    const QByteArray file = GetParam().file();
    ASSERT_FALSE(file.isEmpty());
    {
        // The scope makes progress the current job for its lifetime. Each block's braces end its
        // scope before the next one opens, and the closing check for a null currentJob relies on
        // that.
        codec::JobProgress progress;
        const codec::JobScope scope(&progress);
        ASSERT_TRUE(codec::decodeForDisplay(file).has_value());
        EXPECT_GT(progress.total(), 0);
        EXPECT_GT(progress.done(), 0);
        EXPECT_LE(progress.done(), progress.total());
    }
    {
        codec::JobProgress cancelled;
        // The job is cancelled before its scope opens, so the decode meets the cancellation from
        // its start.
        cancelled.cancel();
        const codec::JobScope scope(&cancelled);
        EXPECT_FALSE(codec::decodeForDisplay(file).has_value());
    }
    // Outside a job nothing is reported and nothing is cancelled.
    EXPECT_EQ(codec::currentJob(), nullptr);
    EXPECT_TRUE(codec::decodeForDisplay(file).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DecodeProgressTest,
    ::testing::Values(
        ProgressCase{"Jpeg", [] { return decodertest::readFixture(QStringLiteral("jpeg/testorig.jpg")); }},
        ProgressCase{"ProgressiveJpeg",
                     [] { return decodertest::readFixture(QStringLiteral("jpeg/testorig-progressive.jpg")); }},
        ProgressCase{"Pcx", [] { return decodertest::readFixture(QStringLiteral("pcx/ccbug_463951.pcx")); }},
        ProgressCase{"Bmp",
                     [] {
                         return written(gradient({300, 200}), "bmp");
                     }},
        ProgressCase{"Png",
                     [] {
                         return written(gradient({300, 200}), "png");
                     }}),
    [](const ::testing::TestParamInfo<ProgressCase> &row) { return std::string(row.param.name); });

} // namespace
