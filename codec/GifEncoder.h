// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "codec/Animation.h"

namespace codec {

struct GifOptions {
    // libimagequant's trade of time for quality, 1 (slowest) to 10. Above 7 it ignores the
    // lowest bit of every channel, which shows on the flat colours of a drawing.
    int speed = 7;
    // Error diffusion, 0 (none) to 1 (full). A quarter keeps gradients free of bands while
    // adding little noise: on a photographic pan it measured both smaller and closer to the
    // source (by SSIM) than full dithering.
    float dithering = 0.25f;
};

// An animated GIF of the source's frames, read twice: first a sample of every frame's changed
// part makes one palette for all frames (a frame that it serves far worse than the others, a
// scene of other colours, gets a palette of its own); then each frame is dithered to it by
// libimagequant, only its changed part stored, and the pixels a viewer already shows as well
// left transparent, so that still areas neither grow the file nor shimmer. Delays are kept in
// hundredths with the rounding carried, and the source's loop count in the NETSCAPE extension.
EncodedAnimation encodeGif(FrameSource &source, const EncodeHooks &hooks = {}, const GifOptions &options = {});

} // namespace codec
