// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HostileFiles.h"

#include "GifCodes.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <utility>
#include <vector>
#include <zlib.h>

namespace hostile {

namespace {

void putLe16(QByteArray &out, quint32 v)
{
    out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
}
void putLe24(QByteArray &out, quint32 v)
{
    putLe16(out, v);
    out.append(char((v >> 16) & 0xFF));
}
void putLe32(QByteArray &out, quint32 v)
{
    putLe16(out, v);
    putLe16(out, v >> 16);
}
void putBe32(QByteArray &out, quint32 v)
{
    out.append(char(v >> 24)).append(char((v >> 16) & 0xFF)).append(char((v >> 8) & 0xFF)).append(char(v & 0xFF));
}

QByteArray encoded(const QImage &image, const char *format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    if (QByteArray(format) == "webp")
        writer.setQuality(100); // lossless
    writer.write(image);
    return bytes;
}

QByteArray pngChunk(const char *type, const QByteArray &body)
{
    QByteArray chunk;
    putBe32(chunk, quint32(body.size()));
    const QByteArray typed = QByteArray(type, 4) + body;
    chunk += typed;
    putBe32(chunk, quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.data()), uInt(typed.size()))));
    return chunk;
}

QByteArray pngWith(quint32 width, quint32 height, const QByteArray &idat)
{
    QByteArray header;
    putBe32(header, width);
    putBe32(header, height);
    header.append(char(8)).append(char(0)).append(char(0)).append(char(0)).append(char(0)); // 8-bit grey
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", idat)
           + pngChunk("IEND", {});
}

QByteArray riffChunk(const char *type, const QByteArray &body)
{
    QByteArray chunk(type, 4);
    putLe32(chunk, quint32(body.size()));
    chunk += body;
    if (body.size() % 2)
        chunk.append('\0');
    return chunk;
}

} // namespace

QByteArray withOrientation(const QByteArray &jpeg, int orientation)
{
    QByteArray tiff("MM\0*\0\0\0\x08", 8);
    tiff.append("\0\x01", 2);                   // one entry
    tiff.append("\x01\x12\0\x03\0\0\0\x01", 8); // orientation, SHORT, count 1
    tiff.append(char(0)).append(char(orientation)).append(2, '\0');
    tiff.append(4, '\0'); // no next IFD
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char((body.size() + 2) >> 8)).append(char((body.size() + 2) & 0xFF));
    return jpeg.first(2) + segment + body + jpeg.sliced(2);
}

QByteArray jpegHeaderOnly(QSize size, bool progressive, int orientation)
{
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::darkCyan);
    QByteArray jpeg = encoded(small, "jpg", progressive);
    const qsizetype sof = jpeg.indexOf(progressive ? "\xFF\xC2" : "\xFF\xC0");
    if (sof < 0)
        return {};
    jpeg[sof + 5] = char(size.height() >> 8);
    jpeg[sof + 6] = char(size.height() & 0xFF);
    jpeg[sof + 7] = char(size.width() >> 8);
    jpeg[sof + 8] = char(size.width() & 0xFF);
    const qsizetype sos = jpeg.indexOf("\xFF\xDA");
    const qsizetype scanStart = sos + 2 + ((quint8(jpeg[sos + 2]) << 8) | quint8(jpeg[sos + 3]));
    jpeg.truncate(scanStart);
    return orientation == 1 ? jpeg : withOrientation(jpeg, orientation);
}

QByteArray pcxHeaderOnly(QSize size)
{
    QByteArray pcx(128, '\0');
    pcx[0] = 0x0A;
    pcx[1] = 5;
    pcx[2] = 1;
    pcx[3] = 8;
    qToLittleEndian<quint16>(quint16(size.width() - 1), pcx.data() + 8);
    qToLittleEndian<quint16>(quint16(size.height() - 1), pcx.data() + 10);
    pcx[65] = 1;
    qToLittleEndian<quint16>(quint16(size.width() + (size.width() & 1)), pcx.data() + 66);
    return pcx;
}

