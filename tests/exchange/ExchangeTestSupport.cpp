// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExchangeTestSupport.h"

#include <QDir>
#include <QFile>

#include <turbojpeg.h>

#include <memory>

namespace exchange::test {

// Builds the pattern in RGB32 and converts only at the end, so every requested format carries the
// same colours. Red is (x*7+y)&0xff, so pixel (1,0) has red 7 and pixel (0,1) has red 1.
QImage patternPicture(int width, int height, QImage::Format format)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgb((x * 7 + y) & 0xff, (y * 13 + 5) & 0xff, (x + 3 * y) & 0xff);
    }
    return format == QImage::Format_RGB32 ? image : image.convertToFormat(format);
}

// Little-endian: the bytes 01 02 03 04 at the offset give 0x04030201. The caller must make sure
// offset+4 does not exceed the array's size.
quint32 readU32(const QByteArray &data, qsizetype offset)
{
    const auto *u = reinterpret_cast<const unsigned char *>(data.constData() + offset);
    return quint32(u[0]) | (quint32(u[1]) << 8) | (quint32(u[2]) << 16) | (quint32(u[3]) << 24);
}

// Little-endian: the bytes 34 12 give 0x1234. The caller must make sure offset+2 does not exceed
// the array's size.
quint16 readU16(const QByteArray &data, qsizetype offset)
{
    const auto *u = reinterpret_cast<const unsigned char *>(data.constData() + offset);
    return quint16(u[0] | (u[1] << 8));
}

std::optional<DecodedJpeg> decodeJpeg(QByteArrayView jpeg)
{
    // The deleter hands the TurboJPEG handle back to tjDestroy on every return path, including the
    // early failures.
    struct Deleter {
        void operator()(void *h) const { tjDestroy(h); }
    };
    std::unique_ptr<void, Deleter> handle(tjInitDecompress());
    // A handle that could not be created and an empty input both give nullopt before any decoding
    // starts.
    if (!handle || jpeg.isEmpty())
        return std::nullopt;
    auto *data = const_cast<unsigned char *>(reinterpret_cast<const unsigned char *>(jpeg.data()));
    const auto size = static_cast<unsigned long>(jpeg.size());
    int width = 0, height = 0, subsampling = -1, colourspace = -1;
    // Reading the header first gives the size for the target image and the subsampling reported in
    // the result; a header TurboJPEG cannot parse gives nullopt.
    if (tjDecompressHeader3(handle.get(), data, size, &width, &height, &subsampling, &colourspace) != 0)
        return std::nullopt;
    DecodedJpeg decoded;
    decoded.subsampling = subsampling;
    // In memory, RGB32 stores each pixel as one native 32-bit 0xffRRGGBB value, which on a
    // little-endian machine is laid out as B, G, R, X bytes and so matches TJPF_BGRX; bytesPerLine
    // is passed as the pitch.
    decoded.image = QImage(width, height, QImage::Format_RGB32);
    if (tjDecompress2(handle.get(), data, size, decoded.image.bits(), width, int(decoded.image.bytesPerLine()), height,
                      TJPF_BGRX, 0)
        != 0)
        return std::nullopt;
    return decoded;
}

// Walks the marker segments, starting after the two SOI bytes. SOF0 to SOF2 store the component
// count at offset 9, followed by three bytes per component (id, sampling, table), so component c's
// sampling byte is at i+11+3c; 0x11 means 1x1 and 0x22 means 2x2.
QList<int> frameSamplingFactors(QByteArrayView jpeg)
{
    const auto byte = [&](qsizetype i) { return int(static_cast<unsigned char>(jpeg[i])); };
    qsizetype i = 2;
    // Stops at a byte that is not 0xff or at a truncated segment header and returns an empty list.
    // Each step skips the marker plus its length, which counts the length field itself, so an APP0
    // with length 16 moves i by 18.
    while (i + 4 <= jpeg.size() && byte(i) == 0xff) {
        const int marker = byte(i + 1);
        const qsizetype length = (byte(i + 2) << 8) | byte(i + 3);
        if (marker >= 0xc0 && marker <= 0xc2) {
            QList<int> factors;
            const int components = byte(i + 9);
            for (int c = 0; c < components && i + 12 + 3 * c <= jpeg.size(); ++c)
                factors.append(byte(i + 11 + 3 * c));
            return factors;
        }
        i += 2 + length;
    }
    return {};
}

QStringList folderEntries(const QString &folder)
{
    // Sorted by name, with . and .. left out, so a list can be compared directly with an expected
    // QStringList.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray readWholeFile(const QString &path)
{
    QFile file(path);
    // An unopenable file and an empty file both give an empty array.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace exchange::test
