// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Time from process start to the main window being mapped on the X server, and the peak
// resident memory once it is up: the editor's, and beside it the same for a Fusion dialog
// of the window's size with the same faces (startup_reference), the floor to compare with.
// Run under an X server, e.g.
//   xvfb-run -a -s "-screen 0 1024x768x24" build/bench/startup/startup_bench
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

bool isWindowNamed(Display *display, Window window, const std::string &title)
{
    char *name = nullptr;
    bool found = false;
    if (XFetchName(display, window, &name) && name) {
        found = name == title;
        XFree(name);
    }
    return found;
}

long peakResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

struct Start {
    double milliseconds = 0;
    long peakKiB = 0;
    bool ok = false;
};

// Starts the program, waits for its window to be mapped, reads its peak memory and ends it.
Start startOnce(Display *display, const char *program, const std::string &title)
{
    XSync(display, True);
    std::string binary = program;
    char *argv[] = {binary.data(), nullptr};
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, binary.c_str(), nullptr, nullptr, argv, environ) != 0)
        return {};
    bool shown = false;
    while (!shown) {
        XEvent event;
        XNextEvent(display, &event);
        shown = event.type == MapNotify && isWindowNamed(display, event.xmap.window, title);
    }
    Start result;
    result.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    usleep(200 * 1000); // let the first paint happen before reading the peak
    result.peakKiB = peakResidentKiB(pid);
    result.ok = true;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return result;
}

double median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Each iteration starts the reference and then the editor, so both see the same machine load.
void BM_StartToWindowShown(benchmark::State &state)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        state.SkipWithError("no X display");
        return;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("XDG_RUNTIME_DIR", "/tmp", 0);
    // ZANVO_STARTUP_BINARY measures another build of the editor, an older one for instance.
    const char *other = std::getenv("ZANVO_STARTUP_BINARY");
    const char *editorBinary = other && *other ? other : ZANVO_BINARY;
    long editorPeak = 0;
    long referencePeak = 0;
    std::vector<double> editorTimes;
    std::vector<double> referenceTimes;
    for (auto _ : state) {
        const Start reference = startOnce(display, ZANVO_REFERENCE, "ZanvoV4 reference");
        const Start editor = startOnce(display, editorBinary, "ZanvoV4");
        if (!reference.ok || !editor.ok) {
            state.SkipWithError("cannot start a program");
            break;
        }
        state.SetIterationTime(editor.milliseconds / 1000.0);
        editorTimes.push_back(editor.milliseconds);
        referenceTimes.push_back(reference.milliseconds);
        editorPeak = std::max(editorPeak, editor.peakKiB);
        referencePeak = std::max(referencePeak, reference.peakKiB);
    }
    const double editorMedian = median(editorTimes);
    const double referenceMedian = median(referenceTimes);
    state.counters["median_ms"] = editorMedian;
    state.counters["reference_median_ms"] = referenceMedian;
    state.counters["time_ratio"] = referenceMedian > 0 ? editorMedian / referenceMedian : 0;
    state.counters["peak_rss_MiB"] = double(editorPeak) / 1024.0;
    state.counters["reference_peak_rss_MiB"] = double(referencePeak) / 1024.0;
    state.counters["peak_ratio"] = referencePeak > 0 ? double(editorPeak) / double(referencePeak) : 0;
    XCloseDisplay(display);
}

} // namespace

BENCHMARK(BM_StartToWindowShown)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
