// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The save of a finished picture as the program does it, against ImageMagick's convert doing
// the same job: the picture, a text caption, a filled mask rectangle, written as JPEG quality
// 95. "save" is the click handler itself on the loaded window (snapshot of the picture area
// with its overlays + encode from its pixels + atomic write); the "step/" entries split the work.
#include "Offscreen.h"

#include "app/Editor.h"
#include "app/EditorState.h"
#include "codec/JpegEncoder.h"
#include "codec/SnapshotImage.h"
#include "editor/TemplateCatalogue.h"
#include "exchange/Handlers.h"
#include "exchange/SafeFile.h"
#include "exchange/SaveSnapshot.h"
#include "ui/BackgroundJob.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Label.h"
#include "ui/PictureBox.h"
#include "ui/Platform.h"
#include "ui/TransparentLabel.h"
#include "ui/Window.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The imagemagick rows run convert from this fixed path; any nonzero exit code, including a
// failure to start, skips the row with an error.
const QString kConvert = QStringLiteral("/usr/bin/convert");
const QString kFontFile = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
const QString kCaption = QStringLiteral("ZANVO CAPTION");
// The same colour as the "#3366cc" fill given to convert, so both sides draw the same mask.
const QColor kMaskColour(0x33, 0x66, 0xcc);

// The font slider's largest size, 95 points, at 96 dots per inch.
constexpr int kLargestCaptionPixels = 126;

// What is drawn over the picture, in the picture area's own pixels.
struct Overlay {
    // The bottom-right quarter of the area.
    QRect mask;
    QRect captionBox;
    int captionPixels;
};

Overlay overlayFor(QSize size)
{
    // Integer division throughout. For 6000 × 4000 the mask is (3000, 3000, 3000 × 1000), the
    // caption box is (300, 200, 5400 × 800), and the caption size is min(400, 126) = 126 pixels.
    return {QRect(size.width() / 2, size.height() * 3 / 4, size.width() / 2, size.height() / 4),
            QRect(size.width() / 20, size.height() / 20, size.width() * 9 / 10, size.height() / 5),
            std::min(size.height() / 10, kLargestCaptionPixels)};
}

// A photo-like picture: smooth light with fine grain, which is what costs a JPEG encoder.
QImage generatedPhoto(QSize size)
{
    // RGB32 has no alpha, so the encoder is handed opaque pixels.
    QImage photo(size, QImage::Format_RGB32);
    // A fixed seed makes every run encode the same picture, so timings compare across runs.
    QRandomGenerator random(27);
    for (int y = 0; y < size.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // bounded(17) gives 0..16, so the grain is -8..8.
            const int grain = int(random.bounded(17u)) - 8;
            // Red rises left to right, green top to bottom, and blue falls along the diagonal.
            // Each is clamped to 0..255 below.
            const int r = 60 + 150 * x / size.width() + grain;
            const int g = 90 + 100 * y / size.height() + grain;
            const int b = 200 - 120 * (x + y) / (size.width() + size.height()) + grain;
            row[x] = qRgb(qBound(0, r, 255), qBound(0, g, 255), qBound(0, b, 255));
        }
    }
    return photo;
}

// The same bytes are given to the picture area and, through inputFile, to convert; main writes
// them to that file.
struct Scene {
    QString label;
    QString inputFile;  // what convert reads
    QByteArray picture; // what the picture area is given
    QSize size;         // the picture area's size, the picture's own
};

class Bench {
public:
    // m_font and m_drag are declared before m_editor, so they are constructed before the editor
    // that is built from them.
    Bench() : m_editor(m_font, m_drag) {}

    bool load()
    {
        ui::preparePlatform();
        m_font = *app::newCaptionFont();
        // The save folder lives in m_dir, so an invalid temporary directory fails the load just as
        // the editor does; main then exits with 1.
        if (!m_dir.isValid() || !m_editor.load())
            return false;
        m_editor.open();
        exchange::Context &ctx = m_editor.exchangeContext();
        // A fixed clock, so every save sees the same moment.
        ctx.save.now = [] { return QDateTime(QDate(2016, 12, 10), QTime(3, 18, 30)); };
        // Saves go into the temporary directory, where clearSaved can count and delete them.
        ctx.save.folder = [this] { return saveFolder(); };
        return QDir().mkpath(saveFolder());
    }

