// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The animation encoders read back by Qt's own readers: frames, delays, loop count, size, and
// pixels close to (GIF) or equal to (lossless WebP) what was composed.
#include "AnimationReadBack.h"

#include "codec/Animation.h"
#include "codec/AnimationFrames.h"
#include "codec/GifEncoder.h"
#include "codec/PictureDecoder.h"
#include "codec/WebPAnimationEncoder.h"

#include <QBuffer>
#include <QFont>
#include <QImageReader>
#include <QPainter>

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

using codec::AnimationFrame;
using codec::EncodeError;
using codec::EncodeHooks;
using codec::LoopCount;

// Frames from a list, as an encoder asks for them.
class ListSource : public codec::FrameSource {
public:
    // Takes the frames over; the loop count is reported as given.
    ListSource(std::vector<AnimationFrame> frames, LoopCount loop) : m_frames(std::move(frames)), m_loop(loop) {}

    // The size is the first frame's; an empty list reports QSize(), which is invalid, and frames
    // after the first are not checked against it here.
    QSize size() const override { return m_frames.empty() ? QSize() : m_frames.front().image.size(); }
    int frameCount() const override { return int(m_frames.size()); }
    LoopCount loopCount() const override { return m_loop; }
    // Hands out copies in list order, then std::nullopt; rewind always succeeds and restarts at
    // the first frame, so an encoder can read the list more than once.
    std::optional<AnimationFrame> next() override
    {
        if (m_next >= m_frames.size())
            return std::nullopt;
        return m_frames[m_next++];
    }
    bool rewind() override
    {
        m_next = 0;
        return true;
    }

private:
    std::vector<AnimationFrame> m_frames;
    LoopCount m_loop;
    // Index of the frame next() hands out.
    size_t m_next = 0;
};

// A photo-like frame: smooth colour that moves with the frame number, and fine grain.
QImage movingPicture(QSize size, int frame)
{
    QImage image(size, QImage::Format_RGB32);
    // The seed depends on the frame number, so each frame has its own grain, yet the same size and
    // frame always give the same picture.
    quint32 grain = 7u + quint32(frame);
    for (int y = 0; y < size.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // A linear congruential step; its top three bits, 0 to 7, minus 4 give noise from -4
            // to 3 added to every channel.
            grain = grain * 1664525u + 1013904223u;
            const int noise = int(grain >> 29) - 4;
            // Red and blue bands repeat about every 23·2π ≈ 144 pixels and move 9 pixels left per
            // frame; green ramps from 40 at the top to just under 220 at the bottom, e.g. 40 +
            // 79·180/80 = 217 on the last row of an 80-row picture.
            const double phase = (x + frame * 9) / 23.0;
            row[x] = qRgb(qBound(0, int(128 + 90 * std::sin(phase)) + noise, 255),
                          qBound(0, 40 + y * 180 / size.height() + noise, 255),
                          qBound(0, int(128 + 90 * std::cos(phase + y / 31.0)) + noise, 255));
        }
    }
    return image;
}

bool hasInk(const QImage &frame, QRect where, QRgb ink)
{
    // The loops include bottom() and right(), so exactly where's pixels are checked; a pixel
    // counts when its red, green and blue differences from ink sum under 40, e.g. (250,225,10)
    // against (255,230,0) sums 5 + 5 + 10 = 20.
    for (int y = where.top(); y <= where.bottom(); ++y)
        for (int x = where.left(); x <= where.right(); ++x) {
            const QRgb p = frame.pixel(x, y);
            if (std::abs(qRed(p) - qRed(ink)) + std::abs(qGreen(p) - qGreen(ink)) + std::abs(qBlue(p) - qBlue(ink))
                < 40)
                return true;
        }
    return false;
}

// The caption colour, looked for within kCaptionBox in each read-back frame.
const QRgb kInk = qRgb(255, 230, 0);
const QColor kMask(30, 60, 200);
// Its centre, (34,104), is the pixel checked for the mask colour.
const QRect kMaskRect(10, 90, 50, 30);
const QRect kCaptionBox(20, 6, 160, 40);

