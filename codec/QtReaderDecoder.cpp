// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "codec/QtReaderDecoder.h"

#include "codec/BmpHeader.h"
#include "codec/DecodeCost.h"
#include "codec/DecoderSupport.h"
#include "codec/FrameStream.h"
#include "codec/JobProgress.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QSize>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace codec {

namespace {

// The file's bytes as Qt's reader takes them. Every read fails once the job is cancelled,
// which ends the decode. For formats read row by row (BMP, PNG), how far the reader has
// read is how far the decode is, and that is reported.
class WatchedBuffer : public QBuffer {
public:
    // Wraps the bytes without taking ownership; the reporting flag is fixed for the buffer's life.
    WatchedBuffer(QByteArray *bytes, bool reports) : QBuffer(bytes), m_reports(reports) {}

protected:
    // Each read first checks for cancellation, then passes straight through to QBuffer.
    qint64 readData(char *data, qint64 maxSize) override
    {
        // A -1 from readData is a device error, so the reader's current read fails and the decode
        // stops there.
        if (jobCancelled())
            return -1;
        const qint64 read = QBuffer::readData(data, maxSize);
        // Only reads that delivered bytes are reported, as the offset reached out of the buffer's
        // whole size.
        if (m_reports && read > 0)
            reportProgress(pos() + read, size());
        return read;
    }

private:
    const bool m_reports;
};

// What the reader will give for the current image; unknown sizes pass, Qt's own
// allocation limit then stands behind them.
bool declaredSizeFits(QSize declared, const DecodeLimits &limits)
{
    if (!declared.isValid() || declared.isEmpty())
        return true;
    return fitsLimits(declared, 4, limits);
}

// Picks the largest entry of an icon or cursor that passes the limits, falling back to smaller
// ones when a read fails.
std::optional<DecodedPicture> readLargestImage(QImageReader &reader, QByteArrayView data, const DecodeLimits &limits)
{
    struct Candidate {
        int index;
        qint64 area;
    };
    QList<Candidate> candidates;
    // At most 256 entries are looked at; an unknown or zero count leaves no candidates, and the
    // result is nothing.
    const int count = std::min(reader.imageCount(), 256);
    for (int i = 0; i < count; ++i) {
        // An entry that is unaffordable, or that the reader cannot reach, is skipped rather than
        // ending the search.
        if (!iconEntryAffordable(data, i, limits) || !reader.jumpToImage(i))
            continue;
        const QSize size = reader.size();
        if (size.isValid() && !size.isEmpty() && fitsLimits(size, 4, limits))
            candidates.append({i, qint64(size.width()) * size.height()});
    }
    // Stable, so among equal sizes the first listed wins.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate &a, const Candidate &b) { return a.area > b.area; });
    // Tries candidates largest first: entries of 16×16, 256×256 and 48×48 are tried as 256, then
    // 48, then 16, and the first that reads and converts is returned.
    for (const Candidate &candidate : candidates) {
        QImage image;
        if (reader.jumpToImage(candidate.index) && reader.read(&image)) {
            image = toDisplayFormat(std::move(image));
            if (!image.isNull())
                return stillPicture(std::move(image));
        }
    }
    return std::nullopt;
}

// Reads frames one after another until the frame cap, the byte budget, a failed read or a still
// format stops it.
std::optional<DecodedPicture> readFrames(QImageReader &reader, const DecodeLimits &limits)
{
    const QSize canvas = reader.size();
    // The next frame's cost is estimated from the canvas at four bytes a pixel; a 500×400 canvas
    // gives 800,000. An unknown canvas gives 0, so only frames already read count.
    const qint64 frameBytes = canvas.isValid() ? qint64(canvas.width()) * canvas.height() * 4 : 0;
    DecodedPicture picture;
    qint64 totalBytes = 0;
    // The first frame is always attempted, since the budget check below skips an empty list.
    while (picture.frames.size() < limits.maxFrames) {
        // Beyond the budget the frames decoded so far still play.
        if (!picture.frames.isEmpty() && totalBytes + frameBytes > limits.maxAnimationBytes)
            break;
        QImage frame;
        if (!reader.read(&frame))
            break;
        frame = toDisplayFormat(std::move(frame));
        // A frame that fails conversion or the limits ends the sequence; the frames before it are
        // kept.
        if (frame.isNull() || !fitsLimits(frame.size(), 4, limits))
            break;
        // The running total uses each frame's real size, not the canvas estimate.
        totalBytes += frame.sizeInBytes();
        picture.frames.append(std::move(frame));
        picture.frameDelaysMs.append(frameDelay(reader.nextImageDelay()));
        // A reader without animation yields exactly one frame.
        if (!reader.supportsAnimation())
            break;
    }
    if (picture.frames.isEmpty())
        return std::nullopt;
    // A lone frame is a still picture, so its delay is zeroed.
    if (picture.frames.size() == 1)
        picture.frameDelaysMs.first() = 0;
    return picture;
}

// Header-only checks made before any pixels are decoded; false refuses the file.
bool declaredSizesAffordable(QByteArrayView data, PictureFormat format, const DecodeLimits &limits)
{
    switch (format) {
    case PictureFormat::Bmp: {
        // The BMP's declared size is checked only when one can be read, and bmpAffordable must
        // pass as well.
        const QSize declared = bmpDeclaredSize(data);
        if (declared.isValid() && !declaredSizeFits(declared, limits))
            return false;
        return bmpAffordable(data, limits);
    }
    case PictureFormat::Icon:
    case PictureFormat::Cursor: return true; // entry by entry in readLargestImage
    case PictureFormat::Gif: return gifAffordable(data, limits);
    case PictureFormat::Png: return pngAffordable(data, limits);
    case PictureFormat::WebP: return webpAffordable(data, limits);
    // Any format not listed is refused, so both public entry points return nothing for it.
    default: return false;
    }
}

// Decodes only the first frame; later frames are left to a FrameStream built later from the kept
// bytes.
std::optional<DecodedPicture> decodeAnimationStart(const QByteArray &data, PictureFormat format,
                                                   const DecodeLimits &limits)
{
    FrameStream stream(data, format, limits);
    if (!stream.valid())
        return std::nullopt;
    // The delay is read before advance() moves the stream, so it is the first frame's.
    DecodedPicture picture = stillPicture(stream.frame());
    const int firstDelay = stream.delayMs();
    // Only a second frame that decodes makes an animation.
    if (stream.hasMore() && stream.advance() && stream.index() > 0) {
        // index() above 0 confirms that advance() really moved past the first frame.
        picture.frameDelaysMs.first() = firstDelay;
        picture.animationData = data;
        picture.animationFormat = format;
    }
    return picture;
}

} // namespace

