// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "codec/GifEncoder.h"

#include <QRect>

#include <gif_lib.h>
#include <libimagequant.h>
#ifdef _OPENMP
#include <omp.h>
#endif

#include <algorithm>
#include <array>
#include <cstring>
#include <future>
#include <memory>
#include <new>
#include <vector>

namespace codec {
namespace {

struct LiqAttrFree {
    void operator()(liq_attr *attr) const { liq_attr_destroy(attr); }
};
struct LiqImageFree {
    void operator()(liq_image *image) const { liq_image_destroy(image); }
};
struct LiqResultFree {
    void operator()(liq_result *result) const { liq_result_destroy(result); }
};
struct LiqHistogramFree {
    void operator()(liq_histogram *histogram) const { liq_histogram_destroy(histogram); }
};
using LiqAttr = std::unique_ptr<liq_attr, LiqAttrFree>;
using LiqImage = std::unique_ptr<liq_image, LiqImageFree>;
using LiqResult = std::unique_ptr<liq_result, LiqResultFree>;
using LiqHistogram = std::unique_ptr<liq_histogram, LiqHistogramFree>;

constexpr liq_color kClear{0, 0, 0, 0};
// Frames are mapped in this many horizontal bands at once, one per core of a small machine.
constexpr int kBands = 2;
// Below this many pixels a second band costs more in setting up than it saves.
constexpr qint64 kBandedFrom = 64 * 1024;

// libimagequant spreads some steps over OpenMP threads of its own; the encoder already keeps
// the cores busy with a thread per band, and those threads would only compete and spin.
void oneThreadPerTask()
{
#ifdef _OPENMP
    omp_set_num_threads(1);
#endif
}

// The same for the calling thread while it encodes, put back as it was afterwards.
class OneThreadWhileEncoding {
public:
#ifdef _OPENMP
    OneThreadWhileEncoding() : m_threads(omp_get_max_threads())
    {
        omp_set_num_threads(1);
    }
    ~OneThreadWhileEncoding()
    {
        omp_set_num_threads(m_threads);
    }

private:
    int m_threads;
#endif
};

EncodeError fromLiq(liq_error error)
{
    switch (error) {
    case LIQ_OK: return EncodeError::None;
    case LIQ_ABORTED: return EncodeError::Cancelled;
    case LIQ_OUT_OF_MEMORY: return EncodeError::OutOfMemory;
    default: return EncodeError::Failed;
    }
}

int progressCallback(float, void *user)
{
    return static_cast<const EncodeHooks *>(user)->shouldStop() ? 0 : 1;
}

// A palette as GIF stores it, with what the mapping needs to read indices back as colours.
struct Palette {
    std::vector<GifColorType> colours;
    std::array<quint32, 256> rgba{}; // in the byte order of Format_RGBA8888
    // libimagequant may hold the transparent colour more than once; GIF names one index.
    std::array<GifByteType, 256> canonical{};
    int transparent = -1;