// What lies over the picture in the picture area: a caption (with a dark outline drawn as a
// shadow of its glyphs) and an opaque mask.
QImage overlayFor(QSize canvas)
{
    QImage overlay(canvas, QImage::Format_ARGB32_Premultiplied);
    // Transparent everywhere but the caption and the mask, so the picture shows through the rest.
    overlay.fill(Qt::transparent);
    QPainter painter(&overlay);
    QFont font;
    font.setPixelSize(28);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The black copy is drawn first, two pixels down and right, so the ink text drawn over it
    // keeps a dark edge below and to its right.
    painter.drawText(kCaptionBox.translated(2, 2), Qt::AlignCenter, QStringLiteral("HELLO"));
    painter.setPen(QColor(kInk));
    painter.drawText(kCaptionBox, Qt::AlignCenter, QStringLiteral("HELLO"));
    // The opaque mask goes last, covering whatever of the caption lies under it.
    painter.fillRect(kMaskRect, kMask);
    return overlay;
}

const QSize kSource(120, 80);
// The source's delays, which every encoder must give back unchanged.
const std::vector<int> kDelaysMs{100, 200, 500};

// A three-frame GIF, played three times after the first, as a user's file would come.
QByteArray sourceAnimation()
{
    std::vector<AnimationFrame> frames;
    for (int i = 0; i < int(kDelaysMs.size()); ++i)
        frames.push_back({movingPicture(kSource, i), kDelaysMs[size_t(i)]});
    // LoopCount{3} is checked again after decoding and after re-encoding, where it must read back
    // as 3.
    ListSource source(std::move(frames), LoopCount{3});
    // Encoded to GIF so the test starts, as a user would, from a file the editor must decode.
    return codec::encodeGif(source).data;
}

// The source shown stretched to 200 × 140, as the picture area shows it, caption and mask on top.
codec::FrameLayout areaLayout()
{
    codec::FrameLayout layout;
    layout.canvas = QSize(200, 140);
    // The target covers the whole canvas, so the 120×80 source is stretched to 200×140.
    layout.target = QRect(QPoint(0, 0), layout.canvas);
    layout.background = Qt::gray;
    layout.overlay = overlayFor(layout.canvas);
    return layout;
}

struct Format {
    // Gives the parameterised test its name suffix.
    const char *name;
    std::function<codec::EncodedAnimation(codec::FrameSource &)> encode;
    // The least PSNR each read-back frame must reach against the frame composed for the area.
    double minimumPsnr;
};

class AnimationOutTest : public ::testing::TestWithParam<Format> {};

TEST_P(AnimationOutTest, KeepsFramesDelaysLoopsCaptionAndMask)
{
    const QByteArray file = sourceAnimation();
    ASSERT_FALSE(file.isEmpty());
    // The source goes through the editor's own decoder; it must come out animated for the
    // composition to be tested.
    std::optional<codec::DecodedPicture> shown = codec::decodeForDisplay(file);
    ASSERT_TRUE(shown && shown->animated());
    // Shared, so the composer the encoder reads and the one giving expected frames start from the
    // same decoded picture.
    auto picture = std::make_shared<const codec::DecodedPicture>(std::move(*shown));
    const codec::FrameLayout layout = areaLayout();
    codec::AnimationFrames frames(picture, layout);
    EXPECT_EQ(frames.frameCount(), 3);
    EXPECT_EQ(frames.loopCount(), LoopCount{3});

    // Each encoder reads from frames, the composed source, not from the raw GIF.
    const codec::EncodedAnimation out = GetParam().encode(frames);
    ASSERT_TRUE(out.ok()) << int(out.error);
    const ReadBack back = readBack(out.data);
    EXPECT_EQ(back.size, layout.canvas);
    EXPECT_EQ(back.loopCount, 3);
    ASSERT_EQ(back.frames.size(), kDelaysMs.size());
    EXPECT_EQ(back.delaysMs, kDelaysMs);

    // Each frame as the area would show it, from the source frames as the editor decodes them.
    codec::AnimationFrames expected(picture, layout);
    for (size_t i = 0; i < back.frames.size(); ++i) {
        SCOPED_TRACE(i);
        // Frames are compared in order, so read-back frame i is set against the i-th composed
        // frame.
        const std::optional<AnimationFrame> want = expected.next();
        ASSERT_TRUE(want);
        EXPECT_TRUE(hasInk(back.frames[i], kCaptionBox, kInk));
        const QRgb mask = back.frames[i].pixel(kMaskRect.center());
        // Only red and blue are compared, summed within 12; the PSNR below covers the rest of the
        // picture.
        EXPECT_LE(std::abs(qRed(mask) - kMask.red()) + std::abs(qBlue(mask) - kMask.blue()), 12);
        EXPECT_GE(psnr(back.frames[i], want->image), GetParam().minimumPsnr);
    }
}

