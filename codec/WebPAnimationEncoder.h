// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "codec/Animation.h"

namespace codec {

struct WebPAnimationOptions {
    enum class Compression {
        Lossless,
        Lossy,
        // Lossless for drawings, where it is both exact and the smaller; lossy for photos,
        // where lossless would be several times the size of the GIF.
        ByContent,
    };
    Compression compression = Compression::ByContent;
    // libwebp's quality for lossy frames, 0 … 100. At 95 a photographic clip keeps the
    // fidelity of the GIF (mean SSIM 0.976 against its 0.980) at half its size; below 90 the
    // grain of a photo visibly smears.
    float quality = 95;
};

// An animated WebP of the source's frames through libwebp's animation encoder, which stores
// only what changed from frame to frame (exact pixels when lossless), with the delays in
// milliseconds and the source's loop count.
EncodedAnimation encodeWebPAnimation(FrameSource &source, const EncodeHooks &hooks = {},
                                     const WebPAnimationOptions &options = {});

} // namespace codec
