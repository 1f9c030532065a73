// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "codec/PictureDecoder.h"

#include <QByteArrayView>
#include <QList>
#include <QRect>
#include <QSize>
#include <QtGlobal>

namespace codec {

// Where the frames of a GIF or a WebP lie, as its headers declare them; read without
// decoding anything. A still picture has one frame.
struct AnimationLayout {
    // The canvas the reader draws every frame on: the declared one, grown to hold any
    // frame that lies beyond it.
    QSize canvas;
    QList<QRect> frames; // in the order they are read
    // True when every frame has pixels and lies on the declared canvas: only then does a
    // frame's rectangle tell which part of the canvas it changes.
    bool framesInside = true;
    bool lossless = false; // a WebP with a lossless image (which decodes through a full-size buffer)

    // The pixels of all frames together: what one pass through the animation draws.
    qint64 framePixels() const;
    qint64 largestFramePixels() const;
};

// The layout of a GIF or WebP file; empty for other formats. A header cut short gives
// what it declares up to there.
AnimationLayout animationLayout(QByteArrayView data, PictureFormat format);

} // namespace codec
