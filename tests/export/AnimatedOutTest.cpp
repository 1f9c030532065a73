// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// An animation with a caption and a mask leaves the editor moving by every way out: save-as
// GIF and WebP, the clipboard's GIF data and file, a drag's GIF data and file. Each is read
// back by Qt and by other programs (ImageMagick, ffmpeg, webpmux); a still gives what it
// always gave.
#include "AnimationReadBack.h"
#include "BackgroundWork.h"
#include "ExportFixture.h"
#include "ScopedEnv.h"

#include "codec/AnimationFrames.h"
#include "codec/JobProgress.h"
#include "exchange/AnimationOut.h"
#include "exchange/DragOut.h"
#include "exchange/Handlers.h"
#include "exchange/SaveAs.h"
#include "exchange/ServedPicture.h"
#include "ui/Buttons.h"
#include "ui/PictureBox.h"
#include "ui/Window.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace exchange::test {
namespace {

// Drives the editor fixture through every export of an animated picture and reads each result
// back, both with Qt and with outside tools. SetUp loads a three-frame GIF into a 200 by 150 area
// and adds a caption and a mask. It also replaces the save-as chooser and the clipboard with hooks
// that record what was offered and served. The saveAs and copy helpers then wait for the
// background encode. The frames the area shows are the reference for PSNR. The delays, repeats and
// rectangles are the figures that every output must keep. A last test cancels an encode from its
// progress hook.
const std::vector<int> kDelaysMs{100, 200, 500};
// Repeats after the first play: GIF read back by Qt gives 3, while ImageMagick and webpmux report
// 4.
constexpr int kRepeats = 3;
const QSize kArea(200, 150);
const QRect kCaption(20, 90, 160, 40);
// The mask lies clear of the caption, so each can be checked in its own rectangle.
const QRect kMask(130, 10, 50, 30);
const QColor kMaskColour(30, 60, 200);

// Pixels within a few levels of the colour: a GIF's palette may shift it slightly.
int pixelsNear(const QImage &picture, const QRect &within, QColor colour)
{
    int count = 0;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            // A pixel counts when the absolute differences of its three channels add up to 24 or
            // less. Against (30, 60, 200), the pixel (35, 60, 190) scores 5 + 0 + 10 = 15 and
            // counts.
            count += std::abs(qRed(p) - colour.red()) + std::abs(qGreen(p) - colour.green())
                                 + std::abs(qBlue(p) - colour.blue())
                             <= 24
                         ? 1
                         : 0;
        }
    return count;
}

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A timeout or a non-zero exit returns the error output as text, so the caller's comparison
    // fails and shows why.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// What ImageMagick and ffmpeg read from a GIF file: delays, sizes, loops and frames.
void expectOthersReadGif(const QString &file)
{
    // A frame stores only the part that changed: the canvas is the page's size.
    EXPECT_EQ(
        run(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%T %W %H|"), file}).toStdString(),
        "10 200 150|20 200 150|50 200 150|");
    // ImageMagick counts every play, as WebP does: the first and three more.
    const QString verbose = run(QStringLiteral("identify"), {QStringLiteral("-verbose"), file});
    // ImageMagick's verbose output has one such line per frame, hence three.
    EXPECT_EQ(verbose.count(QStringLiteral("Iterations: 4\n")), 3);
    // ffprobe prints one frame duration per line, in seconds.
    EXPECT_EQ(run(QStringLiteral("ffprobe"),
                  {"-v", "error", "-show_entries", "frame=pkt_duration_time", "-of", "csv=p=0", file})
                  .split(u'\n', Qt::SkipEmptyParts),
              QStringList({"0.100000", "0.200000", "0.500000"}));
}

// What webpmux reads from an animated WebP: WebP counts every play, GIF the ones after the first.
void expectOthersReadWebP(const QString &file)
{
    const QString info = run(QStringLiteral("webpmux"), {QStringLiteral("-info"), file});
    EXPECT_TRUE(info.contains(QStringLiteral("Canvas size: 200 x 150"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Loop Count : 4"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Number of frames: 3"))) << info.toStdString();
    QList<int> durations;
    for (const QString &line : info.split(u'\n')) {
        const QStringList fields = line.simplified().split(u' ');
        // Only frame rows are taken: more than seven fields and a first field of the form "N:"
        // with N above zero. The seventh field of each is read as that frame's duration.
        if (fields.size() > 7 && fields[0].endsWith(u':') && fields[0].chopped(1).toInt() > 0)
            durations << fields[6].toInt();
    }
    EXPECT_EQ(durations, QList<int>({100, 200, 500})) << info.toStdString();
}

class AnimatedOutTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // The source is 60×40 and the area is set larger, so every output must come out at the
        // area's size, not the source's.
        area().setPicture(animatedGif(QSize(60, 40), kDelaysMs, kRepeats));
        area().setWidth(kArea.width());
        area().setHeight(kArea.height());
        placeCaption(QStringLiteral("动图 GIF"), kCaption.topLeft(), kCaption.size());
        showMask(kMask, kMaskColour);
        editor.saveAs().firstFolder = [this] { return folder(); };
        // The chooser records the types it was offered. An empty chosenName stands for the user
        // cancelling; otherwise the file goes into the test's temp folder.
        editor.saveAs().choose = [this](const QString &, const QList<ui::FileType> &types) {
            offered = types;
            if (!chosenName.isEmpty())
                return std::optional(ui::ChosenFile{tempPath(chosenName), ui::fileTypeOf(chosenName, types), false});
            return std::optional<ui::ChosenFile>();
        };
        // Serving always succeeds and keeps the picture, so tests can inspect both the GIF bytes
        // and the GIF file.
        exchange().clipboard = [this](const ServedPicture &picture) {
            served = picture;
            return true;
        };
    }

    // Starts a save of the given name, waits for the background encode, then returns the file's
    // bytes (empty if the file is missing).
    QByteArray saveAs(const QString &name)
    {
        chosenName = name;
        EXPECT_EQ(saveAsRequested(exchange(), editor.saveAs()), SaveAsResult::Started);
        EXPECT_TRUE(finishBackgroundWork());
        return readFile(tempPath(name));
    }
    void copy()
    {
        copyClicked(exchange());
        EXPECT_TRUE(finishBackgroundWork());
    }
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The first suffix of each offered type, in the order offered, joined by spaces.
    QString suffixesOffered() const
    {
        QStringList suffixes;
        for (const ui::FileType &type : offered)
            suffixes << type.suffixes.first();
        return suffixes.join(u' ');
    }

    // Handed-over files go to a cache folder of the test's own.
    ScopedEnv cache{"XDG_CACHE_HOME", tempPath(QStringLiteral("cache"))};
    QString chosenName;
    QList<ui::FileType> offered;
    ServedPicture served;
};

