// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "codec/DecoderSupport.h"

#include <optional>
#include <utility>

namespace codec {

// Guards and finishes decoded frames: a size is checked against the pixel budget and the memory
// ceiling before a frame of 32-bit pixels is allocated, a finished frame is brought to the display
// format, and one frame becomes a picture with a single delay of 0.
bool fitsLimits(QSize size, int bytesPerPixel, const DecodeLimits &limits)
{
    if (size.width() <= 0 || size.height() <= 0 || bytesPerPixel <= 0)
        return false;
    const std::optional<qint64> pixels = budgetedPixels(size.width(), size.height(), limits);
    // For example, 1000 × 1000 at 4 bytes a pixel is 4,000,000 bytes, compared with
    // limits.maxMemory.
    return pixels && *pixels * bytesPerPixel <= limits.maxMemory;
}

QImage allocateFrame(QSize size, QImage::Format format, const DecodeLimits &limits)
{
    if (!fitsLimits(size, 4, limits))
        return {};
    return QImage(size, format); // null when the allocation failed
}

QImage toDisplayFormat(QImage image)
{
    const QImage::Format wanted = image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (image.format() == wanted)
        return image;
    // Moving the image into the conversion lets Qt reuse its buffer where it can.
    return std::move(image).convertToFormat(wanted);
}

DecodedPicture stillPicture(QImage frame)
{
    DecodedPicture picture;
    picture.frames.append(std::move(frame));
    picture.frameDelaysMs.append(0);
    return picture;
}

} // namespace codec