    static Palette from(const liq_palette &palette)
    {
        Palette p;
        p.colours.resize(palette.count);
        for (unsigned i = 0; i < palette.count; ++i) {
            const liq_color c = palette.entries[i];
            p.colours[i] = GifColorType{c.r, c.g, c.b};
            p.rgba[i] = quint32(c.r) | quint32(c.g) << 8 | quint32(c.b) << 16 | 0xff000000u;
            p.canonical[i] = GifByteType(i);
            if (c.a == 0) {
                if (p.transparent < 0)
                    p.transparent = int(i);
                p.canonical[i] = GifByteType(p.transparent);
            }
        }
        return p;
    }
};

// A palette ready to map frames with: one libimagequant result per band, since a result
// keeps the state of the mapping it does and so serves one thread at a time.
struct Mapping {
    Palette palette;
    std::vector<LiqResult> results;
};

// A result that maps to exactly this palette, in this order: every colour fixed.
LiqResult replicate(const liq_palette &palette, float dithering)
{
    LiqAttr attr(liq_attr_create());
    if (!attr || liq_set_max_colors(attr.get(), int(palette.count)) != LIQ_OK)
        return nullptr;
    LiqHistogram histogram(liq_histogram_create(attr.get()));
    if (!histogram)
        return nullptr;
    std::vector<liq_histogram_entry> entries(palette.count);
    for (unsigned i = 0; i < palette.count; ++i) {
        liq_histogram_add_fixed_color(histogram.get(), palette.entries[i], 0);
        entries[i] = liq_histogram_entry{palette.entries[i], 1};
    }
    if (liq_histogram_add_colors(histogram.get(), attr.get(), entries.data(), int(entries.size()), 0) != LIQ_OK)
        return nullptr;
    liq_result *raw = nullptr;
    if (liq_histogram_quantize(histogram.get(), attr.get(), &raw) != LIQ_OK)
        return nullptr;
    LiqResult result(raw);
    const liq_palette *copy = liq_get_palette(result.get());
    if (copy->count != palette.count
        || std::memcmp(copy->entries, palette.entries, sizeof(liq_color) * palette.count) != 0)
        return nullptr;
    liq_set_dithering_level(result.get(), dithering);
    return result;
}

std::optional<Mapping> mappingFor(LiqResult result, float dithering)
{
    liq_set_dithering_level(result.get(), dithering);
    const liq_palette *palette = liq_get_palette(result.get());
    Mapping mapping;
    mapping.palette = Palette::from(*palette);
    const liq_palette copy = *palette;
    mapping.results.push_back(std::move(result));
    for (int band = 1; band < kBands; ++band) {
        LiqResult replica = replicate(copy, dithering);
        if (!replica)
            break; // the frames are then mapped in one band
        mapping.results.push_back(std::move(replica));
    }
    return mapping;
}

// The pixels in the byte order libimagequant reads (R, G, B, A).
QImage toOpaqueRgba(const QImage &image)
{
    const QImage opaque = opaqueFrame(image);
    return opaque.isNull() ? QImage() : opaque.convertToFormat(QImage::Format_RGBA8888);
}

// The smallest rectangle holding every pixel in which the two pictures differ.
QRect changedRect(const QImage &a, const QImage &b)
{
    const int width = a.width(), height = a.height();
    const size_t rowBytes = size_t(width) * 4;
    int top = 0;
    while (top < height && std::memcmp(a.constScanLine(top), b.constScanLine(top), rowBytes) == 0)
        ++top;
    if (top == height)
        return {};
    int bottom = height - 1;
    while (bottom > top && std::memcmp(a.constScanLine(bottom), b.constScanLine(bottom), rowBytes) == 0)
        --bottom;
    int left = width, right = -1;
    for (int y = top; y <= bottom; ++y) {
        const auto *pa = reinterpret_cast<const quint32 *>(a.constScanLine(y));
        const auto *pb = reinterpret_cast<const quint32 *>(b.constScanLine(y));
        int x = 0;
        while (x < left && pa[x] == pb[x])
            ++x;
        left = std::min(left, x);
        int r = width - 1;
        while (r > right && pa[r] == pb[r])
            --r;
        right = std::max(right, r);
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

std::vector<void *> rowPointers(const QImage &image, QRect rect)
{
    std::vector<void *> rows(size_t(rect.height()));
    for (int y = 0; y < rect.height(); ++y)
        rows[size_t(y)] = const_cast<uchar *>(image.constScanLine(rect.top() + y)) + qsizetype(rect.left()) * 4;
    return rows;
}

LiqImage liqImage(const liq_attr *attr, std::vector<void *> &rows, QSize size)
{
    return LiqImage(liq_image_create_rgba_rows(attr, rows.data(), size.width(), size.height(), 0));
}

// One frame as it goes into the file: palette indices for a rectangle of the canvas.
struct IndexedFrame {
    QRect rect;
    std::vector<GifByteType> indices; // rect.width() × rect.height(), row by row
    const Palette *palette = nullptr;
    std::shared_ptr<const Mapping> local; // a palette of the frame's own, or none
    bool transparency = false;            // whether pixels may show the frame below
    int delayMs = 0;
};

// A frame to map: its pixels, and what libimagequant is given of them, in which pixels the
// previous frame showed already are transparent.
struct Frame {
    QImage pixels;
    QImage input;
};

// Transparent wherever the picture has not changed since the previous frame: a viewer keeps
// showing those pixels as they were mapped before, so that still areas never shimmer when
// dithering spreads the error of a moving part around.
QImage unchangedCleared(const QImage &frame, const QImage &previous, QRect rect)
{
    QImage input = frame;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const auto *was = reinterpret_cast<const quint32 *>(previous.constScanLine(y));
        const auto *now = reinterpret_cast<const quint32 *>(frame.constScanLine(y));
        quint32 *row = nullptr;
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (now[x] != was[x])
                continue;
            if (!row)
                row = reinterpret_cast<quint32 *>(input.scanLine(y)); // detaches once
            row[x] = 0;
        }
    }
    return input;
}

// Maps the changed part of each frame to a palette, against what a viewer already shows.
class FrameMapper {
public:
    FrameMapper(const liq_attr *attr, const EncodeHooks &hooks) : m_attr(attr), m_hooks(hooks) {}