    ui::Window &window() const { return m_editor.window(); }
    const ui::Controls &controls() const { return m_editor.controls(); }
    exchange::Context &context() { return m_editor.exchangeContext(); }
    QString saveFolder() const { return m_dir.filePath(QStringLiteral("Desktop")); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // The window as the user leaves it before saving: picture, caption and mask in place.
    void show(const Scene &scene)
    {
        const ui::Controls &c = controls();
        ui::PictureBox &area = c.pictureArea;
        area.setPicture(scene.picture);
        area.setWidth(scene.size.width());
        area.setHeight(scene.size.height());
        const Overlay o = overlayFor(scene.size);
        ui::Label &mask = c.mask;
        mask.setBackgroundColour(ui::colourValue(kMaskColour));
        mask.setGeometry(o.mask);
        mask.setShown(1);
        ui::TransparentLabel &caption = c.caption;
        caption.setText(kCaption);
        caption.setTextColour(ui::colourValue(255, 255, 255));
        // Pixels become points at the label's vertical DPI: at 96 dpi, 126 pixels gives 126 × 72 /
        // 96 = 94 points after integer division.
        caption.setSize(o.captionPixels * 72 / caption.logicalDpiY());
        // The caption box is in the area's own pixels; adding the area's position puts it over the
        // same spot of the picture.
        caption.setGeometry(o.captionBox.translated(area.pos()));
    }

    // Removes what a save wrote, outside the timed part.
    int clearSaved() const
    {
        QDir folder(saveFolder());
        // Hidden files are listed too, so a leftover file beside the saved picture changes the
        // count.
        const QStringList files = folder.entryList(QDir::Files | QDir::Hidden);
        for (const QString &name : files)
            folder.remove(name);
        return int(files.size());
    }

private:
    ui::FontSettings m_font;
    editor::DragState m_drag;
    app::Editor m_editor;
    QTemporaryDir m_dir;
};

// When slow is set, the rows run a fixed number of iterations: 5 for the program's rows and 3 for
// convert.
void registerScene(Bench &bench, const Scene &scene, bool slow)
{
    // For example, "save/" with the label "photo/6000x4000" gives "save/photo/6000x4000".
    const auto name = [&](const char *what) { return (QString::fromLatin1(what) + scene.label).toStdString(); };
    // Reads the area's size when the benchmark runs, after show has set it, not at registration.
    const auto area = [&bench] { return bench.controls().pictureArea.size(); };
    std::vector<benchmark::internal::Benchmark *> ours;

    // bench is captured by reference and must live until RunSpecifiedBenchmarks returns, which
    // main ensures; the scene is copied.
    ours.push_back(benchmark::RegisterBenchmark(name("save/").c_str(), [&bench, scene](benchmark::State &state) {
        // Both scenes share one window, so each benchmark sets its own scene before timing.
        bench.show(scene);
        for (auto _ : state) {
            exchange::saveClicked(bench.context());
            // The encoding and the write run in the background; the save ends with them.
            while (ui::BackgroundJob::pending() > 0)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            // Deleting the saved file is kept out of the measured time.
            state.PauseTiming();
            // Exactly one file must appear; none, or one more beside it, ends the row with an
            // error.
            const bool one = bench.clearSaved() == 1;
            state.ResumeTiming();
            if (!one) {
                state.SkipWithError("save wrote no file");
                return;
            }
        }
    }));
    // The parts, each on the output of the one before.
    ours.push_back(benchmark::RegisterBenchmark(name("step/compose/").c_str(), [&bench, scene,
                                                                                area](benchmark::State &state) {
        bench.show(scene);
        for (auto _ : state)
            benchmark::DoNotOptimize(exchange::composePictureArea(bench.controls(), area().width(), area().height()));
    }));
    ours.push_back(
        benchmark::RegisterBenchmark(name("step/bmp/").c_str(), [&bench, scene, area](benchmark::State &state) {
            bench.show(scene);
            // Composed once outside the loop, so only the BMP encoding is timed.
            const QImage picture = exchange::composePictureArea(bench.controls(), area().width(), area().height());
            for (auto _ : state)
                benchmark::DoNotOptimize(codec::encodeSnapshot(picture));
        }));
    ours.push_back(benchmark::RegisterBenchmark(
        name("step/jpeg-from-pixels/").c_str(), [&bench, scene, area](benchmark::State &state) {
            bench.show(scene);
            const QImage picture = exchange::composePictureArea(bench.controls(), area().width(), area().height());
            for (auto _ : state)
                benchmark::DoNotOptimize(codec::encodeJpeg(picture));
        }));
    ours.push_back(
        benchmark::RegisterBenchmark(name("step/jpeg-from-bmp/").c_str(), [&bench, scene](benchmark::State &state) {
            bench.show(scene);
            const QSize size = bench.controls().pictureArea.size();
            // The snapshot is taken once. This row and jpeg-from-pixels differ only in what the
            // JPEG is encoded from.
            const codec::SnapshotImage bmp = exchange::takeSnapshot(bench.controls(), size.width(), size.height());
            for (auto _ : state)
                benchmark::DoNotOptimize(codec::encodeJpegFromSnapshot(bmp));
        }));
    ours.push_back(
        benchmark::RegisterBenchmark(name("step/write/").c_str(), [&bench, scene, area](benchmark::State &state) {
            bench.show(scene);
            const QByteArray jpeg =
                codec::encodeJpeg(exchange::composePictureArea(bench.controls(), area().width(), area().height()));
            for (auto _ : state) {
                const exchange::SaveOutcome outcome =
                    exchange::saveUnique(bench.saveFolder(), QStringLiteral("bench"), jpeg);
                state.PauseTiming();
                // Emptying the folder after every write means each write finds the same empty
                // folder. It is done before the check, so a failed write leaves nothing behind.
                bench.clearSaved();
                state.ResumeTiming();
                if (outcome.result != exchange::SaveResult::Saved) {
                    state.SkipWithError("write failed");
                    return;
                }
            }
        }));

    auto *convert =
        benchmark::RegisterBenchmark(name("imagemagick/").c_str(), [&bench, scene](benchmark::State &state) {
            // The same geometry that show uses, so convert draws the same mask and caption.
            const Overlay o = overlayFor(scene.size);
            const QStringList arguments{
                scene.inputFile,
                "-fill",
                "#3366cc",
                "-draw",
                QStringLiteral("rectangle %1,%2 %3,%4")
                    .arg(o.mask.left())
                    .arg(o.mask.top())
                    .arg(o.mask.right())
                    .arg(o.mask.bottom()),
                "-font",
                kFontFile,
                "-fill",
                "white",
                "-pointsize",
                QString::number(o.captionPixels),
                "-annotate",
                QStringLiteral("+%1+%2").arg(o.captionBox.left()).arg(o.captionBox.top() + o.captionPixels),
                kCaption,
                "-sampling-factor",
                "1x1",
                "-quality",
                "95",
                bench.filePath("convert.jpg")};
            // Each iteration includes starting convert, decoding the input and overwriting
            // convert.jpg.
            for (auto _ : state) {
                if (QProcess::execute(kConvert, arguments) != 0) {
                    state.SkipWithError("convert failed");
                    return;
                }
            }
        });

    // Real time, because convert's work and the save's background jobs are not CPU time of this
    // thread.
    convert->Unit(benchmark::kMillisecond)->UseRealTime();
    for (auto *b : ours) {
        b->Unit(benchmark::kMillisecond)->UseRealTime();
        if (slow)
            b->Iterations(5);
    }
    if (slow)
        convert->Iterations(3);
}

// Prints the usual table, then how many times faster than convert each full save was.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Keeps the real time of each successful iteration row by name; aggregate and errored rows are
    // left out. All rows here use milliseconds, so the ratios need no conversion.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                m_seconds[QString::fromStdString(run.benchmark_name())] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (auto it = m_seconds.cbegin(); it != m_seconds.cend(); ++it) {
            if (!it.key().startsWith("imagemagick/"))
                continue;
            // "imagemagick/photo/6000x4000/iterations:3/real_time" gives "photo/6000x4000". The
            // prefix "save/photo/6000x4000" then matches that scene's save row whatever suffix it
            // carries.
            const QString scene = it.key().mid(int(qstrlen("imagemagick/"))).section('/', 0, 1);
            const QString prefix = QStringLiteral("save/") + scene;
            for (auto mine = m_seconds.cbegin(); mine != m_seconds.cend(); ++mine)
                if (mine.key().startsWith(prefix) && mine.value() > 0)
                    std::printf("ratio %-32s convert / ours = %.1fx\n", qPrintable(prefix), it.value() / mine.value());
        }
    }

