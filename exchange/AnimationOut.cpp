// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/AnimationOut.h"

#include "codec/GifEncoder.h"
#include "codec/WebPAnimationEncoder.h"
#include "exchange/CacheFolder.h"
#include "exchange/SafeFile.h"
#include "exchange/SaveName.h"

#include <QDir>
#include <QFile>

namespace exchange {

// Picks the encoder by format alone: Gif goes to the GIF encoder, any other value to the WebP
// animation encoder.
codec::EncodedAnimation encodeAnimation(codec::FrameSource &frames, AnimationFormat format,
                                        const codec::EncodeHooks &hooks)
{
    if (format == AnimationFormat::Gif)
        return codec::encodeGif(frames, hooks);
    return codec::encodeWebPAnimation(frames, hooks);
}

codec::EncodeHooks jobHooks(codec::JobProgress &job)
{
    codec::EncodeHooks hooks;
    // Both lambdas hold the job by reference, so the hooks must not outlive the job they were made
    // for.
    hooks.progress = [&job](int done, int total) { job.report(done, total); };
    hooks.cancelled = [&job] { return job.cancelled(); };
    return hooks;
}

QString animationFailure(codec::EncodeError error, QSize size, int frames)
{
    switch (error) {
    case codec::EncodeError::None:
    case codec::EncodeError::Cancelled: return {};
    case codec::EncodeError::OverBudget:
        return QStringLiteral("动画太大（%1 帧 × %2 × %3），超过了可以导出的 20 亿像素")
            .arg(frames)
            .arg(size.width())
            .arg(size.height());
    case codec::EncodeError::NoFrames: return QStringLiteral("无法读取动画的帧");
    case codec::EncodeError::OutOfMemory: return QStringLiteral("内存不足，无法生成动画");
    // Failed leaves the switch for the general message below.
    case codec::EncodeError::Failed: break;
    }
    return QStringLiteral("无法生成动画");
}

QString animationRefusal(const codec::FrameSource &frames)
{
    if (codec::animationWithinBudget(frames.size(), frames.frameCount()))
        return {};
    // Frames outside the budget because there are none, or because their size is empty, are
    // reported as unreadable rather than as too large, so the message never shows a zero count or
    // side.
    if (frames.frameCount() <= 0 || frames.size().isEmpty())
        return animationFailure(codec::EncodeError::NoFrames);
    return animationFailure(codec::EncodeError::OverBudget, frames.size(), frames.frameCount());
}

QString writeHandedFile(const QByteArray &bytes, const QDateTime &moment, const QString &suffix)
{
    const QString folder = cacheFolder();
    if (folder.isEmpty() || bytes.isEmpty())
        return {};
    const QString base = QDir(folder).filePath(dateTimeText(moment));
    // Tries names in turn: n = 1 gives "<base>.gif", and n = 2 gives "<base>(2).gif", up to
    // kMaxSaveNumber.
    for (int n = 1; n <= kMaxSaveNumber; ++n) {
        const QString path = n == 1 ? QStringLiteral("%1.%2").arg(base, suffix)
                                    : QStringLiteral("%1(%2).%3").arg(base).arg(n).arg(suffix);
        QFile file(path);
        // A new file only: one handed out earlier may still be read by the program it went to.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // A file already there only means the name is taken, so the next number is tried; any
            // other open failure ends the attempt.
            if (QFile::exists(path))
                continue;
            return {};
        }
        if (file.write(bytes) == bytes.size() && file.flush())
            return path;
        // A short write or failed flush leaves no partial file behind.
        file.remove();
        return {};
    }
    // Every numbered name was taken.
    return {};
}

} // namespace exchange
