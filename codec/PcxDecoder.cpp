// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "codec/PcxDecoder.h"

#include "codec/DecodeCost.h"
#include "codec/DecoderSupport.h"
#include "codec/JobProgress.h"

#include <QImage>
#include <QList>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace codec {

namespace {

constexpr qsizetype kHeaderSize = 128;
// The 256-colour palette is 768 bytes of R, G, B at the very end of the file, after a marker byte.
constexpr qsizetype kPaletteSize = 768;
constexpr quint8 kPaletteMarker = 0x0C;

struct PcxHeader {
    int bitsPerPixel = 0;
    int planes = 0;
    int bytesPerLine = 0;
    int width = 0;
    int height = 0;
};

quint16 le16(QByteArrayView data, qsizetype offset)
{
    return qFromLittleEndian<quint16>(data.data() + offset);
}

// Byte 0 must be 0x0A and byte 2 must be 1, the run-length coding, because RleReader is the only
// decoder.
std::optional<PcxHeader> readHeader(QByteArrayView data)
{
    if (data.size() < kHeaderSize || quint8(data[0]) != 0x0A || quint8(data[2]) != 1)
        return std::nullopt;
    PcxHeader header;
    header.bitsPerPixel = quint8(data[3]);
    header.planes = quint8(data[65]);
    header.bytesPerLine = le16(data, 66);
    // The bounds are inclusive: xMin 0 and xMax 639 give a width of 640.
    const int xMin = le16(data, 4), yMin = le16(data, 6), xMax = le16(data, 8), yMax = le16(data, 10);
    if (xMax < xMin || yMax < yMin)
        return std::nullopt;
    header.width = xMax - xMin + 1;
    header.height = yMax - yMin + 1;

    // Each plane's row must cover the width: one byte per pixel at 8 bits, or (width + 7) / 8
    // bytes at 1 bit (a width of 10 needs 2). More bytes are allowed as padding.
    int minBytesPerLine = 0;
    if (header.bitsPerPixel == 8 && (header.planes == 1 || header.planes == 3 || header.planes == 4))
        minBytesPerLine = header.width;
    else if (header.bitsPerPixel == 1 && header.planes >= 1 && header.planes <= 4)
        minBytesPerLine = (header.width + 7) / 8;
    else
        return std::nullopt;
    if (header.bytesPerLine < minBytesPerLine)
        return std::nullopt;
    return header;
}

// PCX run-length coding: a byte with both top bits set repeats the next byte (its low
// six bits) times; any other byte stands for itself. Runs may cross scanlines.
class RleReader {
public:
    // The position and the current run persist across read calls, so a run cut at the end of a row
    // carries on into the next row.
    explicit RleReader(QByteArrayView data) : m_data(data) {}

    // Fills the whole buffer; past the end of the data it fills zeros.
    void read(uchar *out, qsizetype count)
    {
        qsizetype written = 0;
        while (written < count) {
            if (m_runLeft == 0 && !nextRun()) {
                // Once the data is exhausted, the rest of the row and every later row decode from
                // zero bytes.
                std::memset(out + written, 0, size_t(count - written));
                return;
            }
            // A run of 10 with 4 bytes still needed writes 4 and keeps 6 for the next call.
            const qsizetype n = qMin(count - written, qsizetype(m_runLeft));
            std::memset(out + written, m_runValue, size_t(n));
            written += n;
            m_runLeft -= int(n);
        }
    }

private:
    bool nextRun()
    {
        while (m_pos < m_data.size()) {
            const quint8 code = quint8(m_data[m_pos++]);
            // For example, 0xC5 0x20 gives five bytes of 0x20, and 0x41 gives one byte of 0x41.
            if ((code & 0xC0) != 0xC0) {
                m_runValue = code;
                m_runLeft = 1;
                return true;
            }
            // A count byte with no value byte after it ends the data.
            if (m_pos >= m_data.size())
                return false;
            m_runValue = quint8(m_data[m_pos++]);
            m_runLeft = code & 0x3F;
            // A count of 0 yields nothing, so the next code is read.
            if (m_runLeft > 0)
                return true;
        }
        return false;
    }

