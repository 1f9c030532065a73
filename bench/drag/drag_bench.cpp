// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Frame cost of dragging the caption over a 24-megapixel photo, and the time from a drop to
// the photo on screen. Pointer moves go straight to the handler; the repaint they cause is
// then run synchronously, so each sample is one whole frame.

#include "WidgetBench.h"

#include "app/Editor.h"
#include "app/EditorState.h"
#include "codec/PictureDecoder.h"
#include "editor/Handlers.h"
#include "exchange/DragOut.h"
#include "exchange/Handlers.h"
#include "ui/BackgroundJob.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/PictureBox.h"
#include "ui/TransparentLabel.h"
#include "ui/Window.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Gradients with noise, so that the JPEG costs what a camera's would to decode.
QImage drawnPhoto(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    std::uint32_t seed = 12345;
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = int(seed >> 28);
            line[x] = qRgb((x * 255 / width + noise) & 0xFF, (y * 255 / height + noise) & 0xFF,
                           ((x + y) * 255 / (width + height)) & 0xFF);
        }
    }
    return image;
}

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

struct Scene {
    QTemporaryDir folder;
    QString photo;
    ui::FontSettings font = *app::newCaptionFont();
    editor::DragState drag;
    app::Editor editor{font, drag};
    PaintCounter areaPaints;

    Scene()
    {
        photo = folder.filePath(QStringLiteral("photo24mp.jpg"));
        drawnPhoto(6000, 4000).save(photo, "JPG", 90);
        editor.load();
        editor.open();
        editor.controls().pictureArea.installEventFilter(&areaPaints);
        QCoreApplication::processEvents();
    }

    ui::Window &window() { return editor.window(); }
    const ui::Controls &controls() const { return editor.controls(); }
};

// Ended before the application is: its window cannot outlive QApplication.
std::unique_ptr<Scene> &sceneHolder()
{
    static std::unique_ptr<Scene> s;
    return s;
}

Scene &scene()
{
    std::unique_ptr<Scene> &s = sceneHolder();
    if (!s)
        s = std::make_unique<Scene>();
    return *s;
}

// Runs the event loop until the work started in the background (a decode) is applied.
void finishBackgroundWork()
{
    while (ui::BackgroundJob::pending() > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The photo dropped and zoomed out once: the area is 5400 x 3600.
void preparePhoto(Scene &s)
{
    exchange::fileDropped(s.editor.exchangeContext(), s.photo);
    finishBackgroundWork();
    editor::zoomOut(s.editor.context());
    QCoreApplication::processEvents();
}

void reportPercentiles(benchmark::State &state, std::vector<double> &ms)
{
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) { return ms[std::min(ms.size() - 1, std::size_t(q * double(ms.size())))]; };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = ms.back();
}

// A pointer path back and forth over the photo, the caption always over the picture.
ui::PointerArgs pathPoint(std::int64_t i)
{
    const int step = int(i % 300);
    const int along = step < 150 ? step : 300 - step;
    return ui::PointerArgs{20 + along * 2, 40 + int(120.0 + 100.0 * std::sin(double(i) / 17.0)), 0, true};
}

void dragFrames(benchmark::State &state, const std::function<void(Scene &)> &repaint)
{
    Scene &s = scene();
    preparePhoto(s);
    editor::Context &ctx = s.editor.context();
    editor::captionPressed(ctx, ui::PointerArgs{10, 5, 0, true});
    std::vector<double> ms;
    std::int64_t i = 0;
    const int paintsBefore = s.areaPaints.paints;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        editor::pointerMoved(ctx, pathPoint(i++));
        repaint(s);
        const std::chrono::duration<double> took = Clock::now() - start;
        state.SetIterationTime(took.count());
        ms.push_back(took.count() * 1000.0);
    }
    editor::buttonReleased(ctx, ui::PointerArgs{});
    reportPercentiles(state, ms);
    state.counters["area_paints_per_move"] =
        double(s.areaPaints.paints - paintsBefore) / double(std::max<std::int64_t>(i, 1));
    const QSize area = s.controls().pictureArea.size();
    state.SetLabel(std::to_string(area.width()) + "x" + std::to_string(area.height()));
}

