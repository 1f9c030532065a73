// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a drop of a hostile or very large file costs: the time from the drop's path to the
// picture area answering (the file read, decoded and handed to the picture area, or
// refused), the CPU time it took, and the process's peak memory. Peak memory only grows,
// so run one case per process: drop_bench --benchmark_filter=drop/<case>/ (the "peakMB"
// counter). Animations are also played through their frames, as the picture area would:
// the time then includes the playing; "dropMs" and "cpuMs" are the drop alone, and
// "playCpuMs" is the CPU time of one frame played, on average.
#include "HostileFiles.h"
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

struct DropCase {
    std::string name;
    std::function<QString(const QDir &)> make; // writes the file, returns its path
    int playFrames = 0;
};

QString written(const QDir &dir, const char *name, const QByteArray &bytes)
{
    QFile file(dir.filePath(QString::fromLatin1(name)));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

// The 200-megapixel photo takes a while to make: it is kept between runs.
QString cachedPhoto(int width, int height)
{
    const QString path = QDir::temp().filePath(QStringLiteral("zanvo-drop-bench-%1x%2.jpg").arg(width).arg(height));
    if (!QFile::exists(path)) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bench::photoJpeg(width, height));
    }
    return path;
}

std::vector<DropCase> dropCases()
{
    const QSize huge(22000, 22000);
    return {
        {"jpeg-header-exif6",
         [=](const QDir &d) { return written(d, "a.jpg", hostile::jpegHeaderOnly(huge, false, 6)); }},
        {"progressive-header", [=](const QDir &d) { return written(d, "b.jpg", hostile::jpegHeaderOnly(huge, true)); }},
        {"jpeg-header-16k-exif6",
         [](const QDir &d) {
             return written(d, "c.jpg", hostile::jpegHeaderOnly({16000, 16000}, false, 6));
         }},
        {"pcx-header", [=](const QDir &d) { return written(d, "d.pcx", hostile::pcxHeaderOnly(huge)); }},
        {"pcx-header-16k",
         [](const QDir &d) {
             return written(d, "e.pcx", hostile::pcxHeaderOnly({16000, 16000}));
         }},
        {"grey-png-20000",
         [](const QDir &d) {
             return written(d, "f.png", hostile::greyPng({20000, 20000}));
         }},
        {"grey-png-16000",
         [](const QDir &d) {
             return written(d, "g.png", hostile::greyPng({16000, 16000}));
         }},
        {"webp-canvas-16383",
         [](const QDir &d) {
             return written(d, "h.webp", hostile::webpAnimation({16383, 16383}, 2, {1, 1}));
         }},
        {"webp-5000-frames",
         [](const QDir &d) {
             return written(d, "i.webp", hostile::webpAnimation({300, 300}, 5000, {300, 300}));
         },
         5000},
        {"gif-5000-frames",
         [](const QDir &d) {
             return written(d, "j.gif", hostile::gifAnimation({200, 200}, 5000));
         },
         5000},
        {"video-1.9GB",
         [](const QDir &d) {
             QFile file(d.filePath(QStringLiteral("k.mkv")));
             file.open(QIODevice::WriteOnly);
             file.resize(qint64(1900) * 1000 * 1000); // sparse: no disk taken
             return file.fileName();
         }},
        {"proc-pagemap", [](const QDir &) { return QStringLiteral("/proc/self/pagemap"); }},
        // Valid files that cost far more than their size to decode.
        {"progressive-495-scans-16384",
         [](const QDir &d) {
             return written(d, "l.jpg", hostile::progressiveJpeg({16384, 16384}, 3, 495));
         }},
        {"webp-canvas-16383-tiny-frames",
         [](const QDir &d) {
             return written(d, "m.webp", hostile::webpAnimation({16383, 16383}, 500, {1, 1}));
         },
         20},
        {"gif-screen-12000-tiny-frames",
         [](const QDir &d) {
             return written(d, "n.gif", hostile::gifAnimation({12000, 12000}, 1000));
         },
         20},
        // Tiny frames on canvases small enough to be shown: playing them should cost little.
        {"gif-megapixel-tiny-frames",
         [](const QDir &d) {
             return written(d, "t.gif", hostile::gifAnimation({1000, 1000}, 1000));
         },
         200},
        {"webp-megapixel-moving-frames",
         [](const QDir &d) {
             return written(d, "u.webp", hostile::webpAnimation({1000, 1000}, 500, {8, 8}, true));
         },
         200},
        {"webp-lossless-one-colour-16383",
         [](const QDir &d) {
             return written(d, "o.webp", hostile::webpLosslessOneColour({16383, 16383}, 17000));
         }},
        {"png-16-bit-rgba-16384x16383",
         [](const QDir &d) {
             return written(d, "p.png", hostile::zeroPng({16384, 16383}, 16, 6, false));
         }},
        {"png-interlaced-grey-16384",
         [](const QDir &d) {
             return written(d, "q.png", hostile::zeroPng({16384, 16384}, 8, 0, true));
         }},
        {"bmp-rle8-top-down-16384",
         [](const QDir &d) {
             return written(d, "r.bmp", hostile::bmpRleEndOnly({16384, 16384}, true, 10000));
         }},
        {"jpeg-arithmetic-16384",
         [](const QDir &d) {
             return written(d, "s.jpg", hostile::arithmeticJpeg({16384, 16384}, 20000));
         }},
        {"photo-24mp", [](const QDir &) { return cachedPhoto(6000, 4000); }},
        {"photo-200mp", [](const QDir &) { return cachedPhoto(16320, 12240); }},
    };
}

void drop(benchmark::State &state, const DropCase &c)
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
    static const std::vector<DropCase> cases = dropCases();
    for (const DropCase &c : cases)
        benchmark::RegisterBenchmark(("drop/" + c.name).c_str(), drop, c)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