namespace {

QByteArray bmpHeader(QSize size, int bitsPerPixel, quint32 compression, quint32 paletteEntries)
{
    const quint32 dataOffset = 54 + paletteEntries * 4;
    QByteArray bmp("BM", 2);
    putLe32(bmp, dataOffset); // file size: not checked by readers
    putLe32(bmp, 0);
    putLe32(bmp, dataOffset);
    putLe32(bmp, 40);
    putLe32(bmp, quint32(size.width()));
    putLe32(bmp, quint32(size.height()));
    putLe16(bmp, 1);
    putLe16(bmp, quint32(bitsPerPixel));
    putLe32(bmp, compression);
    putLe32(bmp, 0);
    putLe32(bmp, 2835);
    putLe32(bmp, 2835);
    putLe32(bmp, paletteEntries);
    putLe32(bmp, 0);
    for (quint32 i = 0; i < paletteEntries; ++i)
        putLe32(bmp, i * 0x010101);
    return bmp;
}

} // namespace

QByteArray bmpCut(QSize size, int rows)
{
    const qsizetype rowBytes = (qsizetype(size.width()) * 3 + 3) / 4 * 4;
    return bmpHeader(size, 24, 0, 0) + QByteArray(rowBytes * rows, char(0x40));
}

QByteArray bmpRleEndOnly(QSize size, bool topDown, int emptyRows)
{
    const QSize stored(size.width(), topDown ? -size.height() : size.height());
    QByteArray data;
    for (int row = 0; row < emptyRows; ++row)
        data.append("\0\0", 2);
    return bmpHeader(stored, 8, 1, 256) + data + QByteArray("\0\x01", 2);
}

namespace {

QByteArray gifStart(QSize canvas)
{
    QByteArray gif("GIF89a");
    putLe16(gif, quint32(canvas.width()));
    putLe16(gif, quint32(canvas.height()));
    gif.append(char(0x80)).append(char(0)).append(char(0)); // a global table of two colours
    gif.append("\0\0\0\xFF\xFF\xFF", 6);
    return gif;
}

// Minimum code size 2: clear (4), the codes given in 3 bits, end (5).
QByteArray lzwCodes(const std::vector<int> &codes)
{
    const QByteArray packed = packedGifCodes(codes);
    QByteArray data;
    data.append(char(2)).append(char(packed.size())).append(packed).append(char(0));
    return data;
}

// A frame shown for 20 ms; kept in place after it (disposal 1) unless told otherwise, and
// with a transparent colour index when one is given.
QByteArray gifFrame(QPoint at, QSize size, const std::vector<int> &codes, int disposal = 1, int transparent = -1)
{
    QByteArray frame("\x21\xF9\x04", 3);
    frame.append(char(disposal << 2 | (transparent >= 0 ? 1 : 0))).append("\x02\x00", 2);
    frame.append(char(std::max(transparent, 0))).append('\0');
    frame.append(char(0x2C));
    putLe16(frame, quint32(at.x()));
    putLe16(frame, quint32(at.y()));
    putLe16(frame, quint32(size.width()));
    putLe16(frame, quint32(size.height()));
    frame.append(char(0));
    return frame + lzwCodes(codes);
}

} // namespace

QByteArray gifHeaderOnly(QSize canvas, QSize frame)
{
    return gifStart(canvas) + gifFrame({0, 0}, frame, {4, 5}) + ";";
}

QByteArray gifAnimation(QSize canvas, int frames)
{
    QByteArray gif = gifStart(canvas);
    gif.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\0\0\0", 19); // loop for ever
    for (int i = 0; i < frames; ++i)
        gif += gifFrame({i % canvas.width(), (i / canvas.width()) % canvas.height()}, {1, 1}, {4, i % 2, 5});
    return gif + ";";
}