    QByteArrayView m_data;
    qsizetype m_pos = 0;
    int m_runLeft = 0;
    quint8 m_runValue = 0;
};

// Version 3 files carry no palette; multi-plane ones use the standard 16 EGA colours.
// Tells how far the rows are, every so many rows; false once the job is cancelled.
bool rowsGoOn(int y, int height)
{
    constexpr int kRowsPerReport = 64;
    // Rows 0, 64, 128 and so on report progress, and cancellation is checked only on those rows.
    if (y % kRowsPerReport != 0)
        return true;
    reportProgress(y, height);
    return !jobCancelled();
}

constexpr std::array<QRgb, 16> kEgaPalette = {
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF,
};

void decodeOneBit(const PcxHeader &header, RleReader &rle, QImage &image)
{
    // The planes of a row lie one after another, each bytesPerLine bytes long.
    const qsizetype bpl = header.bytesPerLine;
    QList<uchar> line(bpl * header.planes);
    for (int y = 0; y < header.height && rowsGoOn(y, header.height); ++y) {
        rle.read(line.data(), line.size());
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < header.width; ++x) {
            // Bits are read from the high end first: pixel 0 is bit 7 of byte 0, and pixel 9 is
            // bit 6 of byte 1.
            const int shift = 7 - (x & 7);
            int index = 0;
            for (int p = 0; p < header.planes; ++p)
                index |= ((line[p * bpl + x / 8] >> shift) & 1) << p;
            // A single plane is plain black and white; the EGA colours are used only with 2 to 4
            // planes.
            if (header.planes == 1)
                out[x] = index ? 0xFFFFFFFF : 0xFF000000;
            else
                out[x] = kEgaPalette[size_t(index)];
        }
    }
}

std::array<QRgb, 256> palette256(QByteArrayView data, bool present)
{
    std::array<QRgb, 256> palette{};
    // start is used only when the palette is present, so shorter data is never read here.
    const qsizetype start = data.size() - kPaletteSize;
    for (int i = 0; i < 256; ++i) {
        // Without the trailing palette the indices are taken as grey levels.
        palette[size_t(i)] = present ? qRgb(quint8(data[start + 3 * i]), quint8(data[start + 3 * i + 1]),
                                            quint8(data[start + 3 * i + 2]))
                                     : qRgb(i, i, i);
    }
    return palette;
}

// Returns whether any pixel is less than opaque.
bool decodeEightBit(const PcxHeader &header, RleReader &rle, const std::array<QRgb, 256> &palette, QImage &image)
{
    const qsizetype bpl = header.bytesPerLine;
    QList<uchar> line(bpl * header.planes);
    const uchar *r = line.data();
    const uchar *g = r + bpl;
    const uchar *b = g + bpl;
    const uchar *a = b + bpl;
    bool translucent = false;
    for (int y = 0; y < header.height && rowsGoOn(y, header.height); ++y) {
        rle.read(line.data(), line.size());
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        // readHeader admits only 1, 3 or 4 planes at 8 bits, so the default case is the RGBA
        // layout.
        switch (header.planes) {
        case 1:
            for (int x = 0; x < header.width; ++x)
                out[x] = palette[r[x]];
            break;
        case 3:
            for (int x = 0; x < header.width; ++x)
                out[x] = qRgb(r[x], g[x], b[x]);
            break;
        default:
            for (int x = 0; x < header.width; ++x) {
                out[x] = qRgba(r[x], g[x], b[x], a[x]);
                // This is recorded so the caller can choose between premultiplied and opaque
                // output.
                translucent = translucent || a[x] != 0xFF;
            }
            break;
        }
    }
    return translucent;
}

} // namespace

std::optional<DecodedPicture> decodePcx(QByteArrayView data, const DecodeLimits &limits)
{
    const std::optional<PcxHeader> header = readHeader(data);
    if (!header)
        return std::nullopt;
    if (!pcxAffordable(header->width, header->height, data.size(), limits))
        return std::nullopt;
    // While decoding, the image stays Format_ARGB32 so that qRgba stores straight alpha.
    const bool withAlpha = header->bitsPerPixel == 8 && header->planes == 4;
    QImage image = allocateFrame(QSize(header->width, header->height),
                                 withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32, limits);
    if (image.isNull())
        return std::nullopt;

    // readHeader has ensured that at least kHeaderSize bytes exist.
    QByteArrayView pixelData = data.sliced(kHeaderSize);
    if (header->bitsPerPixel == 1) {
        RleReader rle(pixelData);
        decodeOneBit(*header, rle, image);
        // A cancelled job's partly decoded picture is dropped.
        if (jobCancelled())
            return std::nullopt;
        return stillPicture(std::move(image));
    }

    // A palette counts only for one plane, with the marker 769 bytes from the end; chopping it off
    // keeps the palette bytes from being decoded as pixels.
    const bool hasPalette = header->planes == 1 && data.size() >= kHeaderSize + 1 + kPaletteSize
                            && quint8(data[data.size() - kPaletteSize - 1]) == kPaletteMarker;
    if (hasPalette)
        pixelData.chop(kPaletteSize + 1);
    RleReader rle(pixelData);
    const bool translucent = decodeEightBit(*header, rle, palette256(data, hasPalette), image);
    if (jobCancelled())
        return std::nullopt;
    if (withAlpha) {
        // Translucent pixels are premultiplied, as DecodedPicture requires; when every alpha byte
        // is 0xFF, the same bytes are reread as RGB32 without copying.
        if (translucent)
            image.convertTo(QImage::Format_ARGB32_Premultiplied);
        else
            image.reinterpretAsFormat(QImage::Format_RGB32);
        // convertTo can fail to allocate and leave the image null.
        if (image.isNull())
            return std::nullopt;
    }
    return stillPicture(std::move(image));
}

} // namespace codec
