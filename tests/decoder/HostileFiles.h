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
// An 8-bit run-length BMP whose data is one end-of-bitmap escape.
QByteArray bmpRleEndOnly(QSize size);
// A GIF with this canvas and one frame of `frame` whose data is a clear and an end code.
QByteArray gifHeaderOnly(QSize canvas, QSize frame);
// A GIF animation of `frames` frames of one pixel each, 20 ms apart, on `canvas`.
QByteArray gifAnimation(QSize canvas, int frames);
// An icon whose one entry is this PNG.
QByteArray iconWithPng(const QByteArray &png);
// A PNG (8-bit grey) claiming `size` with an empty image data stream.
QByteArray pngHeaderOnly(QSize size);
// A real PNG of a grey picture: deflate at its best, so as small as such a picture gets.
QByteArray greyPng(QSize size);
// An animated WebP of `frames` copies of a small lossless picture on `canvas`.
QByteArray webpAnimation(QSize canvas, int frames, QSize frame = QSize(8, 8));

// An Exif APP1 segment with this orientation, inserted right after SOI.
QByteArray withOrientation(const QByteArray &jpeg, int orientation);

} // namespace hostile