QByteArray gifMovingFrames(QSize canvas, int frames)
{
    QByteArray gif = gifStart(canvas);
    for (int i = 0; i < frames; ++i) {
        const QPoint at((i * 3) % (canvas.width() - 1), (i * 2) % (canvas.height() - 1));
        // Each of the four pixels after a clear code, so that every code stays 3 bits wide.
        const std::vector<int> codes = {4, i % 2, 4, 1 - i % 2, 4, 1, 4, 0, 5};
        gif += gifFrame(at, {2, 2}, codes, 1 + i % 3, i % 2 == 0 ? 1 : -1);
    }
    return gif + ";";
}

QByteArray iconWithPng(const QByteArray &png)
{
    QByteArray icon("\0\0\x01\0\x01\0", 6);
    icon.append(4, '\0'); // 256 × 256 in the directory, no palette
    putLe16(icon, 1);
    putLe16(icon, 32);
    putLe32(icon, quint32(png.size()));
    putLe32(icon, 22);
    return icon + png;
}

QByteArray pngHeaderOnly(QSize size)
{
    return pngHeaderOnly(quint32(size.width()), quint32(size.height()));
}

QByteArray pngHeaderOnly(quint32 width, quint32 height)
{
    return pngWith(width, height, QByteArray("\x78\x9C\x03\x00\x00\x00\x00\x01", 8)); // an empty zlib stream
}

