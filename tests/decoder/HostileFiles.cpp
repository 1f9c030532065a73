// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HostileFiles.h"

#include "GifCodes.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

#include <array>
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

QByteArray pngWith(QSize size, const QByteArray &idat)
{
    QByteArray header;
    putBe32(header, quint32(size.width()));
    putBe32(header, quint32(size.height()));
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

QByteArray bmpRleEndOnly(QSize size)
{
    return bmpHeader(size, 8, 1, 256) + QByteArray("\0\x01", 2);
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
QByteArray lzwCodes(std::initializer_list<int> codes)
{
    const QByteArray packed = packedGifCodes(codes);
    QByteArray data;
    data.append(char(2)).append(char(packed.size())).append(packed).append(char(0));
    return data;
}

QByteArray gifFrame(QPoint at, QSize size, std::initializer_list<int> codes)
{
    QByteArray frame("\x21\xF9\x04\x04\x02\x00\x00\x00", 8); // 20 ms, kept in place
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
    return pngWith(size, QByteArray("\x78\x9C\x03\x00\x00\x00\x00\x01", 8)); // an empty zlib stream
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
    return pngWith(size, out);
}

QByteArray webpAnimation(QSize canvas, int frames, QSize frame)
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
        QByteArray anmf;
        putLe24(anmf, 0);
        putLe24(anmf, 0);
        putLe24(anmf, quint32(frame.width() - 1));
        putLe24(anmf, quint32(frame.height() - 1));
        putLe24(anmf, 20);
        anmf.append(char(0));
        body += riffChunk("ANMF", anmf + image);
    }
    return riffChunk("RIFF", body);
}

} // namespace hostile