// Lossless WebP must match to at least 99 dB; GIF and lossy WebP need 30.
INSTANTIATE_TEST_SUITE_P(Formats, AnimationOutTest,
                         ::testing::Values(Format{"Gif", [](codec::FrameSource &s) { return codec::encodeGif(s); },
                                                  30.0},
                                           Format{"LosslessWebP",
                                                  [](codec::FrameSource &s) {
                                                      return codec::encodeWebPAnimation(
                                                          s, {}, {codec::WebPAnimationOptions::Compression::Lossless});
                                                  },
                                                  99.0},
                                           Format{"LossyWebP",
                                                  [](codec::FrameSource &s) {
                                                      return codec::encodeWebPAnimation(
                                                          s, {}, {codec::WebPAnimationOptions::Compression::Lossy});
                                                  },
                                                  30.0}),
                         [](const auto &test) { return std::string(test.param.name); });

TEST(CentisecondClockTest, CarriesTheRoundingSoTheWholeLastsAsLong)
{
    struct Case {
        std::vector<int> delaysMs;
        std::vector<int> centiseconds;
    };
    // The expected values follow the running total in centiseconds: 33, 33, 34 ms end at 33, 66
    // and 100 ms, rounding to 3, 7 and 10, so steps of 3, 4 and 3; for 0 then 100, the first is
    // held at 2 and the second gives 10 − 2 = 8.
    const std::vector<Case> cases{
        {{100, 200, 500}, {10, 20, 50}},
        {{25, 25, 25, 25}, {3, 2, 3, 2}}, // 100 ms in all
        {{33, 33, 34}, {3, 4, 3}},        // 100 ms in all
        {{15, 15, 15, 15}, {2, 2, 2, 2}}, // too fast for viewers: held at 20 ms
        {{0, 100}, {2, 8}},               // the time taken by the first is made up
        {{1000000, 10}, {100000, 2}},
    };
    for (const Case &c : cases) {
        codec::CentisecondClock clock;
        std::vector<int> got;
        for (int delay : c.delaysMs)
            got.push_back(clock.next(delay));
        EXPECT_EQ(got, c.centiseconds);
    }
}

// Red squares moving over a still photo-like picture: one along the top, and with `two`, one
// more along the bottom, so that the changed part of a frame spans the still middle.
std::vector<AnimationFrame> squaresOverStill(int count, bool two = false)
{
    const QImage still = movingPicture(QSize(160, 120), 0);
    std::vector<AnimationFrame> frames;
    for (int i = 0; i < count; ++i) {
        // Each frame draws on its own copy, so the squares never pile up across frames.
        QImage frame = still.copy();
        QPainter painter(&frame);
        // The top square moves 12 pixels right per frame, the bottom one 12 left, both 16×16 at
        // rows 4–19 and 100–115.
        painter.fillRect(QRect(10 + 12 * i, 4, 16, 16), QColor(200, 30, 30));
        if (two)
            painter.fillRect(QRect(130 - 12 * i, 100, 16, 16), QColor(200, 30, 30));
        // The painter ends before the frame is stored, so the square is in it.
        painter.end();
        frames.push_back({frame, 100});
    }
    return frames;
}

// The image descriptors of a GIF: where each frame lies on the canvas.
std::vector<QRect> gifFrameRects(const QByteArray &gif)
{
    // Where the read callback is in the GIF bytes.
    struct Reader {
        const QByteArray *data;
        int offset = 0;
    } reader{&gif};
    int error = 0;
    GifFileType *file = DGifOpen(
        &reader,
        [](GifFileType *g, GifByteType *out, int length) {
            auto *r = static_cast<Reader *>(g->UserData);
            // Copies at most what is left, so a read past the end gives fewer bytes than asked and
            // no copy beyond the data.
            const int n = std::min(length, int(r->data->size()) - r->offset);
            std::memcpy(out, r->data->constData() + r->offset, size_t(std::max(n, 0)));
            r->offset += std::max(n, 0);
            return n;
        },
        &error);
    std::vector<QRect> rects;
    // A GIF giflib cannot open gives no rectangles, which fails the size checks of the callers.
    if (!file)
        return rects;
    // DGifSlurp reads every image; if it fails, no rectangles are added.
    if (DGifSlurp(file) == GIF_OK)
        for (int i = 0; i < file->ImageCount; ++i) {
            const GifImageDesc &d = file->SavedImages[i].ImageDesc;
            rects.emplace_back(d.Left, d.Top, d.Width, d.Height);
        }
    DGifCloseFile(file, &error);
    return rects;
}

