// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Animated GIF and WebP out of the same frames, side by side in one run: Zanvo's encoders
// against ffmpeg's two-pass palettegen/paletteuse and ImageMagick's -layers Optimize for GIF,
// and against img2webp at the same settings for WebP. Counters: file size and mean SSIM
// against the source frames (ffmpeg's ssim filter). Wall time is the benchmark's own.
// A last entry encodes 500 frames made one at a time and reports the peak memory it took.
#include "Clips.h"

#include "codec/Animation.h"
#include "codec/GifEncoder.h"
#include "codec/WebPAnimationEncoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>

namespace {

// Hands out the frames of a prepared clip in order, each with the clip's one delay. It holds the
// clip by reference, so the clip must outlive it.
class ClipSource : public codec::FrameSource {
public:
    explicit ClipSource(const bench::Clip &clip) : m_clip(clip) {}
    QSize size() const override { return m_clip.frames.front().size(); }
    int frameCount() const override { return int(m_clip.frames.size()); }
    codec::LoopCount loopCount() const override { return {}; }
    std::optional<codec::AnimationFrame> next() override
    {
        if (m_next >= m_clip.frames.size())
            return std::nullopt;
        return codec::AnimationFrame{m_clip.frames[m_next++], m_clip.delayMs};
    }
    // Rewinding always succeeds, because the frames stay in memory.
    bool rewind() override
    {
        m_next = 0;
        return true;
    }

private:
    const bench::Clip &m_clip;
    size_t m_next = 0;
};

// A clip with its frames on disk in the forms the other programs read.
struct Prepared {
    bench::Clip clip;
    // Frames are written row by row with no padding, width × 3 bytes a row, which is the layout
    // ffmpeg's rawvideo rgb24 expects.
    QString raw;       // all frames as rgb24, one after the other
    QStringList pngs;  // one PNG per frame, for img2webp
    QString size;      // "480x360"
    QString framerate; // frames a second
    // The delay in hundredths of a second for ImageMagick's -delay; integer division drops any
    // remainder, so 45 ms gives "4".
    QString centiseconds;
};

// A single temporary folder for the whole run, removed when the static is destroyed at exit.
QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// The work is memoised per clip name, so each clip's files are written on the first call only. Any
// name other than "pan" yields the cartoon clip. The map holds unique_ptr, so references handed
// out stay valid as entries are added.
const Prepared &prepared(const std::string &name)
{
    static std::map<std::string, std::unique_ptr<Prepared>> clips;
    auto &slot = clips[name];
    if (slot)
        return *slot;
    slot = std::make_unique<Prepared>();
    Prepared &p = *slot;
    p.clip = name == "pan" ? bench::photoPan() : bench::cartoon();
    const QSize size = p.clip.frames.front().size();
    p.size = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    // A 40 ms delay gives "25"; a delay that does not divide 1000 gives a fraction, such as
    // "30.303" for 33 ms.
    p.framerate = QString::number(1000.0 / p.clip.delayMs);
    p.centiseconds = QString::number(p.clip.delayMs / 10);
    const QString base = workDir().filePath(QString::fromStdString(name));
    p.raw = base + QStringLiteral(".rgb");
    QFile raw(p.raw);
    raw.open(QIODevice::WriteOnly);
    for (size_t i = 0; i < p.clip.frames.size(); ++i) {
        const QImage rgb = p.clip.frames[i].convertToFormat(QImage::Format_RGB888);
        for (int y = 0; y < rgb.height(); ++y)
            raw.write(reinterpret_cast<const char *>(rgb.constScanLine(y)), qint64(rgb.width()) * 3);
        // Frame numbers are zero-padded to three digits, for example "pan-007.png", so that the
        // files sort in frame order.
        const QString png = base + QStringLiteral("-%1.png").arg(i, 3, 10, QLatin1Char('0'));
        p.clip.frames[i].save(png);
        p.pngs << png;
    }
    return p;
}

// Waits without a time limit. The result is false if the process could not start, crashed, or
// exited with a non-zero code. Standard error is read only when a buffer is given.
bool run(const QString &program, const QStringList &arguments, QByteArray *errors = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(-1))
        return false;
    if (errors)
        *errors = process.readAllStandardError();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The frames of a file, decoded by Qt, as rgb24 one after the other.
bool decodeToRaw(const QString &file, const QString &raw)
{
    // The frame count only decides success; a file Qt cannot read gives zero frames and so false.
    QImageReader reader(file);
    QFile out(raw);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QImage frame;
    int frames = 0;
    while (reader.read(&frame)) {
        const QImage rgb = frame.convertToFormat(QImage::Format_RGB888);
        for (int y = 0; y < rgb.height(); ++y)
            out.write(reinterpret_cast<const char *>(rgb.constScanLine(y)), qint64(rgb.width()) * 3);
        ++frames;
    }
    return frames > 0;
}

// Mean SSIM of a written animation against the source frames; GIF decoded by ffmpeg itself,
// animated WebP (which ffmpeg cannot read) by Qt.
double meanSsim(const Prepared &p, const QString &file)
{
    // The decoded file is removed first, so that output from an earlier call cannot be measured.
    const QString decoded = workDir().filePath(QStringLiteral("decoded.rgb"));
    QFile::remove(decoded);
    const bool gif = file.endsWith(QStringLiteral(".gif"));
    const bool ok = gif ? run(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-i", file, "-vsync", "passthrough",
                                                         "-pix_fmt", "rgb24", "-f", "rawvideo", decoded})
                        : decodeToRaw(file, decoded);
    if (!ok)
        return -1;
    QByteArray log;
    // The ssim filter compares the decoded frames, the first input, with the source frames, the
    // second input, and writes its summary to standard error at info level. Because of that, the
    // exit status is ignored and the log is parsed instead.
    run(QStringLiteral("ffmpeg"),
        {"-v",         "info",      "-f",    "rawvideo", "-pix_fmt", "rgb24",    "-s",    p.size, "-framerate",
         p.framerate,  "-i",        decoded, "-f",       "rawvideo", "-pix_fmt", "rgb24", "-s",   p.size,
         "-framerate", p.framerate, "-i",    p.raw,      "-lavfi",   "ssim",     "-f",    "null", "-"},
        &log);
    // The "All:" figure is the mean over all channels and frames; -1 in the counter marks a
    // failure to decode or measure.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("All:([0-9.]+)")).match(QString(log));
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

void report(benchmark::State &state, const Prepared &p, const QString &file)
{
    state.counters["bytes"] = double(QFileInfo(file).size());
    state.counters["ssim"] = meanSsim(p, file);
}

QString output(const std::string &clip, const char *tool, const char *extension)
{
    return workDir().filePath(QStringLiteral("%1-%2.%3").arg(QString::fromStdString(clip), tool, extension));
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(data);
}

// Only the encoding is timed; the file is written and measured after the loop, from the last
// iteration's output.
void zanvoGif(benchmark::State &state, const std::string &clip)
{
    const Prepared &p = prepared(clip);
    QByteArray data;
    for (auto _ : state) {
        ClipSource source(p.clip);
        data = codec::encodeGif(source).data;
        if (data.isEmpty())
            state.SkipWithError("encode failed");
    }
    const QString file = output(clip, "zanvo", "gif");
    writeFile(file, data);
    report(state, p, file);
}

// Two processes run per iteration, and both count toward the time: the first derives one palette
// from all frames, and the second maps the frames to that palette.
void ffmpegGif(benchmark::State &state, const std::string &clip)
{
    const Prepared &p = prepared(clip);
    const QString palette = workDir().filePath(QStringLiteral("palette.png"));
    const QString file = output(clip, "ffmpeg", "gif");
    const QStringList input{"-v", "error", "-y",         "-f",        "rawvideo", "-pix_fmt", "rgb24",
                            "-s", p.size,  "-framerate", p.framerate, "-i",       p.raw};
    for (auto _ : state) {
        if (!run(QStringLiteral("ffmpeg"), input + QStringList{"-vf", "palettegen", palette})
            || !run(QStringLiteral("ffmpeg"), input + QStringList{"-i", palette, "-lavfi", "paletteuse", file}))
            state.SkipWithError("ffmpeg failed");
    }
    report(state, p, file);
}

void imageMagickGif(benchmark::State &state, const std::string &clip)
{
    const Prepared &p = prepared(clip);
    const QString file = output(clip, "imagemagick", "gif");
    for (auto _ : state) {
        // The raw file carries no header, so its size and depth are given first, and -delay comes
        // before the input so that it applies to every frame read.
        if (!run(QStringLiteral("convert"), {"-size", p.size, "-depth", "8", "-delay", p.centiseconds, "rgb:" + p.raw,
                                             "-layers", "Optimize", file}))
            state.SkipWithError("convert failed");
    }
    report(state, p, file);
}

void zanvoWebP(benchmark::State &state, const std::string &clip, codec::WebPAnimationOptions::Compression compression)
{
    const Prepared &p = prepared(clip);
    QByteArray data;
    for (auto _ : state) {
        ClipSource source(p.clip);
        data = codec::encodeWebPAnimation(source, {}, codec::WebPAnimationOptions{compression}).data;
        if (data.isEmpty())
            state.SkipWithError("encode failed");
    }
    const QString file = output(clip, "zanvo", "webp");
    writeFile(file, data);
    report(state, p, file);
}

// The lossy quality is taken from the default WebPAnimationOptions, so that img2webp runs at the
// quality Zanvo uses by default; "-loop 0" loops the animation without end.
void img2webp(benchmark::State &state, const std::string &clip, bool lossless)
{
    const float quality = codec::WebPAnimationOptions{}.quality;
    const Prepared &p = prepared(clip);
    const QString file = output(clip, lossless ? "img2webp-lossless" : "img2webp-lossy", "webp");
    QStringList arguments{"-loop", "0", "-d", QString::number(p.clip.delayMs)};
    arguments << (lossless ? QStringList{"-lossless"} : QStringList{"-lossy", "-q", QString::number(quality)});
    arguments << p.pngs << "-o" << file;
    for (auto _ : state) {
        if (!run(QStringLiteral("img2webp"), arguments))
            state.SkipWithError("img2webp failed");
    }
    report(state, p, file);
}

// Frames made as they are asked for, so that only the encoder holds any.
class GeneratedSource : public codec::FrameSource {
public:
    // The scene is twice the frame size so that every crop fits. For 320×240, step runs 0 to 319
    // and the crop's corner runs from (0,0) to (319,159), so its far edge reaches at most
    // (639,399) inside a 640×480 scene.
    GeneratedSource(int frames, QSize size) : m_frames(frames), m_scene(bench::photoLikePicture(size * 2)), m_size(size)
    {
    }
    QSize size() const override { return m_size; }
    int frameCount() const override { return m_frames; }
    codec::LoopCount loopCount() const override { return {}; }
    std::optional<codec::AnimationFrame> next() override
    {
        if (m_next >= m_frames)
            return std::nullopt;
        // The view pans diagonally and wraps after width frames; with a width of 320, frame 330
        // uses step 10.
        const int step = m_next++ % m_size.width();
        return codec::AnimationFrame{m_scene.copy(QRect(QPoint(step, step / 2), m_size)), 40};
    }
    bool rewind() override
    {
        m_next = 0;
        return true;
    }

private:
    int m_frames;
    QImage m_scene;
    QSize m_size;
    int m_next = 0;
};

// Live heap bytes of the whole process, and their peak, counted at malloc and free: the
// resident size would also count what the allocator keeps after a free.
std::atomic<qint64> liveBytes{0};
std::atomic<qint64> peakBytes{0};

// Counts the usable size, which can exceed the size asked for; uncounted subtracts the same
// measure, so the total balances. The compare-exchange loop raises the peak only while this total
// is higher, reloading the peak whenever another thread changed it first.
void counted(void *block)
{
    if (!block)
        return;
    const auto size = qint64(malloc_usable_size(block));
    const qint64 live = liveBytes.fetch_add(size) + size;
    qint64 peak = peakBytes.load();
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
    }
}

