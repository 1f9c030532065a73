// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "codec/WebPAnimationEncoder.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace codec {
namespace {

// Deleter that lets unique_ptr free the libwebp animation encoder.
struct EncoderFree {
    void operator()(WebPAnimEncoder *encoder) const { WebPAnimEncoderDelete(encoder); }
};

// Initialises a WebPPicture on construction and frees it on every return path.
struct Picture {
    WebPPicture picture;
    Picture() { WebPPictureInit(&picture); }
    ~Picture() { WebPPictureFree(&picture); }
    Picture(const Picture &) = delete;
    Picture &operator=(const Picture &) = delete;
};

// Owns the assembled output until it is copied into the QByteArray.
struct Assembled {
    WebPData data;
    Assembled() { WebPDataInit(&data); }
    ~Assembled() { WebPDataClear(&data); }
    Assembled(const Assembled &) = delete;
    Assembled &operator=(const Assembled &) = delete;
};

// Returning 0 makes libwebp abort the frame in progress, which is how a stop request interrupts a
// long encode.
int progressHook(int, const WebPPicture *picture)
{
    return static_cast<const EncodeHooks *>(picture->user_data)->shouldStop() ? 0 : 1;
}

} // namespace

EncodedAnimation encodeWebPAnimation(FrameSource &source, const EncodeHooks &hooks, const WebPAnimationOptions &options)
{
    const QSize size = source.size();
    const int total = source.frameCount();
    // An empty canvas, one over WebP's maximum dimension, or no frames is refused up front.
    if (size.isEmpty() || size.width() > WEBP_MAX_DIMENSION || size.height() > WEBP_MAX_DIMENSION || total <= 0)
        return {{}, EncodeError::NoFrames, 0};
    if (!animationWithinBudget(size, total))
        return {{}, EncodeError::OverBudget, 0};

    WebPAnimEncoderOptions encoderOptions;
    if (!WebPAnimEncoderOptionsInit(&encoderOptions))
        return {{}, EncodeError::Failed, 0};
    const LoopCount loop = source.loopCount();
    // WebP counts the plays, 0 for endless; the source counts the repeats after the first.
    encoderOptions.anim_params.loop_count = loop.endless() ? 0 : std::min(loop.repeats + 1, 0xffff);
    std::unique_ptr<WebPAnimEncoder, EncoderFree> encoder(
        WebPAnimEncoderNew(size.width(), size.height(), &encoderOptions));
    if (!encoder)
        return {{}, EncodeError::OutOfMemory, 0};

    WebPConfig config;
    if (!WebPConfigInit(&config))
        return {{}, EncodeError::Failed, 0};
    config.quality = std::clamp(options.quality, 0.0f, 100.0f);
    config.thread_level = 1;
    // Lossless mode also sets exact, and each setting is validated before use.
    const auto configure = [&](bool lossless) {
        config.lossless = lossless ? 1 : 0;
        config.exact = lossless ? 1 : 0;
        return WebPValidateConfig(&config) != 0;
    };

    int read = 0;
    qint64 timestamp = 0;
    while (std::optional<AnimationFrame> frame = source.next()) {
        if (hooks.shouldStop())
            return {{}, EncodeError::Cancelled, 0};
        // A frame of another size, or more frames than frameCount() declared, fails the whole
        // encode.
        if (frame->image.size() != size || read >= total)
            return {{}, EncodeError::NoFrames, 0};
        const QImage pixels = opaqueFrame(frame->image);
        // The source image is released as soon as its opaque copy exists.
        frame->image = QImage();
        if (pixels.isNull())
            return {{}, EncodeError::OutOfMemory, 0};
        // Compression is decided once, from the first frame, and applies to every frame.
        if (read == 0) {
            using Compression = WebPAnimationOptions::Compression;
            bool lossless = options.compression == Compression::Lossless;
            if (options.compression == Compression::ByContent) {
                ColourCount colours;
                colours.add(pixels, pixels.rect());
                lossless = !colours.photographic();
            }
            if (!configure(lossless))
                return {{}, EncodeError::Failed, 0};
        }
        Picture picture;
        picture.picture.use_argb = 1;
        picture.picture.width = size.width();
        picture.picture.height = size.height();
        picture.picture.progress_hook = progressHook;
        // Lets progressHook reach the hooks; libwebp only hands the pointer back.
        picture.picture.user_data = const_cast<EncodeHooks *>(&hooks);
        if (!WebPPictureImportBGRX(&picture.picture, pixels.constBits(), int(pixels.bytesPerLine())))
            return {{}, EncodeError::OutOfMemory, 0};
        // libwebp takes timestamps as int; longer runs fail rather than wrap.
        if (timestamp > std::numeric_limits<int>::max())
            return {{}, EncodeError::Failed, 0};
        if (!WebPAnimEncoderAdd(encoder.get(), &picture.picture, int(timestamp), &config)) {
            // A failure caused by the hook aborting is reported as Cancelled, not as an error.
            if (hooks.shouldStop())
                return {{}, EncodeError::Cancelled, 0};
            return {{},
                    picture.picture.error_code == VP8_ENC_ERROR_OUT_OF_MEMORY ? EncodeError::OutOfMemory
                                                                              : EncodeError::Failed,
                    0};
        }
        // Negative delays count as 0; the sum is the next frame's start time.
        timestamp += std::max(frame->delayMs, 0);
        ++read;
        hooks.report(read, total);
    }
    if (read == 0)
        return {{}, EncodeError::NoFrames, 0};
    // A closing null frame sets the last frame's length: delays of 100 and 100 place the frames at
    // 0 and 100 and close at 200.
    if (timestamp > std::numeric_limits<int>::max()
        || !WebPAnimEncoderAdd(encoder.get(), nullptr, int(timestamp), nullptr))
        return {{}, EncodeError::Failed, 0};
    Assembled assembled;
    if (!WebPAnimEncoderAssemble(encoder.get(), &assembled.data))
        return {{}, EncodeError::Failed, 0};
    // The bytes are copied before Assembled frees them on return.
    return {QByteArray(reinterpret_cast<const char *>(assembled.data.bytes), qsizetype(assembled.data.size)),
            EncodeError::None, read};
}

} // namespace codec