    // Maps `rect` of the frame; pixels that the canvas (what a viewer shows) already holds as
    // well as the palette could become transparent. Brings the canvas up to date and returns
    // the mean squared error of what is now shown there.
    EncodeError map(const Mapping &mapping, const Frame &frame, QImage &canvas, QRect rect, bool withBackground,
                    IndexedFrame &out, double &error)
    {
        try {
            out.indices.assign(size_t(rect.width()) * size_t(rect.height()), 0);
        } catch (const std::bad_alloc &) {
            return EncodeError::OutOfMemory;
        }
        out.rect = rect;
        out.palette = &mapping.palette;
        out.transparency = withBackground;
        const int bands = qint64(rect.width()) * rect.height() >= kBandedFrom ? int(mapping.results.size()) : 1;
        std::vector<std::future<EncodeError>> jobs;
        for (int band = 1; band < bands; ++band)
            jobs.push_back(std::async(std::launch::async, [&, band] {
                oneThreadPerTask();
                return mapBand(mapping, band, bands, frame, canvas, rect, withBackground, out);
            }));
        EncodeError result = mapBand(mapping, 0, bands, frame, canvas, rect, withBackground, out);
        for (auto &job : jobs) {
            const EncodeError other = job.get();
            if (result == EncodeError::None)
                result = other;
        }
        if (result != EncodeError::None)
            return result;
        error = applyToCanvas(mapping.palette, frame.pixels, canvas, out);
        return EncodeError::None;
    }

private:
    EncodeError mapBand(const Mapping &mapping, int band, int bands, const Frame &frame, const QImage &canvas,
                        QRect rect, bool withBackground, IndexedFrame &out) const
    {
        const int top = rect.height() * band / bands;
        const int bottom = rect.height() * (band + 1) / bands;
        if (bottom <= top)
            return EncodeError::None;
        const QRect part(rect.left(), rect.top() + top, rect.width(), bottom - top);
        std::vector<void *> rows = rowPointers(frame.input, part);
        LiqImage image = liqImage(m_attr, rows, part.size());
        if (!image)
            return EncodeError::OutOfMemory;
        std::vector<void *> backgroundRows;
        if (withBackground) {
            backgroundRows = rowPointers(canvas, part);
            liq_image *background =
                liq_image_create_rgba_rows(m_attr, backgroundRows.data(), part.width(), part.height(), 0);
            if (!background)
                return EncodeError::OutOfMemory;
            // The image owns the background from here on.
            if (liq_image_set_background(image.get(), background) != LIQ_OK) {
                liq_image_destroy(background);
                return EncodeError::Failed;
            }
        }
        std::vector<unsigned char *> outRows(size_t(part.height()));
        for (int y = 0; y < part.height(); ++y)
            outRows[size_t(y)] = out.indices.data() + size_t(top + y) * size_t(rect.width());
        const liq_error mapped =
            liq_write_remapped_image_rows(mapping.results[size_t(band)].get(), image.get(), outRows.data());
        if (mapped != LIQ_OK)
            return m_hooks.shouldStop() ? EncodeError::Cancelled : fromLiq(mapped);
        return EncodeError::None;
    }

