// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Output.h"

#include <QFont>
#include <QPainter>

#include <turbojpeg.h>

#include <algorithm>
#include <memory>

namespace templates {

namespace {

// Fixed JPEG quality that encodeJpeg passes on every call, together with fixed flags and 4:4:4
// sampling, so equal pixels give equal bytes.
constexpr int kQuality = 98;

// Lets unique_ptr release the turbojpeg handle on every return path, including the early failure
// returns.
struct TjDeleter {
    void operator()(void *handle) const { tjDestroy(handle); }
};
using TjHandle = std::unique_ptr<void, TjDeleter>;

} // namespace

// Returns nullopt when the compressor cannot be created or tjCompress2 reports an error; otherwise
// returns a copy of the encoded bytes.
std::optional<QByteArray> encodeJpeg(const QImage &image, bool progressive)
{
    // The conversion gives the tightly packed 3-byte RGB layout that TJPF_RGB expects; any row
    // padding is covered by passing bytesPerLine as the pitch.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    TjHandle handle(tjInitCompress());
    if (!handle)
        return std::nullopt;
    unsigned char *out = nullptr;
    unsigned long size = 0;
    // Accurate DCT is always set; the progressive flag is added only on request, so the caller
    // chooses between the two byte layouts.
    const int flags = TJFLAG_ACCURATEDCT | (progressive ? TJFLAG_PROGRESSIVE : 0);
    // With out starting as nullptr, the library allocates the output buffer and reports its length
    // in size.
    const int rc = tjCompress2(handle.get(), rgb.constBits(), rgb.width(), static_cast<int>(rgb.bytesPerLine()),
                               rgb.height(), TJPF_RGB, &out, &size, TJSAMP_444, kQuality, flags);
    // The encoded bytes are copied into a QByteArray before tjFree, so the result does not depend
    // on the library buffer.
    std::optional<QByteArray> result;
    if (rc == 0)
        result = QByteArray(reinterpret_cast<const char *>(out), static_cast<qsizetype>(size));
    // Runs on both success and failure, so the library buffer is released either way.
    tjFree(out);
    return result;
}

// Returns a null QImage if the decompressor cannot be created, the header is unreadable or
// decompression fails.
QImage decodeJpeg(const QByteArray &jpeg)
{
    TjHandle handle(tjInitDecompress());
    if (!handle)
        return {};
    const auto *data = reinterpret_cast<const unsigned char *>(jpeg.constData());
    const auto size = static_cast<unsigned long>(jpeg.size());
    int width = 0, height = 0, subsamp = 0, colourspace = 0;
    // The header is read first so the target image can be allocated at the exact decoded size.
    if (tjDecompressHeader3(handle.get(), data, size, &width, &height, &subsamp, &colourspace) != 0)
        return {};
    QImage image(width, height, QImage::Format_RGB888);
    // Decodes straight into the QImage rows, using its own stride as the pitch, so padded rows are
    // filled correctly.
    if (tjDecompress2(handle.get(), data, size, image.bits(), width, static_cast<int>(image.bytesPerLine()), height,
                      TJPF_RGB, TJFLAG_ACCURATEDCT)
        != 0)
        return {};
    return image;
}

// Lays the pictures out in an 8-column grid of 200-pixel cells, each with a 30-pixel label strip
// below and 12-pixel gaps; names must have at least as many entries as pictures. Example: 53
// pictures give 7 rows, a sheet 1708 wide and 1706 tall.
QImage contactSheet(const std::vector<QImage> &pictures, const std::vector<QString> &names)
{
    constexpr int kColumns = 8;
    constexpr int kThumb = 200;
    constexpr int kLabel = 30;
    constexpr int kGap = 12;
    const int count = static_cast<int>(pictures.size());
    // Ceiling division, so a partly filled last row still gets space.
    const int rows = (count + kColumns - 1) / kColumns;
    QImage sheet(kGap + kColumns * (kThumb + kGap), kGap + rows * (kThumb + kLabel + kGap), QImage::Format_RGB32);
    sheet.fill(QColor(0x6b, 0x6f, 0x78));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(16);
    p.setFont(font);
    for (int i = 0; i < count; ++i) {
        const QRect cell(kGap + (i % kColumns) * (kThumb + kGap), kGap + (i / kColumns) * (kThumb + kLabel + kGap),
                         kThumb, kThumb);
        const QImage &picture = pictures[static_cast<std::size_t>(i)];
        // The scale is capped at 1, so small pictures are never enlarged. Example: 400x300 gives
        // min(0.5, 0.667) = 0.5, shown at 200x150.
        const double scale = std::min(1.0, std::min(static_cast<double>(kThumb) / picture.width(),
                                                    static_cast<double>(kThumb) / picture.height()));
        const QSize shown(static_cast<int>(picture.width() * scale), static_cast<int>(picture.height() * scale));
        // Centres the scaled picture in its square cell.
        const QRect target(cell.center().x() - shown.width() / 2, cell.center().y() - shown.height() / 2, shown.width(),
                           shown.height());
        p.drawImage(target, picture);
        p.setPen(Qt::white);
        // The label is the two-digit zero-padded index followed by the name, e.g. "07 panda",
        // centred in the strip under the cell.
        p.drawText(QRect(cell.left(), cell.bottom() + 2, kThumb, kLabel), Qt::AlignCenter,
                   QStringLiteral("%1 %2").arg(i, 2, 10, QLatin1Char('0')).arg(names[static_cast<std::size_t>(i)]));
    }
    p.end();
    return sheet;
}

} // namespace templates