void uncounted(void *block)
{
    if (block)
        liveBytes.fetch_sub(qint64(malloc_usable_size(block)));
}

// 500 frames of 320 × 240: the peak memory above what the process held before, against the
// size of one frame and of the output.
void memoryOf500Frames(benchmark::State &state, bool gif)
{
    const QSize size(320, 240);
    for (auto _ : state) {
        GeneratedSource source(500, size);
        // The peak is reset to the live total before encoding, so the difference measures only the
        // growth during this encode.
        const qint64 before = liveBytes.load();
        peakBytes.store(before);
        const codec::EncodedAnimation out = gif ? codec::encodeGif(source) : codec::encodeWebPAnimation(source);
        state.counters["peak_growth_MB"] = double(peakBytes.load() - before) / (1024.0 * 1024.0);
        state.counters["output_MB"] = double(out.data.size()) / (1024.0 * 1024.0);
        // The size of one RGBA frame for comparison: 320 × 240 × 4 = 307200 bytes, about 0.29 MB.
        state.counters["frame_MB"] = double(size.width()) * size.height() * 4 / (1024.0 * 1024.0);
    }
}

void registerAll()
{
    // Eight entries are made for each clip. Real time is used because the external tools spend
    // their time in other processes, outside this process's CPU clock.
    for (const std::string clip : {"pan", "cartoon"}) {
        const auto add = [&](const std::string &name, auto function) {
            benchmark::RegisterBenchmark(name.c_str(), function)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(3);
        };
        add("gif/" + clip + "/zanvo", [clip](benchmark::State &s) { zanvoGif(s, clip); });
        add("gif/" + clip + "/ffmpeg_palettegen_paletteuse", [clip](benchmark::State &s) { ffmpegGif(s, clip); });
        add("gif/" + clip + "/imagemagick_layers_optimize", [clip](benchmark::State &s) { imageMagickGif(s, clip); });
        using Compression = codec::WebPAnimationOptions::Compression;
        add("webp/" + clip + "/zanvo_lossless",
            [clip](benchmark::State &s) { zanvoWebP(s, clip, Compression::Lossless); });
        add("webp/" + clip + "/img2webp_lossless", [clip](benchmark::State &s) { img2webp(s, clip, true); });
        add("webp/" + clip + "/zanvo_lossy_q95",
            [clip](benchmark::State &s) { zanvoWebP(s, clip, Compression::Lossy); });
        add("webp/" + clip + "/img2webp_lossy_q95", [clip](benchmark::State &s) { img2webp(s, clip, false); });
        add("webp/" + clip + "/zanvo_by_content",
            [clip](benchmark::State &s) { zanvoWebP(s, clip, Compression::ByContent); });
    }
    benchmark::RegisterBenchmark("memory/500_frames/gif", [](benchmark::State &s) { memoryOf500Frames(s, true); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark("memory/500_frames/webp_lossy",
                                 [](benchmark::State &s) { memoryOf500Frames(s, false); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
}

} // namespace

extern "C" {
// The C library's own entry points, so that the replacements below reach the real allocator
// without calling themselves.
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void *__libc_memalign(size_t, size_t);
void __libc_free(void *);

// The process's allocations pass through here so that the memory benchmark can count them.
void *malloc(size_t size)
{
    void *block = __libc_malloc(size);
    counted(block);
    return block;
}
void *calloc(size_t count, size_t size)
{
    void *block = __libc_calloc(count, size);
    counted(block);
    return block;
}
// The old block is uncounted first. On success the new block is counted. If the call fails with a
// non-zero size, the old block is still live and is counted again. If size is zero and no block is
// returned, nothing is counted.
void *realloc(void *old, size_t size)
{
    uncounted(old);
    void *block = __libc_realloc(old, size);
    counted(block ? block : (size == 0 ? nullptr : old));
    return block;
}
// A null result is reported as ENOMEM, and the counter ignores the null block.
int posix_memalign(void **out, size_t alignment, size_t size)
{
    *out = __libc_memalign(alignment, size);
    counted(*out);
    return *out ? 0 : ENOMEM;
}
void *aligned_alloc(size_t alignment, size_t size)
{
    void *block = __libc_memalign(alignment, size);
    counted(block);
    return block;
}
void free(void *block)
{
    uncounted(block);
    __libc_free(block);
}
}

int main(int argc, char **argv)
{
    // This must be set before QGuiApplication is built, so that the benchmark runs with no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // This runs after Qt's constructor has taken its own options, so the benchmark library parses
    // only what is left.
    benchmark::Initialize(&argc, argv);
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