TEST(GifEncoderTest, StoresOnlyWhatChanges)
{
    ListSource source(squaresOverStill(6), LoopCount{});
    const codec::EncodedAnimation out = codec::encodeGif(source);
    ASSERT_TRUE(out.ok());
    const std::vector<QRect> rects = gifFrameRects(out.data);
    ASSERT_EQ(rects.size(), 6u);
    // The first frame is stored whole.
    EXPECT_EQ(rects[0], QRect(0, 0, 160, 120));
    // The square moves 12 pixels a frame: its old place and its new one, none of the rest.
    for (size_t i = 1; i < rects.size(); ++i) {
        // The old and new 16-pixel squares lie 12 apart, so together they span 12 + 16 = 28
        // columns and 16 rows.
        EXPECT_LE(rects[i].width(), 28) << i;
        EXPECT_LE(rects[i].height(), 16) << i;
    }
    // A default LoopCount reads back as -1, unlike LoopCount{0} below, which reads back as 0.
    EXPECT_EQ(readBack(out.data).loopCount, -1);
}

TEST(GifEncoderTest, StillAreasDoNotShimmer)
{
    ListSource source(squaresOverStill(6, true), LoopCount{});
    const codec::EncodedAnimation out = codec::encodeGif(source);
    ASSERT_TRUE(out.ok());
    const std::vector<QRect> rects = gifFrameRects(out.data);
    ASSERT_EQ(rects.size(), 6u);
    // Rows 30–89 lie between the two squares, so a frame rectangle covering both squares must also
    // cover this still band.
    const QRect still(0, 30, 160, 60);
    EXPECT_TRUE(rects[1].intersects(still)); // mapped again, between the two squares
    // The dithered still middle reads the same in every frame.
    const ReadBack back = readBack(out.data);
    ASSERT_EQ(back.frames.size(), 6u);
    for (size_t i = 1; i < back.frames.size(); ++i)
        EXPECT_EQ(back.frames[i].copy(still), back.frames[0].copy(still)) << i;
}

TEST(GifEncoderTest, FramesThatShowTheSameMergeTheirTime)
{
    const std::vector<AnimationFrame> moving = squaresOverStill(2);
    // The second frame shows the same picture as the first, so the two should become one GIF
    // frame.
    ListSource source({moving[0], {moving[0].image, 250}, moving[1]}, LoopCount{0});
    const codec::EncodedAnimation out = codec::encodeGif(source);
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(out.frames, 2);
    const ReadBack back = readBack(out.data);
    // The merged frame lasts 100 + 250 = 350 ms; the last keeps its own 100.
    EXPECT_EQ(back.delaysMs, (std::vector<int>{350, 100}));
    EXPECT_EQ(back.loopCount, 0); // played once: no loop extension
}

