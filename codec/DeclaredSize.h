// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "codec/PictureDecoder.h"

#include <QByteArrayView>
#include <QtGlobal>

namespace codec {

// What a decode may cost is decided from the sizes a file declares, before anything is
// allocated: every frame and canvas must be within the pixel budget, and a picture larger
// than kAffordablePixels must come with enough data to deliver a fair part of it.
//
// The rule: a coder with a known best rate (JPEG's Huffman coding, PCX and BMP rows, PNG's
// deflate, GIF's LZW) may declare at most kDataShare times the pixels its data could
// deliver at that rate, so a file cut short still shows, but a header alone does not
// allocate hundreds of megabytes. Coders without such a bound (arithmetic-coded JPEG,
// WebP, BMP run-length escapes) may declare at most kCeilingPixelsPerByte per byte,
// far beyond what real pictures compress to.
inline constexpr qint64 kAffordablePixels = 16LL * 1000 * 1000;
inline constexpr qint64 kDataShare = 4;
inline constexpr qint64 kCeilingPixelsPerByte = 4096;

// True when pixels may be allocated for data that could deliver at most `deliverable`.
bool affordable(qint64 pixels, qint64 deliverable, const DecodeLimits &limits);

// The checks by format, on the whole file; each is false for a size beyond the budget or
// beyond what the data could deliver, true when the header is too short to tell (the
// decoder then refuses it itself).
bool bmpAffordable(QByteArrayView data, const DecodeLimits &limits);
// An icon's entries are checked one by one (by their place in its directory): the
// others may still be shown.
bool iconEntryAffordable(QByteArrayView data, int index, const DecodeLimits &limits);
bool gifAffordable(QByteArrayView data, const DecodeLimits &limits);
bool pngAffordable(QByteArrayView data, const DecodeLimits &limits);
bool webpAffordable(QByteArrayView data, const DecodeLimits &limits);

} // namespace codec