// What the user sees: only the regions the caption left and entered are painted.
void BM_CaptionDragFrame(benchmark::State &state)
{
    dragFrames(state, [](Scene &) { QCoreApplication::processEvents(); });
}
BENCHMARK(BM_CaptionDragFrame)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

// The worst case: the whole window painted on every move.
void BM_CaptionDragFrameFullRepaint(benchmark::State &state)
{
    dragFrames(state, [](Scene &s) { s.window().mainWidget().repaint(); });
}
BENCHMARK(BM_CaptionDragFrameFullRepaint)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

// A meme-sized caption: 95 pt, two wrapped lines, with or without outline and shadow.
void styleBigCaption(Scene &s, bool effects)
{
    ui::TransparentLabel &caption = s.controls().caption;
    caption.setSize(95);
    caption.setGeometry(caption.x(), caption.y(), 700, 300);
    caption.setTextColour(ui::colourValue(255, 255, 255));
    caption.setText(QStringLiteral("这里显示文字,可拖动"));
    ui::CaptionEffects on;
    on.outline = effects;
    on.shadow = effects;
    caption.setEffects(on);
}

void BM_BigCaptionDragFrame(benchmark::State &state)
{
    const bool effects = state.range(0) != 0;
    styleBigCaption(scene(), effects);
    dragFrames(state, [](Scene &) { QCoreApplication::processEvents(); });
    state.SetLabel(effects ? "95 pt, outline and shadow" : "95 pt, plain");
    styleBigCaption(scene(), false);
}
BENCHMARK(BM_BigCaptionDragFrame)->Arg(0)->Arg(1)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

// What a change of text costs, plain (Arg 0) and with the effects (Arg 1), which are drawn
// again once per change and then reused.
void BM_BigCaptionRedraw(benchmark::State &state)
{
    Scene &s = scene();
    styleBigCaption(s, state.range(0) != 0);
    ui::TransparentLabel &caption = s.controls().caption;
    std::int64_t i = 0;
    for (auto _ : state) {
        caption.setText(QStringLiteral("这里显示文字,可拖动") + QString::number(i++ % 10));
        caption.repaint();
    }
    styleBigCaption(s, false);
}
BENCHMARK(BM_BigCaptionRedraw)->Arg(0)->Arg(1)->Iterations(100)->Unit(benchmark::kMillisecond);

// A drag of the picture out: what it costs before it starts (Arg 0), and with the PNG and
// its file made as a target asks for them at the drop (Arg 1).
void BM_DragOutData(benchmark::State &state)
{
    Scene &s = scene();
    preparePhoto(s);
    for (auto _ : state) {
        const std::unique_ptr<QMimeData> data = s.editor.dragOut().pictureData();
        if (state.range(0) != 0) {
            benchmark::DoNotOptimize(data->data(QStringLiteral("image/png")));
            benchmark::DoNotOptimize(data->urls());
        }
    }
    const QSize area = s.controls().pictureArea.size();
    state.SetLabel(std::to_string(area.width()) + "x" + std::to_string(area.height()));
}
BENCHMARK(BM_DragOutData)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// From the got-file event to the photo painted in the window.
void BM_DropToShown(benchmark::State &state)
{
    Scene &s = scene();
    std::vector<double> ms;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        exchange::fileDropped(s.editor.exchangeContext(), s.photo);
        finishBackgroundWork();
        s.window().mainWidget().repaint();
        const std::chrono::duration<double> took = Clock::now() - start;
        state.SetIterationTime(took.count());
        ms.push_back(took.count() * 1000.0);
    }
    reportPercentiles(state, ms);
}
BENCHMARK(BM_DropToShown)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

// One decode of the same file, for comparison: the drop decodes it twice for now.
void BM_DecodeDroppedPhoto(benchmark::State &state)
{
    QFile file(scene().photo);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(codec::decodePicture(bytes));
}
BENCHMARK(BM_DecodeDroppedPhoto)->Iterations(8)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runWidgetBenchmarks(argc, argv, [] { sceneHolder().reset(); });
}