    static double applyToCanvas(const Palette &palette, const QImage &frame, QImage &canvas, IndexedFrame &out)
    {
        const QRect rect = out.rect;
        GifByteType *index = out.indices.data();
        qint64 squared = 0;
        for (int y = 0; y < rect.height(); ++y) {
            auto *shown = reinterpret_cast<quint32 *>(canvas.scanLine(rect.top() + y)) + rect.left();
            const auto *wanted = reinterpret_cast<const quint32 *>(frame.constScanLine(rect.top() + y)) + rect.left();
            for (int x = 0; x < rect.width(); ++x, ++index) {
                *index = palette.canonical[*index];
                if (*index != palette.transparent)
                    shown[x] = palette.rgba[*index];
                const quint32 a = shown[x], b = wanted[x];
                const int dr = int(a & 0xff) - int(b & 0xff);
                const int dg = int((a >> 8) & 0xff) - int((b >> 8) & 0xff);
                const int db = int((a >> 16) & 0xff) - int((b >> 16) & 0xff);
                squared += dr * dr + dg * dg + db * db;
            }
        }
        return double(squared) / (3.0 * double(rect.width()) * double(rect.height()));
    }

    const liq_attr *m_attr;
    const EncodeHooks &m_hooks;
};

// Shrinks the frame to the rectangle of its opaque pixels; a null rect when there are none.
void trim(IndexedFrame &frame)
{
    const int clear = frame.palette->transparent;
    if (!frame.transparency || clear < 0)
        return;
    const int width = frame.rect.width(), height = frame.rect.height();
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const GifByteType *row = frame.indices.data() + size_t(y) * size_t(width);
        int x = 0;
        while (x < width && row[x] == clear)
            ++x;
        if (x == width)
            continue;
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, x);
        int r = width - 1;
        while (row[r] == clear)
            --r;
        right = std::max(right, r);
    }
    if (bottom < 0) {
        frame.rect = QRect();
        frame.indices.clear();
        return;
    }
    const QRect inner(QPoint(left, top), QPoint(right, bottom));
    if (inner.size() == frame.rect.size())
        return;
    std::vector<GifByteType> kept(size_t(inner.width()) * size_t(inner.height()));
    for (int y = 0; y < inner.height(); ++y) {
        std::memcpy(kept.data() + size_t(y) * size_t(inner.width()),
                    frame.indices.data() + size_t(inner.top() + y) * size_t(width) + size_t(inner.left()),
                    size_t(inner.width()));
    }
    frame.indices = std::move(kept);
    frame.rect = inner.translated(frame.rect.topLeft());
}

int writeToArray(GifFileType *gif, const GifByteType *data, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(data), length);
    return length;
}

ColorMapObject *colourMap(const Palette &palette)
{
    const int bits = std::max(1, GifBitSize(int(palette.colours.size())));
    std::vector<GifColorType> colours(size_t(1) << bits, GifColorType{0, 0, 0});
    std::copy(palette.colours.begin(), palette.colours.end(), colours.begin());
    return GifMakeMapObject(int(colours.size()), colours.data());
}

// giflib's writer, appending to a byte array.
class GifOutput {
public:
    ~GifOutput()
    {
        if (m_gif)
            EGifCloseFile(m_gif, nullptr);
    }

    bool open(QSize size, LoopCount loop, const Palette &shared)
    {
        int error = 0;
        m_gif = EGifOpen(&m_data, writeToArray, &error);
        if (!m_gif)
            return false;
        EGifSetGifVersion(m_gif, true);
        ColorMapObject *map = colourMap(shared);
        if (!map)
            return false;
        const bool described = EGifPutScreenDesc(m_gif, size.width(), size.height(), 8, 0, map) == GIF_OK;
        GifFreeMapObject(map);
        if (!described)
            return false;
        // Without the extension a viewer plays the frames once.
        if (loop.repeats == 0)
            return true;
        const int count = loop.endless() ? 0 : std::min(loop.repeats, 0xffff);
        const GifByteType loopBlock[3] = {1, GifByteType(count & 0xff), GifByteType(count >> 8)};
        return EGifPutExtensionLeader(m_gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK
               && EGifPutExtensionBlock(m_gif, 11, "NETSCAPE2.0") == GIF_OK
               && EGifPutExtensionBlock(m_gif, 3, loopBlock) == GIF_OK && EGifPutExtensionTrailer(m_gif) == GIF_OK;
    }

    bool put(IndexedFrame &frame, int delayCs)
    {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        control.DelayTime = std::min(delayCs, 0xffff);
        control.TransparentColor = frame.transparency ? frame.palette->transparent : -1;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(m_gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) != GIF_OK)
            return false;

        ColorMapObject *map = nullptr;
        if (frame.local) {
            map = colourMap(frame.local->palette);
            if (!map)
                return false;
        }
        const QRect rect = frame.rect;
        const bool described =
            EGifPutImageDesc(m_gif, rect.left(), rect.top(), rect.width(), rect.height(), false, map) == GIF_OK;
        if (map)
            GifFreeMapObject(map);
        return described && EGifPutLine(m_gif, frame.indices.data(), int(frame.indices.size())) == GIF_OK;
    }

