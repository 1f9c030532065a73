// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QList>
#include <QtGlobal>

#include <optional>

namespace codec {

struct DecodeLimits;

// What decoding a file costs: the memory it holds at its peak and the CPU time it takes
// on this machine.
struct DecodeCost {
    qint64 bytes = 0;
    qint64 cpuNs = 0;

    DecodeCost &operator+=(const DecodeCost &other)
    {
        bytes += other.bytes;
        cpuNs += other.cpuNs;
        return *this;
    }
};

// The one rule for every format. What decoding a file may cost is at most the larger of
// a floor and a multiple of the file's size:
//
//     memory  max(600 MB, 100 × the file's bytes)
//     CPU     max(1.5 s,  0.25 s per MB of the file)
//
// The cost is estimated from the headers before anything is allocated: the pixels and
// bytes a pixel of every buffer the decoder needs at once (the frame it decodes into, its
// converted copy, a progressive JPEG's coefficients, an animation's canvas), and the time
// to fill them (a pass over the coefficients for every scan of a JPEG, rates measured for
// each format, plus the time to read the file's data). A file whose estimate is over its
// allowance is refused. A header costs nothing to write, whereas the pixels of a real
// picture take bytes to store: a small file gets the floor, enough for any picture that
// small files really hold, and a large photo room in proportion (a 200-megapixel JPEG of
// 57 MB may take 5.7 GB). The pixel budget of DecodeLimits applies besides, and the
// machine's memory bounds every allowance.
inline constexpr qint64 kMemoryFloorBytes = 600LL * 1000 * 1000;
inline constexpr qint64 kMemoryPerFileByte = 100;
inline constexpr qint64 kCpuFloorNs = 1500LL * 1000 * 1000;
inline constexpr qint64 kCpuNsPerFileMegabyte = 250LL * 1000 * 1000;

DecodeCost decodeAllowance(qint64 fileBytes, const DecodeLimits &limits);
bool withinAllowance(const DecodeCost &estimate, qint64 fileBytes, const DecodeLimits &limits);

// The pixels of a width × height picture, or nothing when either side or the product is
// beyond the pixel budget; each side is checked before they are multiplied.
std::optional<qint64> budgetedPixels(qint64 width, qint64 height, const DecodeLimits &limits);

// What a JPEG needs, as libjpeg has read its header.
struct JpegLayout {
    struct Component {
        int id = 0;
        qint64 blocks = 0;       // the 8 × 8 blocks of one scan of it
        qint64 bufferBlocks = 0; // held for the whole picture when it comes in several scans
    };
    qint64 outputPixels = 0;
    int rowWidth = 0; // pixels in a decoded row, for the buffers of a few rows
    bool arithmetic = false;
    // Coded in several scans (progressive, or components in scans of their own): the
    // coefficients are held, and each scan is a pass over them. A file coded in one scan
    // is decoded from that scan alone.
    bool severalScans = false;
    QList<Component> components;
};
DecodeCost jpegCost(const JpegLayout &layout, QByteArrayView data);

// The checks by format, on the whole file: false for a picture beyond the pixel budget
// or whose estimate is over the allowance; true when the header is too short to tell
// (the decoder then refuses the file itself).
bool bmpAffordable(QByteArrayView data, const DecodeLimits &limits);
// An icon's entries are checked one by one (by their place in its directory): the
// others may still be shown.
bool iconEntryAffordable(QByteArrayView data, int index, const DecodeLimits &limits);
bool gifAffordable(QByteArrayView data, const DecodeLimits &limits);
bool pngAffordable(QByteArrayView data, const DecodeLimits &limits);
bool webpAffordable(QByteArrayView data, const DecodeLimits &limits);
bool pcxAffordable(qint64 width, qint64 height, qint64 fileBytes, const DecodeLimits &limits);

} // namespace codec
