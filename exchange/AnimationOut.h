// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "codec/Animation.h"
#include "codec/JobProgress.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace exchange {

// The file formats an animation goes out in, frames, delays and loop count kept.
enum class AnimationFormat { Gif, WebP };

// The frames encoded in the format: GIF as chat programs take it, WebP lossless for a drawing
// and lossy for a photo. The hooks report frames done and stop the encode.
codec::EncodedAnimation encodeAnimation(codec::FrameSource &frames, AnimationFormat format,
                                        const codec::EncodeHooks &hooks = {});

// Hooks that report an encode's frames to a background job and stop it when the job is
// cancelled.
codec::EncodeHooks jobHooks(codec::JobProgress &job);

// Why an animation could not be made, for the tooltip of the button that failed; empty for
// a cancelled one, which is no failure.
QString animationFailure(codec::EncodeError error, QSize size = {}, int frames = 0);

// Whether the frames can be made at all: frames × area within the budget, checked before any
// work starts. The reason, as animationFailure gives it, when not.
QString animationRefusal(const codec::FrameSource &frames);

// Writes the bytes into a new file of the cache folder named after the moment ("<date time>.gif",
// numbered when taken), for a program that takes files; the path, or empty when it could not
// be written. Touches the disk: run it off the interface thread.
QString writeHandedFile(const QByteArray &bytes, const QDateTime &moment, const QString &suffix);

} // namespace exchange