    QByteArray finish()
    {
        const int closed = EGifCloseFile(m_gif, nullptr);
        m_gif = nullptr;
        return closed == GIF_OK ? std::move(m_data) : QByteArray();
    }

private:
    GifFileType *m_gif = nullptr;
    QByteArray m_data;
};

// Reads the frames in the order of the source, the next one made while the current one is
// worked on.
class FrameReader {
public:
    FrameReader(FrameSource &source, QSize size, int total) : m_source(source), m_size(size), m_total(total) {}

    // The next frame in RGBA byte order with its delay; nothing at the end. Sets `error` for
    // a frame that breaks the source's promises.
    std::optional<std::pair<QImage, int>> next(EncodeError &error)
    {
        std::optional<AnimationFrame> frame = m_ahead.valid() ? m_ahead.get() : m_source.next();
        if (!frame)
            return std::nullopt;
        if (frame->image.size() != m_size || m_read >= m_total) {
            error = EncodeError::NoFrames;
            return std::nullopt;
        }
        ++m_read;
        if (m_read < m_total)
            m_ahead = std::async(std::launch::async, [this] { return m_source.next(); });
        QImage rgba = toOpaqueRgba(frame->image);
        if (rgba.isNull()) {
            error = EncodeError::OutOfMemory;
            return std::nullopt;
        }
        return std::make_pair(std::move(rgba), frame->delayMs);
    }

    int read() const { return m_read; }

    bool rewind()
    {
        if (m_ahead.valid())
            m_ahead.get();
        m_read = 0;
        return m_source.rewind();
    }

private:
    FrameSource &m_source;
    QSize m_size;
    int m_total;
    int m_read = 0;
    std::future<std::optional<AnimationFrame>> m_ahead;
};

class GifEncoding {
public:
    GifEncoding(FrameSource &source, const EncodeHooks &hooks, const GifOptions &options)
        : m_source(source), m_hooks(hooks), m_options(options), m_size(source.size()), m_total(source.frameCount()),
          m_reader(source, m_size, m_total)
    {
    }

    EncodedAnimation run()
    {
        const OneThreadWhileEncoding oneThread;
        if (m_size.isEmpty() || m_size.width() > 0xffff || m_size.height() > 0xffff || m_total <= 0)
            return fail(EncodeError::NoFrames);
        if (!animationWithinBudget(m_size, m_total))
            return fail(EncodeError::OverBudget);
        m_attr.reset(liq_attr_create());
        if (!m_attr)
            return fail(EncodeError::OutOfMemory);
        liq_set_speed(m_attr.get(), std::clamp(m_options.speed, 1, 10));
        liq_attr_set_progress_callback(m_attr.get(), progressCallback, const_cast<EncodeHooks *>(&m_hooks));

        if (const EncodeError error = survey(); error != EncodeError::None)
            return fail(error);
        if (!m_reader.rewind())
            return fail(EncodeError::NoFrames);
        if (!m_output.open(m_size, m_source.loopCount(), m_shared->palette))
            return fail(EncodeError::Failed);
        if (const EncodeError error = write(); error != EncodeError::None)
            return fail(error);
        QByteArray data = m_output.finish();
        if (data.isEmpty())
            return fail(EncodeError::Failed);
        return {std::move(data), EncodeError::None, m_written};
    }

private:
    static EncodedAnimation fail(EncodeError error) { return {{}, error, 0}; }

