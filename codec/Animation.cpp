// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "codec/Animation.h"

#include <QPainter>

#include <cmath>

namespace codec {

// The frame comes back in one of three ways: unchanged when it is already RGB32, converted when it
// has no alpha to blend, and otherwise painted over a black RGB32 image so that translucent pixels
// darken toward black.
QImage opaqueFrame(const QImage &frame)
{
    if (frame.format() == QImage::Format_RGB32)
        return frame;
    if (!frame.hasAlphaChannel())
        return frame.convertToFormat(QImage::Format_RGB32);
    QImage flat(frame.size(), QImage::Format_RGB32);
    // Allocation of the flat image can fail for a huge frame; the caller gets a null image rather
    // than a crash.
    if (flat.isNull())
        return {};
    flat.fill(Qt::black);
    QPainter painter(&flat);
    painter.drawImage(0, 0, frame);
    return flat;
}

bool animationWithinBudget(QSize size, int frameCount)
{
    if (size.isEmpty() || frameCount <= 0)
        return false;
    // The product is taken in 64 bits, since width × height × frames overflows int well before the
    // budget: 1000 frames of 1000 × 1000 are one gigapixel, within it.
    return qint64(size.width()) * size.height() * frameCount <= kMaxAnimationPixels;
}

ColourCount::ColourCount() : m_slots(size_t(1) << kBits, 0)
{
}

void ColourCount::add(const QImage &picture, QRect rect)
{
    rect &= picture.rect();
    if (picture.depth() != 32)
        return;
    // Scanning stops at the first row after the count passes kDrawingColours, since further
    // colours cannot change the verdict.
    for (int y = rect.top(); y <= rect.bottom() && !photographic(); ++y) {
        const auto *row = reinterpret_cast<const quint32 *>(picture.constScanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x)
            insert(row[x] | 0xff000000u); // opaque colours only, so never 0, the empty slot
    }
}

void ColourCount::insert(quint32 colour)
{
    const quint32 mask = (1u << kBits) - 1;
    // Multiplicative hashing keeps the top kBits bits, a slot in 0 to 16383; collisions probe the
    // next slots, wrapping through the mask. At most 4097 of the 16384 slots are ever filled, so
    // the probe always reaches an empty one.
    quint32 slot = (colour * 0x9E3779B1u) >> (32 - kBits);
    while (m_slots[slot] != 0) {
        if (m_slots[slot] == colour)
            return;
        slot = (slot + 1) & mask;
    }
    if (!photographic()) {
        m_slots[slot] = colour;
        ++m_count;
    }
}

int CentisecondClock::next(int delayMs)
{
    // A negative delay counts as zero, so elapsed time never goes back.
    m_elapsedMs += std::max(delayMs, 0);
    // Half a hundredth rounds up, so frames of 25 ms alternate between 3 and 2 hundredths.
    const qint64 due = (m_elapsedMs + 5) / 10;
    // For 25 ms frames the elapsed times are 25, 50, 75 ms, due 3, 5, 8 hundredths, so the delays
    // are 3, 2, 3. The minimum of 2 can put the written total ahead of the elapsed time, and later
    // frames then absorb the surplus.
    const auto delay = int(std::max<qint64>(due - m_writtenCs, kMinimumCentiseconds));
    m_writtenCs += delay;
    return delay;
}

} // namespace codec
