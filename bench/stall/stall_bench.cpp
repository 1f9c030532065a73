// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How long the interface thread goes without returning to its event loop while the editor
// works on a 24-megapixel photo: dropping it, saving it to the desktop, copying it, and
// another program pasting the copy as image/png. The probe is a 10 ms timer: the longest
// gap between two of its ticks, less 10 ms, is the longest stall ("stallMs"). "tookMs" is
// the time from the user's action to its end (the photo shown, the save button saying it
// saved, the copy button saying it copied, the other program having the PNG). The plain
// libjpeg-turbo decode of the same photo is the yardstick of the drop.
// The paste by another program needs an X server and xclip:
//   QT_QPA_PLATFORM=xcb xvfb-run -a build/bench/stall/stall_bench
#include "DropCases.h"
#include "PhotoJpeg.h"
#include "WidgetBench.h"

#include "app/Editor.h"
#include "app/EditorState.h"
#include "exchange/Context.h"
#include "ui/BackgroundJob.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListBox.h"
#include "ui/PictureBox.h"
#include "ui/Window.h"

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kProbeMs = 10;
const QSize kPhoto(6000, 4000);

// Records the longest time between two ticks of a 10 ms timer on the interface thread.
class StallProbe : public QObject {
public:
    StallProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
    }
    void start()
    {
        m_longestMs = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start(kProbeMs);
    }
    // The longest stall in milliseconds; the gap up to now counts too.
    double stop()
    {
        tick();
        m_timer.stop();
        return m_longestMs;
    }

private:
    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longestMs = std::max(m_longestMs, double(now - m_last) / 1e6 - kProbeMs);
        m_last = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    double m_longestMs = 0;
};

struct Scene {
    QTemporaryDir folder;
    QString photo;
    QByteArray photoBytes;
    ui::FontSettings font = *app::newCaptionFont();
    editor::DragState drag;
    app::Editor editor{font, drag};
    StallProbe probe;

    Scene()
    {
        photo = folder.filePath(QStringLiteral("photo24mp.jpg"));
        photoBytes = bench::photoJpeg(kPhoto.width(), kPhoto.height());
        QFile file(photo);
        file.open(QIODevice::WriteOnly);
        file.write(photoBytes);
        file.close();
        QDir(folder.path()).mkdir(QStringLiteral("desktop"));
        editor.load();
        editor.open();
        editor.exchangeContext().save.folder = [this] { return folder.filePath(QStringLiteral("desktop")); };
        QCoreApplication::processEvents();
    }

    const ui::Controls &controls() const { return editor.controls(); }
    bool photoShown() const
    {
        const ui::PictureBox &area = controls().pictureArea;
        return area.hasPicture() && area.size() == kPhoto;
    }

    void dropPhoto() { dropFile(photo); }

    void dropFile(const QString &path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QWidget &area = controls().pictureArea;
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&area, &enter);
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&area, &drop);
    }

    void showPhoto()
    {
        if (photoShown())
            return;
        dropPhoto();
        runUntil([this] { return photoShown(); });
    }

    // Another picture first, so that a drop has something to replace.
    void showAnotherTemplate() const
    {
        ui::ListBox &templates = controls().templateList;
        templates.setCurrentRow(templates.selectedIndex() == 0 ? 1 : 0);
        QCoreApplication::processEvents();
    }

    void clearDesktop() const
    {
        QDir desktop(folder.filePath(QStringLiteral("desktop")));
        for (const QString &name : desktop.entryList(QDir::Files | QDir::Hidden))
            desktop.remove(name);
    }

    static void runUntil(const std::function<bool()> &done)
    {
        while (!done())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    // Runs the action with the probe on, until it is done; prepare runs before, unmeasured.
    void measure(benchmark::State &state, const std::function<void()> &prepare, const std::function<void()> &action,
                 const std::function<bool()> &done)
    {
        double longest = 0;
        std::vector<double> took;
        for (auto _ : state) {
            prepare();
            QElapsedTimer clock;
            probe.start();
            clock.start();
            action();
            runUntil(done);
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            longest = std::max(longest, probe.stop());
            state.SetIterationTime(ms / 1000);
            took.push_back(ms);
        }
        std::sort(took.begin(), took.end());
        state.counters["stallMs"] = longest;
        state.counters["tookMs"] = took.empty() ? 0 : took[took.size() / 2];
    }
};

std::unique_ptr<Scene> &sceneHolder()
{
    static std::unique_ptr<Scene> scene;
    return scene;
}

Scene &scene()
{
    if (!sceneHolder())
        sceneHolder() = std::make_unique<Scene>();
    return *sceneHolder();
}