    // First pass: the colours of every frame's changed part, for the palette they share.
    EncodeError survey()
    {
        LiqHistogram histogram(liq_histogram_create(m_attr.get()));
        if (!histogram)
            return EncodeError::OutOfMemory;
        liq_histogram_add_fixed_color(histogram.get(), kClear, 0);
        ColourCount colours;
        QImage previous;
        qint64 surveyed = 0;
        EncodeError error = EncodeError::None;
        while (auto frame = m_reader.next(error)) {
            if (m_hooks.shouldStop())
                return EncodeError::Cancelled;
            const QRect changed = previous.isNull() ? frame->first.rect() : changedRect(frame->first, previous);
            // A long animation is sampled evenly; a frame the shared palette then misses
            // gets one of its own.
            const qint64 area = qint64(changed.width()) * changed.height();
            const qint64 share = kSurveyPixels * m_reader.read() / m_total;
            if (!changed.isEmpty() && (surveyed == 0 || surveyed + area <= share)) {
                surveyed += area;
                colours.add(frame->first, changed);
                std::vector<void *> rows = rowPointers(frame->first, changed);
                LiqImage image = liqImage(m_attr.get(), rows, changed.size());
                if (!image)
                    return EncodeError::OutOfMemory;
                if (const liq_error added = liq_histogram_add_image(histogram.get(), m_attr.get(), image.get());
                    added != LIQ_OK)
                    return fromLiq(added);
            }
            previous = std::move(frame->first);
            m_hooks.report(m_reader.read(), 2 * m_total);
        }
        if (error != EncodeError::None)
            return error;
        if (m_reader.read() == 0)
            return EncodeError::NoFrames;
        m_frames = m_reader.read();
        // Drawn pictures (flat colours, a few hundred shades at their edges) come out as
        // exactly as the palette allows, since every error shows on a flat area; in a photo
        // the grain hides the last few percent of accuracy, which would cost a tenth of the file.
        liq_set_quality(m_attr.get(), 0, colours.photographic() ? kPhotoQuality : 100);
        liq_result *raw = nullptr;
        if (const liq_error quantised = liq_histogram_quantize(histogram.get(), m_attr.get(), &raw);
            quantised != LIQ_OK)
            return fromLiq(quantised);
        auto mapping = mappingFor(LiqResult(raw), dithering());
        if (!mapping)
            return EncodeError::OutOfMemory;
        m_shared = std::make_shared<const Mapping>(std::move(*mapping));
        return EncodeError::None;
    }

    float dithering() const { return std::clamp(m_options.dithering, 0.0f, 1.0f); }

    // A palette of the frame's own for its changed part.
    std::shared_ptr<const Mapping> localMapping(const QImage &frame, QRect rect, bool withBackground)
    {
        std::vector<void *> rows = rowPointers(frame, rect);
        LiqImage image = liqImage(m_attr.get(), rows, rect.size());
        if (!image)
            return nullptr;
        if (withBackground)
            liq_image_add_fixed_color(image.get(), kClear);
        liq_result *raw = nullptr;
        if (liq_image_quantize(image.get(), m_attr.get(), &raw) != LIQ_OK)
            return nullptr;
        auto mapping = mappingFor(LiqResult(raw), dithering());
        return mapping ? std::make_shared<const Mapping>(std::move(*mapping)) : nullptr;
    }