QByteArray greyPng(QSize size)
{
    z_stream stream{};
    deflateInit(&stream, 9);
    const QByteArray row(1 + size.width(), char(0x80));
    QByteArray rowWithFilter = row;
    rowWithFilter[0] = 0;
    QByteArray out;
    std::array<char, 1 << 16> chunk{};
    for (int y = 0; y < size.height(); ++y) {
        stream.next_in = reinterpret_cast<Bytef *>(rowWithFilter.data());
        stream.avail_in = uInt(rowWithFilter.size());
        const int flush = y + 1 == size.height() ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = reinterpret_cast<Bytef *>(chunk.data());
            stream.avail_out = uInt(chunk.size());
            deflate(&stream, flush);
            out.append(chunk.data(), qsizetype(chunk.size() - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return pngWith(quint32(size.width()), quint32(size.height()), out);
}

namespace {

// JPEG entropy-coded bits, most significant first; a partial last byte is padded with ones.
class JpegBits {
public:
    void put(quint32 value, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            m_byte = quint8(m_byte << 1 | ((value >> i) & 1));
            if (++m_count == 8)
                flushByte();
        }
    }
    // Many zero bits at once, as a flat picture's DC scan needs millions of them.
    void putZeros(qint64 count)
    {
        while (count > 0 && m_count != 0) {
            put(0, 1);
            --count;
        }
        m_out.append(qsizetype(count / 8), '\0');
        put(0, int(count % 8));
    }
    QByteArray finish()
    {
        while (m_count != 0)
            put(1, 1);
        return std::exchange(m_out, {});
    }

private:
    void flushByte()
    {
        m_out.append(char(m_byte));
        if (m_byte == 0xFF)
            m_out.append('\0'); // stuffed, as a marker would start otherwise
        m_byte = 0;
        m_count = 0;
    }
    QByteArray m_out;
    quint8 m_byte = 0;
    int m_count = 0;
};

QByteArray jpegSegment(quint8 marker, const QByteArray &body)
{
    QByteArray segment;
    segment.append(char(0xFF)).append(char(marker));
    segment.append(char((body.size() + 2) >> 8)).append(char((body.size() + 2) & 0xFF));
    return segment + body;
}

// SOI, a table of ones and the frame header of a JPEG with blocks of 8 × 8 in every component.
QByteArray jpegStart(quint8 frameMarker, QSize size, int components)
{
    QByteArray frame;
    frame.append(char(8));
    frame.append(char(size.height() >> 8)).append(char(size.height() & 0xFF));
    frame.append(char(size.width() >> 8)).append(char(size.width() & 0xFF));
    frame.append(char(components));
    for (int c = 1; c <= components; ++c)
        frame.append(char(c)).append(char(0x11)).append(char(0));
    return QByteArray("\xFF\xD8", 2) + jpegSegment(0xDB, QByteArray(1, '\0') + QByteArray(64, char(1)))
           + jpegSegment(frameMarker, frame);
}

QByteArray jpegScanHeader(int components, int spectralStart, int spectralEnd)
{
    QByteArray scan;
    scan.append(char(components));
    for (int c = 1; c <= components; ++c)
        scan.append(char(c)).append(char(0));
    scan.append(char(spectralStart)).append(char(spectralEnd)).append(char(0));
    return jpegSegment(0xDA, scan);
}

} // namespace

QByteArray progressiveJpeg(QSize size, int components, int acScans)
{
    // The DC table has one code, "0", for a difference of nothing; the AC table codes the
    // end-of-band runs EOB0 to EOB14 in four bits each.
    QByteArray dcTable(1, '\0');
    dcTable.append(char(1)).append(15, '\0').append('\0');
    QByteArray acTable(1, char(0x10));
    acTable.append(3, '\0').append(char(15)).append(12, '\0');
    for (int run = 0; run <= 14; ++run)
        acTable.append(char(run << 4));
    QByteArray jpeg = jpegStart(0xC2, size, components) + jpegSegment(0xC4, dcTable) + jpegSegment(0xC4, acTable);

    const qint64 blocks = qint64((size.width() + 7) / 8) * ((size.height() + 7) / 8);
    JpegBits dc;
    dc.putZeros(blocks * components);
    jpeg += jpegScanHeader(components, 0, 0) + dc.finish();

    JpegBits ac;
    for (qint64 left = blocks; left > 0;) {
        const qint64 run = std::min<qint64>(left, 1 << 14);
        const int category = std::bit_width(quint64(run)) - 1;
        ac.put(quint32(category), 4);
        ac.put(quint32(run - (qint64(1) << category)), category);
        left -= run;
    }
    const QByteArray acScan = jpegScanHeader(1, 1, 63) + ac.finish();
    for (int i = 0; i < acScans; ++i)
        jpeg += acScan;
    return jpeg + QByteArray("\xFF\xD9", 2);
}

QByteArray arithmeticJpeg(QSize size, qsizetype dataBytes)
{
    QByteArray jpeg = jpegStart(0xC9, size, 3) + jpegScanHeader(3, 0, 63) + QByteArray(dataBytes, '\0');
    return dataBytes > 0 ? jpeg + QByteArray("\xFF\xD9", 2) : jpeg;
}

namespace {

// A zlib stream of `length` zero bytes, made of one compressed block of zeros repeated:
// each starts afresh after a full flush, so copies of it follow one another as they are.
QByteArray zeroZlib(qint64 length)
{
    constexpr qint64 kChunk = 1 << 22;
    const auto compressed = [](qint64 count, int flush) {
        z_stream stream{};
        deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
        const QByteArray zeros(qsizetype(count), '\0');
        QByteArray out(qsizetype(deflateBound(&stream, uLong(count)) + 64), Qt::Uninitialized);
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.data()));
        stream.avail_in = uInt(count);
        stream.next_out = reinterpret_cast<Bytef *>(out.data());
        stream.avail_out = uInt(out.size());
        deflate(&stream, flush);
        out.truncate(qsizetype(stream.total_out));
        deflateEnd(&stream);
        return out;
    };
    QByteArray stream("\x78\xDA", 2);
    const QByteArray chunk = compressed(kChunk, Z_FULL_FLUSH);
    for (qint64 i = 0; i < (length - 1) / kChunk; ++i)
        stream += chunk;
    stream += compressed(length - (length - 1) / kChunk * kChunk, Z_FINISH);
    // Adler-32 of zeros: the first sum stays 1 and the second counts the bytes.
    putBe32(stream, quint32(length % 65521) << 16 | 1);
    return stream;
}

} // namespace