// Only raises Qt's limit: 0, which Qt treats as no limit, and any value already at or above
// kQtAllocationLimitMb are left as they are; the default 256 becomes 2048.
void prepareImageReaders()
{
    const int current = QImageReader::allocationLimit();
    if (current != 0 && current < kQtAllocationLimitMb)
        QImageReader::setAllocationLimit(kQtAllocationLimitMb);
}

std::optional<DecodedPicture> decodeAnimationForDisplay(const QByteArray &data, PictureFormat format,
                                                        const DecodeLimits &limits)
{
    // The cheap header checks come first, so an oversized file is refused before FrameStream
    // decodes anything.
    if (!declaredSizesAffordable(data, format, limits))
        return std::nullopt;
    return decodeAnimationStart(data, format, limits);
}

std::optional<DecodedPicture> decodeWithQt(QByteArrayView data, PictureFormat format, const DecodeLimits &limits)
{
    const QByteArray formatName = readerFormat(format);
    if (formatName.isEmpty() || !declaredSizesAffordable(data, format, limits))
        return std::nullopt;

    // fromRawData does not copy, so data must outlive the buffer and reader, which live only
    // inside this call.
    QByteArray bytes = QByteArray::fromRawData(data.data(), data.size());
    // Progress is reported only for BMP and PNG.
    WatchedBuffer buffer(&bytes, format == PictureFormat::Bmp || format == PictureFormat::Png);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    QImageReader reader(&buffer, formatName);
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead())
        return std::nullopt;
    // A negative declared height is taken as its magnitude before the check, so -600 is checked as
    // 600.
    QSize declared = reader.size();
    declared.setHeight(std::abs(declared.height()));
    if (!declaredSizeFits(declared, limits))
        return std::nullopt;

    // Icons and cursors give their largest entry, GIF and WebP all their frames, and every other
    // format one image.
    switch (format) {
    case PictureFormat::Icon:
    case PictureFormat::Cursor: return readLargestImage(reader, data, limits);
    case PictureFormat::Gif:
    case PictureFormat::WebP: return readFrames(reader, limits);
    default: {
        QImage image;
        if (!reader.read(&image))
            return std::nullopt;
        image = toDisplayFormat(std::move(image));
        if (image.isNull())
            return std::nullopt;
        if (format == PictureFormat::Bmp)
            widenBmpChannels(image, data);
        return stillPicture(std::move(image));
    }
    }
}

} // namespace codec