    // Second pass: each frame mapped and written, the previous one written while the next is
    // mapped.
    EncodeError write()
    {
        CentisecondClock clock;
        QImage previous, canvas(m_size, QImage::Format_RGBA8888);
        if (canvas.isNull())
            return EncodeError::OutOfMemory;
        FrameMapper mapper(m_attr.get(), m_hooks);
        std::optional<IndexedFrame> pending;
        std::future<bool> writing;
        const auto flush = [&]() {
            if (writing.valid() && !writing.get())
                return false;
            if (!pending)
                return true;
            const int delay = clock.next(pending->delayMs);
            ++m_written;
            writing = std::async(std::launch::async, [this, frame = std::move(*pending), delay]() mutable {
                return m_output.put(frame, delay);
            });
            pending.reset();
            return true;
        };

        EncodeError error = EncodeError::None;
        while (auto frame = m_reader.next(error)) {
            if (m_hooks.shouldStop())
                error = EncodeError::Cancelled;
            if (error != EncodeError::None)
                break;
            const bool first = previous.isNull();
            const QRect changed = first ? frame->first.rect() : changedRect(frame->first, previous);
            IndexedFrame indexed;
            if (!changed.isEmpty()) {
                const Frame pair{frame->first,
                                 first ? frame->first : unchangedCleared(frame->first, previous, changed)};
                error = mapFrame(mapper, pair, canvas, changed, !first, indexed);
                if (error != EncodeError::None)
                    break;
                trim(indexed);
            }
            previous = std::move(frame->first);
            if (indexed.rect.isEmpty() && pending) {
                // Nothing a viewer would see changed: the frame on show stays up longer.
                pending->delayMs += frame->second;
            } else {
                if (!flush()) {
                    error = EncodeError::Failed;
                    break;
                }
                indexed.delayMs = frame->second;
                pending = std::move(indexed);
            }
            m_hooks.report(m_frames + m_reader.read(), 2 * m_total);
        }
        if (error != EncodeError::None) {
            if (writing.valid())
                writing.get();
            return error;
        }
        const bool flushed = flush() && (!writing.valid() || writing.get());
        return flushed ? EncodeError::None : EncodeError::Failed;
    }

    // Maps the frame with the shared palette; a frame it serves far worse than the others
    // (a scene of other colours) is mapped again with a palette of its own, and keeps
    // whichever shows it better.
    EncodeError mapFrame(FrameMapper &mapper, const Frame &frame, QImage &canvas, QRect rect, bool withBackground,
                         IndexedFrame &out)
    {
        const QImage before = canvas.copy(rect);
        double error = 0;
        if (const EncodeError failed = mapper.map(*m_shared, frame, canvas, rect, withBackground, out, error);
            failed != EncodeError::None)
            return failed;
        const double typical = m_sharedFrames > 0 ? m_sharedErrorSum / m_sharedFrames : error;
        if (error <= std::max(kAcceptableError, 2.0 * typical)) {
            m_sharedErrorSum += error;
            ++m_sharedFrames;
            return EncodeError::None;
        }
        std::shared_ptr<const Mapping> local = localMapping(frame.input, rect, withBackground);
        if (!local)
            return m_hooks.shouldStop() ? EncodeError::Cancelled : EncodeError::None;
        const QImage shared = canvas.copy(rect);
        restore(canvas, before, rect);
        IndexedFrame own;
        double ownError = 0;
        if (const EncodeError failed = mapper.map(*local, frame, canvas, rect, withBackground, own, ownError);
            failed != EncodeError::None)
            return failed;
        if (ownError < error) {
            own.local = std::move(local);
            out = std::move(own);
        } else {
            restore(canvas, shared, rect);
        }
        return EncodeError::None;
    }

    static void restore(QImage &canvas, const QImage &part, QRect rect)
    {
        for (int y = 0; y < rect.height(); ++y)
            std::memcpy(canvas.scanLine(rect.top() + y) + qsizetype(rect.left()) * 4, part.constScanLine(y),
                        size_t(rect.width()) * 4);
    }

    // Mean squared error per channel below which a frame is served well enough by any palette.
    static constexpr double kAcceptableError = 12.0;
    // The pixels whose colours the shared palette is made from, at most.
    static constexpr qint64 kSurveyPixels = 4LL * 1024 * 1024;
    // libimagequant's quality target for photographic frames (100 for drawn ones).
    static constexpr int kPhotoQuality = 94;

    FrameSource &m_source;
    const EncodeHooks &m_hooks;
    const GifOptions &m_options;
    QSize m_size;
    int m_total;
    FrameReader m_reader;
    LiqAttr m_attr;
    std::shared_ptr<const Mapping> m_shared;
    GifOutput m_output;
    int m_frames = 0;
    int m_written = 0;
    double m_sharedErrorSum = 0; // over the frames that kept the shared palette
    int m_sharedFrames = 0;
};

} // namespace

EncodedAnimation encodeGif(FrameSource &source, const EncodeHooks &hooks, const GifOptions &options)
{
    return GifEncoding(source, hooks, options).run();
}

} // namespace codec
