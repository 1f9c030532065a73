// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a drop of a hostile or very large file costs: the time from the drop's path to the
// picture area answering (the file read, decoded and handed to the picture area, or
// refused), the CPU time it took, and the process's peak memory. Peak memory only grows,
// so run one case per process: drop_bench --benchmark_filter=drop/<case>/ (the "peakMB"
// counter). Animations are also played through their frames, as the picture area would:
// the time then includes the playing; "dropMs" and "cpuMs" are the drop alone, and
// "playCpuMs" is the CPU time of one frame played, on average.
#include "DropCases.h"
#include "PhotoJpeg.h"

#include "codec/PictureDecoder.h"
#include "ui/PictureBox.h"
#ifndef ZANVO_DROP_BASELINE
#include "exchange/PictureFile.h"
#else
#include <QFile>
#include <QFileInfo>
#endif

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// The drop's own path: read the file, decode it, give it to the picture area.
bool dropInto(ui::PictureBox &area, const QString &path)
{
#ifndef ZANVO_DROP_BASELINE
    std::optional<QByteArray> bytes = exchange::readPictureFile(path);
    if (!bytes)
        return false;
    std::optional<codec::DecodedPicture> picture = codec::decodeForDisplay(*bytes);
#else
    // The import as it was: the whole file first, under a cap from the old limits.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > 4LL * 512 * 1000 * 1000 + (1 << 20))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    std::optional<codec::DecodedPicture> picture = codec::decodePicture(bytes);
#endif
    if (!picture)
        return false;
    area.setDecodedPicture(std::move(picture));
    return true;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

double cpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void drop(benchmark::State &state, const bench::DropCase &c)
{
    QTemporaryDir dir;
    const QString path = c.make(QDir(dir.path()));
    bool shown = false;
    double dropMs = 0;
    double cpuMs = 0;
    double playCpuMs = 0;
    for (auto _ : state) {
        ui::PictureBox area(nullptr);
        QElapsedTimer clock;
        clock.start();
        const double cpuBefore = cpuMilliseconds();
        shown = dropInto(area, path);
        dropMs = double(clock.nsecsElapsed()) / 1e6;
        cpuMs = cpuMilliseconds() - cpuBefore;
        const double playBefore = cpuMilliseconds();
        int played = 0;
        for (; played + 1 < c.playFrames && area.hasPicture(); ++played)
            area.advanceFrame();
        playCpuMs = played > 0 ? (cpuMilliseconds() - playBefore) / played : 0;
    }
    // The time until the first frame shows, without the playing of an animation.
    state.counters["dropMs"] = dropMs;
    state.counters["cpuMs"] = cpuMs;
    if (c.playFrames > 0)
        state.counters["playCpuMs"] = playCpuMs;
    state.counters["shown"] = shown ? 1 : 0;
    state.counters["fileKB"] = double(QFileInfo(path).size()) / 1024.0;
    state.counters["peakMB"] = peakMegabytes();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    codec::prepareImageReaders(); // as the editor does at start-up
    benchmark::Initialize(&argc, argv);
    static const std::vector<bench::DropCase> cases = bench::dropCases();
    for (const bench::DropCase &c : cases)
        benchmark::RegisterBenchmark(("drop/" + c.name).c_str(), drop, c)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