QByteArray zeroPng(QSize size, int depth, int colourType, bool interlaced)
{
    const int channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    const auto rowBytes = [&](qint64 width) { return 1 + (width * channels * depth + 7) / 8; };
    qint64 raw = 0;
    if (!interlaced) {
        raw = rowBytes(size.width()) * size.height();
    } else {
        // The seven passes: where each starts and its steps, across and down.
        constexpr int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                       {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto &pass : kPasses) {
            const qint64 width = size.width() > pass[0] ? (size.width() - pass[0] + pass[2] - 1) / pass[2] : 0;
            const qint64 height = size.height() > pass[1] ? (size.height() - pass[1] + pass[3] - 1) / pass[3] : 0;
            if (width > 0 && height > 0)
                raw += rowBytes(width) * height;
        }
    }
    QByteArray header;
    putBe32(header, quint32(size.width()));
    putBe32(header, quint32(size.height()));
    header.append(char(depth)).append(char(colourType)).append('\0').append('\0').append(char(interlaced ? 1 : 0));
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", zeroZlib(raw))
           + pngChunk("IEND", {});
}

QByteArray webpLosslessOneColour(QSize size, qsizetype padding)
{
    // Bits from the lowest up: the size, no transform, no colour cache, one group of
    // prefix codes, each code holding a single symbol, so that no pixel takes a bit.
    quint64 bits = 0;
    int count = 0;
    const auto put = [&](quint64 value, int width) {
        bits |= value << count;
        count += width;
    };
    put(quint64(size.width() - 1), 14);
    put(quint64(size.height() - 1), 14);
    put(0, 1); // no alpha
    put(0, 3); // version
    put(0, 3); // no transform, no colour cache, one group of codes
    QByteArray image(1, char(0x2F));
    const auto flush = [&] {
        while (count >= 8) {
            image.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    flush();
    // Green, red, blue and alpha: one 8-bit symbol each; distance: one 1-bit symbol.
    for (const int symbol : {128, 128, 128, 255}) {
        put(0b101, 3); // a simple code of one symbol, given in 8 bits
        put(quint64(symbol), 8);
        flush();
    }
    put(0b0001, 4); // a simple code of one symbol, given in 1 bit: 0
    flush();
    if (count > 0)
        image.append(char(bits & 0xFF));
    image.append(padding, '\0');
    return riffChunk("RIFF", QByteArray("WEBP") + riffChunk("VP8L", image));
}

QByteArray webpAnimation(QSize canvas, int frames, QSize frame, bool moving)
{
    QImage picture(frame, QImage::Format_ARGB32);
    picture.fill(Qt::magenta);
    const QByteArray still = encoded(picture, "webp");
    // The still's image chunk (VP8L or VP8) goes into every frame.
    const QByteArray image = still.sliced(12);

    QByteArray vp8x;
    vp8x.append(char(0x12)).append(3, '\0'); // animation and alpha
    putLe24(vp8x, quint32(canvas.width() - 1));
    putLe24(vp8x, quint32(canvas.height() - 1));
    QByteArray anim;
    putLe32(anim, 0xFFFFFFFF);
    putLe16(anim, 0); // loop for ever
    QByteArray body = QByteArray("WEBP") + riffChunk("VP8X", vp8x) + riffChunk("ANIM", anim);
    for (int i = 0; i < frames; ++i) {
        // Offsets are stored halved.
        const int across = moving ? i % ((canvas.width() - frame.width()) / 2 + 1) : 0;
        const int down = moving ? (i / 2) % ((canvas.height() - frame.height()) / 2 + 1) : 0;
        QByteArray anmf;
        putLe24(anmf, quint32(across));
        putLe24(anmf, quint32(down));
        putLe24(anmf, quint32(frame.width() - 1));
        putLe24(anmf, quint32(frame.height() - 1));
        putLe24(anmf, 20);
        anmf.append(char(moving ? i % 2 : 0)); // every other frame cleared after it
        body += riffChunk("ANMF", anmf + image);
    }
    return riffChunk("RIFF", body);
}

} // namespace hostile