private:
    // QMap keeps the names sorted, so ratios print in name order.
    QMap<QString, double> m_seconds;
};

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Fails if the file cannot be opened or fewer bytes than given are written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char **argv)
{
    // Called before the application object exists, since Qt picks its platform when that object is
    // constructed.
    bench::preferOffscreen();
    QApplication app(argc, argv);
    // Takes the benchmark's own flags out of argc and argv.
    benchmark::Initialize(&argc, argv);

    Bench bench;
    if (!bench.load())
        return 1;

    // Template 27 must exist in the catalogue, or the run stops with 1.
    const std::optional<editor::TemplateEntry> entry = editor::TemplateCatalogue::entry(27);
    if (!entry)
        return 1;
    const Scene templateScene{
        QStringLiteral("template27/%1x%2").arg(entry->displaySize.width()).arg(entry->displaySize.height()),
        bench.filePath("template27.jpg"), entry->image, entry->displaySize};
    const QSize photoSize(6000, 4000);
    // Encoded once at quality 90. The same JPEG is written for convert and handed to the window,
    // so both start from identical bytes.
    const QByteArray photo = codec::encodeJpeg(generatedPhoto(photoSize), 90);
    const Scene photoScene{QStringLiteral("photo/6000x4000"), bench.filePath("photo.jpg"), photo, photoSize};
    if (!writeFile(templateScene.inputFile, templateScene.picture) || !writeFile(photoScene.inputFile, photo))
        return 1;

    // Only the photo scene is slow, so only its rows get fixed iteration counts.
    registerScene(bench, templateScene, false);
    registerScene(bench, photoScene, true);

    // Finalize prints the ratios after the usual table.
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
