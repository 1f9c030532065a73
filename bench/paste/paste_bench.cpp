// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Ctrl+V in the wired editor while the clipboard's owner misbehaves: the longest time the
// interface thread went without returning to its event loop (the lateness of a 10 ms
// timer), the time until the paste was over and the peak memory meanwhile. "qt" is the
// paste through Qt's clipboard, which waits on the interface thread (what the editor did
// before); "worker" is the editor's own paste. Run under an X server, e.g.
//   xvfb-run -a -s "-screen 0 1024x768x24" build/bench/paste/paste_bench
// The qt rows take minutes (Qt waits 5 s for each of its requests); add
// --benchmark_filter=worker for the editor's own alone.
#include "app/Editor.h"
#include "app/EditorState.h"
#include "editor/DragState.h"
#include "exchange/Context.h"
#include "exchange/PictureIn.h"
#include "ui/FontSettings.h"
#include "ui/Platform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

struct Owner {
    const char *name;
    QStringList arguments;
};

const Owner kOwners[] = {
    {"never_answers", {QStringLiteral("silent")}},
    {"lists_9_pictures_never_sends",
     {QStringLiteral("list"), QStringLiteral("image/png"), QStringLiteral("image/bmp"), QStringLiteral("image/x-bmp"),
      QStringLiteral("image/webp"), QStringLiteral("image/gif"), QStringLiteral("image/jpeg"),
      QStringLiteral("image/x-icon"), QStringLiteral("image/x-pcx"), QStringLiteral("image/vnd.microsoft.icon")}},
    {"endless_incremental", {QStringLiteral("endless"), QStringLiteral("image/png"), QStringLiteral("1")}},
};

// The process's peak resident memory in MiB; resetPeak starts counting afresh.
double peakMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void pasteAgainst(benchmark::State &state, const Owner &owner, bool throughQt)
{
    ui::FontSettings captionFont = *app::newCaptionFont();
    editor::DragState drag;
    app::Editor editor(captionFont, drag);
    if (!editor.load()) {
        state.SkipWithError("the editor does not load");
        return;
    }
    editor.open();
    exchange::Context &ctx = editor.exchangeContext();
    const exchange::ClipboardReader reader =
        throughQt ? exchange::ClipboardReader(exchange::readSystemClipboard) : ctx.readClipboard;
    bool over = false;
    ctx.readClipboard = [&reader, &over](const QStringList &formats, const exchange::ClipboardDone &done) {
        reader(formats, [done, &over](const QMimeData *data) {
            done(data);
            over = true;
        });
    };

    for (auto _ : state) {
        QProcess helper;
        helper.start(QStringLiteral(ZANVO_CLIPBOARD_OWNER), owner.arguments);
        if (!helper.waitForReadyRead(10000)) {
            state.SkipWithError("the clipboard owner did not start");
            return;
        }
        over = false;
        QElapsedTimer sinceTick;
        qint64 longestStall = 0;
        QTimer probe;
        probe.setInterval(10);
        QObject::connect(&probe, &QTimer::timeout, [&sinceTick, &longestStall] {
            longestStall = std::max(longestStall, sinceTick.restart() - 10);
        });
        QApplication::processEvents();
        resetPeak();
        const double peakBefore = peakMiB();
        QElapsedTimer paste;
        paste.start();
        sinceTick.start();
        probe.start();
        QTimer::singleShot(0, [&ctx] { exchange::pastePicture(ctx); });
        while (!over)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        const qint64 pasteMs = paste.elapsed();
        // A paste that held the thread to its end left the probe no tick to notice it with.
        longestStall = std::max(longestStall, sinceTick.elapsed() - 10);
        probe.stop();
        state.counters["stall_ms"] = static_cast<double>(longestStall);
        state.counters["paste_ms"] = static_cast<double>(pasteMs);
        state.counters["peak_growth_MiB"] = peakMiB() - peakBefore;
        helper.kill();
        helper.waitForFinished();
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    ui::preparePlatform();
    for (const Owner &owner : kOwners) {
        for (const bool throughQt : {true, false}) {
            const std::string name = std::string("paste/") + owner.name + (throughQt ? "/qt" : "/worker");
            benchmark::RegisterBenchmark(
                name.c_str(), [&owner, throughQt](benchmark::State &state) { pasteAgainst(state, owner, throughQt); })
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