TEST(GifEncoderTest, ScenesOfOtherColoursComeOutClose)
{
    // Two scenes with no colour in common, one after the other.
    std::vector<AnimationFrame> frames;
    for (int i = 0; i < 4; ++i) {
        QImage frame = movingPicture(QSize(96, 64), i);
        // Frames 2 and 3 turn grey, so they share no colour with frames 0 and 1.
        if (i >= 2)
            frame = frame.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
        frames.push_back({frame, 100});
    }
    const std::vector<AnimationFrame> wanted = frames;
    ListSource source(std::move(frames), LoopCount{});
    const codec::EncodedAnimation out = codec::encodeGif(source);
    ASSERT_TRUE(out.ok());
    const ReadBack back = readBack(out.data);
    ASSERT_EQ(back.frames.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_GE(psnr(back.frames[i], wanted[i].image), 30.0) << i;
}

// A source that claims more than it may and counts what was asked of it.
class CountingSource : public ListSource {
public:
    using ListSource::ListSource;
    std::optional<AnimationFrame> next() override
    {
        // Counts every call, including the one that returns std::nullopt.
        ++asked;
        return ListSource::next();
    }
    int asked = 0;
};

class HugeSource : public CountingSource {
public:
    using CountingSource::CountingSource;
    QSize size() const override { return QSize(8000, 8000); }
    // 8000 × 8000 × 40 = 2,560,000,000 pixels, while only one small frame lies behind them.
    int frameCount() const override { return 40; } // 2.56 gigapixels
};

TEST(AnimationBudgetTest, RefusesBeforeReadingAFrame)
{
    // 1920 × 1080 × 964 = 1,998,950,400 pixels pass and × 965 = 2,001,024,000 fail, so the limit
    // lies between these totals; a zero width is refused even for one frame.
    EXPECT_TRUE(codec::animationWithinBudget(QSize(1920, 1080), 964));
    EXPECT_FALSE(codec::animationWithinBudget(QSize(1920, 1080), 965));
    EXPECT_FALSE(codec::animationWithinBudget(QSize(0, 10), 1));

    HugeSource gifSource(squaresOverStill(1), LoopCount{});
    EXPECT_EQ(codec::encodeGif(gifSource).error, EncodeError::OverBudget);
    // No call to next() shows the refusal came from size() and frameCount() alone.
    EXPECT_EQ(gifSource.asked, 0);
    HugeSource webpSource(squaresOverStill(1), LoopCount{});
    EXPECT_EQ(codec::encodeWebPAnimation(webpSource).error, EncodeError::OverBudget);
    EXPECT_EQ(webpSource.asked, 0);
}

TEST(AnimationBudgetTest, CancelStopsBetweenFramesAndReportsProgress)
{
    // Format 0 is GIF, format 1 WebP; each gets a fresh source, counter and hooks.
    for (int format = 0; format < 2; ++format) {
        SCOPED_TRACE(format);
        CountingSource source(squaresOverStill(8), LoopCount{});
        int reported = 0;
        EncodeHooks hooks;
        hooks.progress = [&](int done, int total) {
            EXPECT_LE(done, total);
            reported = done;
        };
        // Cancels once progress has reported three frames done.
        hooks.cancelled = [&] { return reported >= 3; };
        const codec::EncodedAnimation out =
            format == 0 ? codec::encodeGif(source, hooks) : codec::encodeWebPAnimation(source, hooks);
        EXPECT_EQ(out.error, EncodeError::Cancelled);
        EXPECT_TRUE(out.data.isEmpty());
        // Fewer than 8 frames asked for shows the encoder stopped between frames rather than
        // reading all of them.
        EXPECT_LT(source.asked, 8);
    }
}

TEST(AnimationBudgetTest, SourceThatBreaksItsWordIsRefused)
{
    std::vector<AnimationFrame> frames = squaresOverStill(3);
    // The third frame breaks the size reported from the first, 160×120, by being 40×30.
    frames[2].image = frames[2].image.scaled(40, 30);
    ListSource gifSource(frames, LoopCount{});
    EXPECT_EQ(codec::encodeGif(gifSource).error, EncodeError::NoFrames);
    ListSource webpSource(frames, LoopCount{});
    EXPECT_EQ(codec::encodeWebPAnimation(webpSource).error, EncodeError::NoFrames);
    // An empty list reports no size and no frames.
    ListSource empty(std::vector<AnimationFrame>(), LoopCount{});
    EXPECT_EQ(codec::encodeGif(empty).error, EncodeError::NoFrames);
}

} // namespace

namespace {

TEST(WebPAnimationTest, ByContentKeepsDrawingsExactAndPhotosSmall)
{
    // A drawing: flat colours with anti-aliased edges. A photo: thousands of colours.
    std::vector<AnimationFrame> drawing;
    for (int i = 0; i < 3; ++i) {
        QImage frame(160, 120, QImage::Format_RGB32);
        frame.fill(QColor(135, 200, 240));
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(220, 40, 50));
        painter.drawEllipse(QPointF(30 + 20 * i, 60), 18, 18);
        painter.end();
        drawing.push_back({frame, 100});
    }
    std::vector<AnimationFrame> photo;
    for (int i = 0; i < 3; ++i)
        photo.push_back({movingPicture(QSize(160, 120), i), 100});

    ListSource drawn(drawing, LoopCount{});
    // Default options, so the encoder chooses the compression from the frames themselves.
    const codec::EncodedAnimation drawnOut = codec::encodeWebPAnimation(drawn);
    ASSERT_TRUE(drawnOut.ok());
    // VP8L chunks hold lossless images, "VP8 " chunks lossy ones; the drawing must have only
    // lossless ones and come back pixel for pixel.
    EXPECT_TRUE(drawnOut.data.contains("VP8L"));
    EXPECT_FALSE(drawnOut.data.contains("VP8 "));
    const ReadBack back = readBack(drawnOut.data);
    ASSERT_EQ(back.frames.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(back.frames[i], drawing[i].image) << i;

    ListSource photographed(photo, LoopCount{});
    const codec::EncodedAnimation photoOut = codec::encodeWebPAnimation(photographed);
    ASSERT_TRUE(photoOut.ok());
    // The photo frames must be stored lossy.
    EXPECT_TRUE(photoOut.data.contains("VP8 "));
    EXPECT_EQ(readBack(photoOut.data).frames.size(), 3u);
}

} // namespace
