// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "codec/JpegDecoder.h"

#include "codec/DecodeCost.h"
#include "codec/DecoderSupport.h"
#include "codec/ExifOrientation.h"
#include "codec/JobProgress.h"

#include <QImage>
#include <QSysInfo>

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace codec {

namespace {

// libjpeg's default error handler ends the process; ours jumps back to the caller,
// and warnings (a truncated file, corrupt data that was skipped) are not fatal.
struct ErrorHandler {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jumpOnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorHandler *>(info->err)->jump, 1);
}

void ignoreMessage(j_common_ptr, int)
{
}
void ignoreOutput(j_common_ptr)
{
}

// Called by libjpeg as it works: stops a decode whose job was cancelled, and reports how
// far the decode is, in thousandths. What the scans may cost is checked before decoding.
void monitorProgress(j_common_ptr info)
{
    if (jobCancelled())
        info->err->error_exit(info);
    const jpeg_progress_mgr &p = *info->progress;
    if (p.total_passes > 0 && p.pass_limit > 0) {
        const double done = (p.completed_passes + double(p.pass_counter) / double(p.pass_limit)) / p.total_passes;
        reportProgress(qint64(std::clamp(done, 0.0, 1.0) * 1000), 1000);
    }
}

struct Decompressor {
    jpeg_decompress_struct info{};
    ErrorHandler error{};
    jpeg_progress_mgr progress{};
    JDIMENSION rowsReady = 0;   // rows fully converted to RGB32 and in place
    JDIMENSION rowsDecoded = 0; // rows decoded; beyond rowsReady they wait in a strip

    Decompressor()
    {
        info.err = jpeg_std_error(&error.manager);
        error.manager.error_exit = jumpOnError;
        error.manager.emit_message = ignoreMessage;
        error.manager.output_message = ignoreOutput;
        jpeg_create_decompress(&info);
        progress.progress_monitor = monitorProgress;
        info.progress = &progress;
    }
    ~Decompressor() { jpeg_destroy_decompress(&info); }
    Decompressor(const Decompressor &) = delete;
    Decompressor &operator=(const Decompressor &) = delete;
};

// Byte order B, G, R, 0xFF in memory is Format_RGB32 on a little-endian machine.
constexpr J_COLOR_SPACE kRgb32ColourSpace = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// The functions that call setjmp hold nothing with a destructor, so the jump out of
// libjpeg skips no C++ clean-up.
bool readHeader(Decompressor &d, QByteArrayView data, long maxMemory)
{
    if (setjmp(d.error.jump))
        return false;
    d.info.mem->max_memory_to_use = maxMemory;
    jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char *>(data.data()),
                 static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK)
        return false;
    const bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
    d.info.out_color_space = cmyk ? JCS_CMYK : kRgb32ColourSpace;
    jpeg_calc_output_dimensions(&d.info);
    return d.info.output_components == 4;
}

// Converts CMYK pixels in place to RGB32. Adobe applications, which write nearly all
// CMYK JPEGs, store the channels inverted (255 = no ink), so the product gives RGB.
void cmykToRgb32(uchar *line, JDIMENSION width)
{
    auto *out = reinterpret_cast<QRgb *>(line);
    for (JDIMENSION x = 0; x < width; ++x) {
        const uchar *cmyk = line + x * 4;
        const unsigned k = cmyk[3];
        out[x] = qRgb(int(cmyk[0] * k / 255), int(cmyk[1] * k / 255), int(cmyk[2] * k / 255));
    }
}

// Where decoded rows go: straight into the image's rows, or, for an EXIF orientation
// that swaps the axes, through a strip of a few rows that is then turned into place, so
// that the picture is never held twice.
struct RowTarget {
    uchar *bits = nullptr;
    qsizetype stride = 0;
    uchar *strip = nullptr; // null when decoding straight into the image
    qsizetype stripStride = 0;
    int orientation = 1; // 1 or one of 5 to 8 (transpose, rotations, transverse)
    int width = 0;       // of the decoded, unturned picture
    int height = 0;
};

constexpr int kBatch = 16;
// Rows turned at once: each source column then fills 256 bytes of a turned row.
constexpr int kStripRows = 64;

// Where source pixel (x, y) lands: dest row and dest column for orientations 5 to 8.
int turnedRow(const RowTarget &t, int x)
{
    return t.orientation == 5 || t.orientation == 6 ? x : t.width - 1 - x;
}
int turnedColumn(const RowTarget &t, int y)
{
    return t.orientation == 5 || t.orientation == 8 ? y : t.height - 1 - y;
}

// Moves `count` strip rows, source rows first..first+count, to their turned place: each
// source column becomes one turned row, of which the strip fills `count` neighbours.
void turnStrip(const RowTarget &t, int first, int count)
{
    const QRgb *in[kStripRows];
    for (int i = 0; i < count; ++i)
        in[i] = reinterpret_cast<const QRgb *>(t.strip + qsizetype(first % kStripRows + i) * t.stripStride);
    const bool ascending = t.orientation == 5 || t.orientation == 8;
    const int column = turnedColumn(t, first);
    for (int x = 0; x < t.width; ++x) {
        QRgb *out = reinterpret_cast<QRgb *>(t.bits + qsizetype(turnedRow(t, x)) * t.stride) + column;
        if (ascending) {
            for (int i = 0; i < count; ++i)
                out[i] = in[i][x];
        } else {
            for (int i = 0; i < count; ++i)
                out[-i] = in[i][x];
        }
    }
}