TEST_F(AnimatedOutTest, SaveAsOffersTheAnimationFirstAndAStillAsBefore)
{
    // With no name chosen the save is cancelled, but the offered types have already been recorded.
    chosenName.clear();
    EXPECT_EQ(saveAsRequested(exchange(), editor.saveAs()), SaveAsResult::Cancelled);
    EXPECT_EQ(suffixesOffered(), QStringLiteral("gif webp png jpg")) << "the chooser proposes the first";

    // Switching to a still picture must bring back the ordinary save types, starting with PNG.
    showPicture(quadrantPicture(QSize(60, 40)), kArea);
    EXPECT_EQ(saveAsRequested(exchange(), editor.saveAs()), SaveAsResult::Cancelled);
    QStringList still;
    for (const SaveAsType &type : saveAsTypes())
        still << type.type.suffixes.first();
    EXPECT_EQ(suffixesOffered(), still.join(u' '));
    EXPECT_TRUE(still.startsWith(QStringLiteral("png")));
}

TEST_F(AnimatedOutTest, EveryWayOutKeepsFramesDelaysLoopsCaptionAndMask)
{
    // Each frame as the area shows it while that frame is up.
    std::vector<QImage> expected;
    const std::unique_ptr<codec::AnimationFrames> frames = shownAnimation(controls());
    ASSERT_TRUE(frames);
    // The reference frames, taken in the order and number that the area plays them.
    while (const std::optional<codec::AnimationFrame> frame = frames->next())
        expected.push_back(frame->image);
    ASSERT_EQ(expected.size(), kDelaysMs.size());

    copy();
    EXPECT_EQ(controls().copyButton.caption(), QStringLiteral("复制成功!!"));
    ASSERT_FALSE(served.gifFile.isEmpty());
    // The copied file lands under the cache folder that this fixture sets through XDG_CACHE_HOME.
    EXPECT_EQ(QFileInfo(served.gifFile).absolutePath(),
              QFileInfo(tempPath(QStringLiteral("cache/zanvo"))).absoluteFilePath());
    const std::unique_ptr<QMimeData> dragged = editor.dragOut().pictureData();
    ASSERT_NE(dragged, nullptr);
    ASSERT_EQ(dragged->urls().size(), 1);

    struct Way {
        const char *name;
        QByteArray bytes;
        QString file; // for the other programs' readers
        double minimumPsnr;
    };
    const QString dragFile = dragged->urls().first().toLocalFile();
    // Both saves run while this list is built, so the save button's caption can be checked right
    // after it.
    const std::vector<Way> ways{
        {"save as GIF", saveAs(QStringLiteral("out.gif")), tempPath(QStringLiteral("out.gif")), 30},
        // A drawing goes lossless: exact.
        {"save as WebP", saveAs(QStringLiteral("out.webp")), tempPath(QStringLiteral("out.webp")), 99},
        {"copied GIF data", served.gif, {}, 30},
        {"copied GIF file", readFile(served.gifFile), served.gifFile, 30},
        {"dragged GIF data", dragged->data(kGifMime), {}, 30},
        {"dragged GIF file", readFile(dragFile), dragFile, 30},
    };
    EXPECT_EQ(controls().saveButton.caption(), QStringLiteral("保存成功!!"));
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        const ReadBack back = readBack(way.bytes);
        EXPECT_EQ(back.size, kArea);
        EXPECT_EQ(back.loopCount, kRepeats);
        EXPECT_EQ(back.delaysMs, kDelaysMs);
        ASSERT_EQ(back.frames.size(), expected.size());
        // Every frame must keep the caption's ink and an exact mask, and must come close to the
        // reference frame.
        for (size_t i = 0; i < back.frames.size(); ++i) {
            SCOPED_TRACE(i);
            const QImage &frame = back.frames[i];
            EXPECT_GT(pixelsNear(frame, kCaption, Qt::red), 20) << "the caption's ink";
            // The mask is inset 4 pixels on each side, so edge pixels blended by scaling or
            // encoding are left out, and every remaining pixel must match.
            const QRect inside = kMask.adjusted(4, 4, -4, -4);
            EXPECT_EQ(pixelsNear(frame, inside, kMaskColour), inside.width() * inside.height()) << "the mask";
            EXPECT_GE(psnr(frame, expected[i]), way.minimumPsnr);
        }
        // Ways that only carry data have no file, so the outside readers run only on the saved,
        // copied and dragged files.
        if (way.file.endsWith(QStringLiteral(".gif")))
            expectOthersReadGif(way.file);
        else if (way.file.endsWith(QStringLiteral(".webp")))
            expectOthersReadWebP(way.file);
    }
}

