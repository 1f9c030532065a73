// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Small files whose headers claim far more than they hold, made in a few lines each so
// that no large fixture is needed: for the decoder's tests, the drop tests and the drop
// benchmark.

#include <QByteArray>
#include <QSize>

namespace hostile {

// A JPEG whose frame header claims `size`, cut right after its first scan header; with
// an Exif orientation when `orientation` is not 1.
QByteArray jpegHeaderOnly(QSize size, bool progressive, int orientation = 1);
// A 128-byte PCX header (8 bits, one plane) and no pixel data.
QByteArray pcxHeaderOnly(QSize size);
// A 24-bit uncompressed BMP claiming `size` with the pixels of its first `rows` rows only.
QByteArray bmpCut(QSize size, int rows);
// An 8-bit run-length BMP whose data is `emptyRows` end-of-line escapes and an
// end-of-bitmap escape; stored top-down (a negative height, which the format allows only
// for uncompressed files) when asked.
QByteArray bmpRleEndOnly(QSize size, bool topDown = false, int emptyRows = 0);
// A GIF with this canvas and one frame of `frame` whose data is a clear and an end code.
QByteArray gifHeaderOnly(QSize canvas, QSize frame);
// A GIF animation of `frames` frames of one pixel each, 20 ms apart, on `canvas`.
QByteArray gifAnimation(QSize canvas, int frames);
// A GIF animation of `frames` frames of 2 × 2 pixels, each at another place on `canvas`,
// with every way of disposing of a frame after it and transparency in every other one.
QByteArray gifMovingFrames(QSize canvas, int frames);
// An icon whose one entry is this PNG.
QByteArray iconWithPng(const QByteArray &png);
// A PNG (8-bit grey) claiming `size` with an empty image data stream.
QByteArray pngHeaderOnly(QSize size);
QByteArray pngHeaderOnly(quint32 width, quint32 height);
// A real PNG of a grey picture: deflate at its best, so as small as such a picture gets.
QByteArray greyPng(QSize size);
// An animated WebP of `frames` copies of a small lossless picture on `canvas`, all at its
// top left or, when `moving`, each at another place and every other one cleared after it.
QByteArray webpAnimation(QSize canvas, int frames, QSize frame = QSize(8, 8), bool moving = false);

// A progressive JPEG of one flat colour made by hand: a DC scan, then the first AC scan of
// the first component `acScans` times over (each one a full pass over its coefficients).
// `components` is 1 (grey) or 3.
QByteArray progressiveJpeg(QSize size, int components, int acScans);
// An arithmetic-coded JPEG (three components) whose scan holds `dataBytes` zero bytes.
QByteArray arithmeticJpeg(QSize size, qsizetype dataBytes = 0);
// A valid PNG whose pixels are all zero: `depth` bits a channel, the colour type as the
// format numbers it (0 grey, 2 RGB, 4 grey and alpha, 6 RGBA), optionally interlaced.
QByteArray zeroPng(QSize size, int depth, int colourType, bool interlaced);
// A valid lossless WebP of one opaque grey, in a dozen bytes of image data followed by
// `padding` bytes that the decoder does not read.
QByteArray webpLosslessOneColour(QSize size, qsizetype padding = 0);

// An Exif APP1 segment with this orientation, inserted right after SOI.
QByteArray withOrientation(const QByteArray &jpeg, int orientation);

} // namespace hostile