// Decodes into the target. Returns false on an error; the rows finished until then are
// counted in rowsDecoded (those still in the strip are not yet turned into place).
bool readRows(Decompressor &d, const RowTarget &target)
{
    if (setjmp(d.error.jump))
        return false;
    jpeg_start_decompress(&d.info);
    const bool cmyk = d.info.out_color_space == JCS_CMYK;
    JSAMPROW rows[kBatch];
    while (d.info.output_scanline < d.info.output_height) {
        const JDIMENSION first = d.info.output_scanline;
        JDIMENSION count = std::min<JDIMENSION>(kBatch, d.info.output_height - first);
        if (target.strip)
            count = std::min<JDIMENSION>(count, kStripRows - first % kStripRows);
        for (JDIMENSION i = 0; i < count; ++i)
            rows[i] = target.strip ? target.strip + qsizetype(first % kStripRows + i) * target.stripStride
                                   : target.bits + qsizetype(first + i) * target.stride;
        const JDIMENSION read = jpeg_read_scanlines(&d.info, rows, count);
        if (read == 0)
            return false;
        if (cmyk) {
            for (JDIMENSION i = 0; i < read; ++i)
                cmykToRgb32(rows[i], d.info.output_width);
        }
        d.rowsDecoded = first + read;
        if (target.strip && d.rowsDecoded % kStripRows != 0 && d.rowsDecoded != d.info.output_height)
            continue; // the strip fills further first
        if (target.strip)
            turnStrip(target, int(d.rowsReady), int(d.rowsDecoded - d.rowsReady));
        d.rowsReady = d.rowsDecoded;
    }
    return true;
}

constexpr QRgb kMissingGrey = qRgb(128, 128, 128);

// Greys the picture where source rows fromRow and later would have gone.
void fillGrey(QImage &image, const RowTarget &t, int fromRow)
{
    fromRow = std::max(fromRow, 0);
    if (!t.strip) {
        for (int y = fromRow; y < image.height(); ++y)
            std::fill_n(reinterpret_cast<QRgb *>(image.scanLine(y)), image.width(), kMissingGrey);
        return;
    }
    // Missing source rows are a band of columns in the turned picture.
    const bool fromLeft = t.orientation == 5 || t.orientation == 8;
    const int first = fromLeft ? fromRow : 0;
    const int count = t.height - fromRow;
    for (int y = 0; y < image.height(); ++y)
        std::fill_n(reinterpret_cast<QRgb *>(image.scanLine(y)) + first, count, kMissingGrey);
}

// What decoding takes, as the header declares it: every scan of a progressive file is a
// pass over the coefficients of its components, which are held for the whole picture.
JpegLayout jpegLayout(const jpeg_decompress_struct &info)
{
    const auto roundUp = [](qint64 value, int multiple) { return (value + multiple - 1) / multiple * multiple; };
    JpegLayout layout;
    layout.outputPixels = qint64(info.output_width) * info.output_height;
    layout.rowWidth = int(info.output_width);
    layout.arithmetic = info.arith_code;
    layout.severalScans = info.progressive_mode || info.comps_in_scan < info.num_components;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info &component = info.comp_info[c];
        layout.components.append({component.component_id,
                                  qint64(component.width_in_blocks) * component.height_in_blocks,
                                  roundUp(component.width_in_blocks, component.h_samp_factor)
                                      * roundUp(component.height_in_blocks, component.v_samp_factor)});
    }
    return layout;
}

} // namespace

std::optional<DecodedPicture> decodeJpeg(QByteArrayView data, const DecodeLimits &limits)
{
    if (data.isEmpty() || quint64(data.size()) > std::numeric_limits<unsigned long>::max())
        return std::nullopt;
    Decompressor d;
    // libjpeg's own buffers never take more than the file may cost.
    const DecodeCost allowance = decodeAllowance(data.size(), limits);
    const long maxMemory = long(std::min<qint64>(allowance.bytes, std::numeric_limits<long>::max()));
    if (!readHeader(d, data, maxMemory))
        return std::nullopt;
    if (d.info.output_width > JDIMENSION(std::numeric_limits<int>::max())
        || d.info.output_height > JDIMENSION(std::numeric_limits<int>::max()))
        return std::nullopt;
    const int width = int(d.info.output_width);
    const int height = int(d.info.output_height);
    if (!fitsLimits(QSize(width, height), 4, limits)
        || !withinAllowance(jpegCost(jpegLayout(d.info), data), data.size(), limits))
        return std::nullopt;

    const int orientation = jpegExifOrientation(data);
    const bool turned = orientation >= 5 && orientation <= 8;
    QImage image = allocateFrame(turned ? QSize(height, width) : QSize(width, height), QImage::Format_RGB32, limits);
    if (image.isNull())
        return std::nullopt;
    RowTarget target;
    target.bits = image.bits();
    target.stride = image.bytesPerLine();
    target.width = width;
    target.height = height;
    QImage strip;
    if (turned) {
        strip = QImage(width, kStripRows, QImage::Format_RGB32);
        if (strip.isNull())
            return std::nullopt;
        target.strip = strip.bits();
        target.stripStride = strip.bytesPerLine();
        target.orientation = orientation;
    }

    if (!readRows(d, target)) {
        // Nobody waits for the picture of a cancelled job.
        if (jobCancelled())
            return std::nullopt;
        // Corrupt data past the first rows still shows what decoded, like a cut file.
        if (turned && d.rowsDecoded > d.rowsReady)
            turnStrip(target, int(d.rowsReady), int(d.rowsDecoded - d.rowsReady));
        const int decodedRows = int(d.rowsDecoded);
        if (decodedRows == 0)
            return std::nullopt;
        fillGrey(image, target, decodedRows);
    }
    strip = QImage();

    // Mirrors are done in place.
    if (orientation >= 2 && orientation <= 4)
        image = applyExifOrientation(std::move(image), orientation);
    return stillPicture(std::move(image));
}

} // namespace codec
