// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "codec/FrameStream.h"

#include "codec/DecoderSupport.h"

#include <QImageReader>

#include <cstring>
#include <utility>

namespace codec {

int frameDelay(int delayMs)
{
    return delayMs <= 10 ? 100 : delayMs;
}

QByteArray readerFormat(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Bmp: return "bmp";
    case PictureFormat::Icon:
    case PictureFormat::Cursor: // Qt's icon reader reads cursors as well
        return "ico";
    case PictureFormat::Gif: return "gif";
    case PictureFormat::Png: return "png";
    case PictureFormat::WebP: return "webp";
    default: return {};
    }
}

FrameStream::FrameStream(QByteArray data, PictureFormat format, const DecodeLimits &limits)
    : m_data(std::move(data)), m_layout(animationLayout(m_data, format)), m_format(format), m_limits(limits)
{
    m_buffer.setBuffer(&m_data);
    restart();
}

FrameStream::~FrameStream() = default;

bool FrameStream::restart()
{
    m_reader.reset();
    m_buffer.close();
    m_frame = QImage();
    m_index = -1;
    if (!m_buffer.open(QIODevice::ReadOnly))
        return false;
    m_reader = std::make_unique<QImageReader>(&m_buffer, readerFormat(m_format));
    m_reader->setDecideFormatFromContent(false);
    return readFrame();
}

// What the reader changed on its canvas for the next frame: that frame's rectangle and
// the one before, which it clears or restores first. All of it when the rectangles are
// not known to be where the reader draws, or the canvas is not the one shown.
QRect FrameStream::changedPart(const QImage &canvas) const
{
    const int next = m_index + 1;
    const QImage::Format shown = canvas.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (next == 0 || !m_layout.framesInside || next >= m_layout.frames.size() || canvas.size() != m_layout.canvas
        || canvas.size() != m_frame.size() || m_frame.format() != shown)
        return canvas.rect();
    return (m_layout.frames.at(next) | m_layout.frames.at(next - 1)) & canvas.rect();
}

bool FrameStream::readFrame()
{
    QImage canvas;
    if (!m_reader || !m_reader->read(&canvas))
        return false;
    // The reader's canvas was checked before; a frame beyond the budget is refused anyway.
    if (!fitsLimits(canvas.size(), 4, m_limits))
        return false;
    const QRect changed = changedPart(canvas);
    if (changed == canvas.rect()) {
        // The old frame goes before the new one is converted, so two are held at most.
        m_frame = QImage();
        m_frame = toDisplayFormat(canvas);
        // A frame that shares the reader's canvas would make the reader copy it whole.
        if (m_frame.constBits() == canvas.constBits())
            m_frame = m_frame.copy();
    } else {
        const QImage part = canvas.copy(changed).convertToFormat(m_frame.format());
        if (part.isNull() || m_frame.bits() == nullptr)
            return false;
        const qsizetype rowBytes = qsizetype(part.width()) * 4;
        for (int y = 0; y < part.height(); ++y)
            std::memcpy(m_frame.scanLine(changed.y() + y) + qsizetype(changed.x()) * 4, part.constScanLine(y),
                        size_t(rowBytes));
    }
    if (m_frame.isNull())
        return false;
    m_changed = changed;
    m_delayMs = frameDelay(m_reader->nextImageDelay());
    ++m_index;
    return true;
}

bool FrameStream::hasMore() const
{
    return m_index >= 0 && m_reader && m_reader->canRead();
}

bool FrameStream::advance()
{
    if (hasMore() && readFrame())
        return true;
    return restart();
}

} // namespace codec