// The yardstick: the same photo decoded by libjpeg-turbo alone into 32-bit pixels.
void BM_PlainLibjpegTurbo(benchmark::State &state)
{
    const QByteArray &jpeg = scene().photoBytes;
    std::vector<unsigned char> pixels(size_t(kPhoto.width()) * size_t(kPhoto.height()) * 4);
    tjhandle handle = tjInitDecompress();
    for (auto _ : state) {
        tjDecompress2(handle, reinterpret_cast<const unsigned char *>(jpeg.constData()),
                      static_cast<unsigned long>(jpeg.size()), pixels.data(), kPhoto.width(), 0, kPhoto.height(),
                      TJPF_BGRX, 0);
        benchmark::DoNotOptimize(pixels.data());
    }
    tjDestroy(handle);
}
BENCHMARK(BM_PlainLibjpegTurbo)->Iterations(5)->Unit(benchmark::kMillisecond);

// From the drop to the photo in the picture area, painted.
void BM_DropPhoto(benchmark::State &state)
{
    Scene &s = scene();
    s.measure(
        state, [&s] { s.showAnotherTemplate(); }, [&s] { s.dropPhoto(); },
        [&s] {
            if (!s.photoShown())
                return false;
            s.editor.window().mainWidget().repaint();
            return true;
        });
}
BENCHMARK(BM_DropPhoto)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A click of an export button, from the click until its caption says the work is done.
void measureClick(benchmark::State &state, ui::Button &button, const QString &before, const QString &after)
{
    Scene &s = scene();
    s.showPhoto();
    s.measure(
        state,
        [&] {
            s.clearDesktop();
            button.setCaption(before);
        },
        [&] { button.click(); }, [&] { return button.caption() == after; });
    s.clearDesktop();
}

// The desktop save: the photo composed, encoded as a JPEG, written and flushed.
void BM_SaveToDesktop(benchmark::State &state)
{
    measureClick(state, scene().controls().saveButton, QStringLiteral("保存到桌面"), QStringLiteral("保存成功!!"));
}
BENCHMARK(BM_SaveToDesktop)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The copy: the photo composed and placed on the clipboard.
void BM_Copy(benchmark::State &state)
{
    measureClick(state, scene().controls().copyButton, QStringLiteral("复制图片"), QStringLiteral("复制成功!!"));
}
BENCHMARK(BM_Copy)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Another program asks for the copied photo as image/png (xclip, on X11); the editor
// serves it while its window goes on.
void BM_PastedElsewhereAsPng(benchmark::State &state)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        state.SkipWithError("needs X11: QT_QPA_PLATFORM=xcb xvfb-run -a stall_bench");
        return;
    }
    Scene &s = scene();
    s.showPhoto();
    ui::Button &button = s.controls().copyButton;
    button.setCaption(QStringLiteral("复制图片"));
    button.click();
    Scene::runUntil([&] { return button.caption() == QStringLiteral("复制成功!!"); });
    QProcess paste;
    qint64 received = 0;
    s.measure(
        state, [] {},
        [&] {
            paste.setProgram(QStringLiteral("xclip"));
            paste.setArguments({QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                                QStringLiteral("image/png"), QStringLiteral("-o")});
            paste.start();
        },
        [&] {
            if (paste.state() != QProcess::NotRunning)
                return false;
            received = paste.readAllStandardOutput().size();
            return true;
        });
    state.counters["pngMB"] = double(received) / 1e6;
}
BENCHMARK(BM_PastedElsewhereAsPng)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// A hostile or huge file dropped, from the drop until its decode has ended (shown or
// refused); "shown" tells which. Animations then play for half a second, still probed.
void dropCase(benchmark::State &state, const bench::DropCase &c)
{
    Scene &s = scene();
    QTemporaryDir dir;
    const QString path = c.make(QDir(dir.path()));
    bool shown = false;
    s.measure(
        state, [&s] { s.showAnotherTemplate(); },
        [&] {
            const auto before = s.controls().pictureArea.sharedPicture();
            s.dropFile(path);
            Scene::runUntil([] { return ui::BackgroundJob::pending() == 0; });
            shown = s.controls().pictureArea.sharedPicture() != before;
            if (c.playFrames > 0) {
                QElapsedTimer playing;
                playing.start();
                Scene::runUntil([&] { return playing.elapsed() >= 500; });
            }
        },
        [] { return true; });
    state.counters["shown"] = shown ? 1 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    static const std::vector<bench::DropCase> cases = bench::dropCases();
    for (const bench::DropCase &c : cases)
        benchmark::RegisterBenchmark(("drop/" + c.name).c_str(), dropCase, c)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return bench::runWidgetBenchmarks(argc, argv, [] { sceneHolder().reset(); });
}