TEST_F(AnimatedOutTest, TheClipboardAndADragOfferTheAnimationBesidesTheStill)
{
    copy();
    // Wraps the served picture as clipboard data, to see the formats a pasting program is offered.
    const ServedPictureData copied(served);
    EXPECT_EQ(copied.formats(), QStringList({kPngMime, kGifMime, kUriListMime, kCopiedFilesMime,
                                             QStringLiteral("application/x-qt-image")}));
    EXPECT_EQ(copied.urls(), QList<QUrl>{QUrl::fromLocalFile(served.gifFile)});
    // The copied-files entry is "copy" followed by the encoded file URL.
    EXPECT_EQ(copied.data(kCopiedFilesMime), "copy\n" + QUrl::fromLocalFile(served.gifFile).toEncoded());
    EXPECT_EQ(QImage::fromData(copied.data(kPngMime)).size(), kArea) << "the frame shown, for programs of stills";
    EXPECT_TRUE(served.gifFile.endsWith(QStringLiteral(".gif")));

    const std::unique_ptr<QMimeData> dragged = editor.dragOut().pictureData();
    ASSERT_NE(dragged, nullptr);
    EXPECT_TRUE(dragged->hasFormat(kGifMime));
    EXPECT_TRUE(dragged->urls().first().toLocalFile().endsWith(QStringLiteral(".gif")));
    EXPECT_EQ(QImage::fromData(dragged->data(kPngMime)).size(), kArea);

    // A still gives what it always gave.
    showPicture(quadrantPicture(QSize(60, 40)), kArea);
    copy();
    // A still serves no GIF data, and only PNG and Qt's image format are offered.
    EXPECT_TRUE(served.gif.isEmpty());
    EXPECT_EQ(ServedPictureData(served).formats(), QStringList({kPngMime, QStringLiteral("application/x-qt-image")}));
    const std::unique_ptr<QMimeData> still = editor.dragOut().pictureData();
    ASSERT_NE(still, nullptr);
    EXPECT_FALSE(still->hasFormat(kGifMime));
    EXPECT_TRUE(still->urls().first().toLocalFile().endsWith(QStringLiteral(".png")));
}

// A background job's 取消 stops the encode between frames, and the job learns how far it came.
TEST_F(AnimatedOutTest, AJobsCancelStopsTheEncode)
{
    // Both animated formats must stop in the same way.
    for (const AnimationFormat format : {AnimationFormat::Gif, AnimationFormat::WebP}) {
        const std::unique_ptr<codec::AnimationFrames> frames = shownAnimation(controls());
        ASSERT_TRUE(frames);
        codec::JobProgress job;
        codec::EncodeHooks hooks = jobHooks(job);
        // The wrapped hook first passes on the real report and then cancels, so the encode stops
        // after its first progress report.
        hooks.progress = [&job, report = hooks.progress](int done, int total) {
            report(done, total);
            job.cancel();
        };
        const codec::EncodedAnimation out = encodeAnimation(*frames, format, hooks);
        EXPECT_EQ(out.error, codec::EncodeError::Cancelled);
        EXPECT_GT(job.done(), 0);
        // A cancel after the first report must leave frames undone, so done stays below total.
        EXPECT_GT(job.total(), job.done());
        EXPECT_TRUE(animationFailure(out.error).isEmpty()) << "a cancel is no failure";
    }
}

} // namespace
} // namespace exchange::test
