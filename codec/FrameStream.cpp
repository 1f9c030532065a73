// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "codec/FrameStream.h"

#include "codec/DecoderSupport.h"

#include <QImageReader>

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
    : m_data(std::move(data)), m_format(format), m_limits(limits)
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

bool FrameStream::readFrame()
{
    QImage frame;
    if (!m_reader || !m_reader->read(&frame))
        return false;
    // The reader's canvas was checked before; a frame beyond the budget is refused anyway.
    if (!fitsLimits(frame.size(), 4, m_limits))
        return false;
    // The old frame goes before the new one is converted, so two are held at most.
    m_frame = QImage();
    m_frame = toDisplayFormat(std::move(frame));
    if (m_frame.isNull())
        return false;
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
