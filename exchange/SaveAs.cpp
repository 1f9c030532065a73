// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/SaveAs.h"

#include "codec/JobProgress.h"
#include "codec/JpegEncoder.h"
#include "exchange/AnimationOut.h"
#include "exchange/Handlers.h"
#include "exchange/SaveSnapshot.h"
#include "exchange/SavedFolder.h"
#include "ui/BackgroundJob.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/PictureBox.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>

#include <cerrno>
#include <memory>
#include <optional>

namespace exchange {

// Each label-and-suffixes pair becomes one entry of the chooser's type list. The format beside it
// decides how the picture is encoded.
QList<SaveAsType> saveAsTypes(bool animated)
{
    QList<SaveAsType> types{
        {{QStringLiteral("PNG 图片"), {QStringLiteral("png")}}, PictureFormat::Png},
        {{QStringLiteral("JPEG 图片"), {QStringLiteral("jpg"), QStringLiteral("jpeg")}}, PictureFormat::Jpeg},
    };
    // Our own encoders write the animation, so WebP needs no plugin then; the still frame
    // has no suffix left to go under.
    if (animated) {
        // Prepending WebP and then GIF leaves the order GIF, animated WebP, PNG, JPEG. The chooser
        // therefore proposes GIF for an animation.
        types.prepend({{QStringLiteral("WebP 动画"), {QStringLiteral("webp")}}, PictureFormat::AnimatedWebP});
        types.prepend({{QStringLiteral("GIF 动画"), {QStringLiteral("gif")}}, PictureFormat::Gif});
    } else if (QImageWriter::supportedImageFormats().contains("webp"))
        types.append({{QStringLiteral("WebP 图片"), {QStringLiteral("webp")}}, PictureFormat::WebP});
    return types;
}

// JPEG goes to the codec's own encoder. Every other format is written by QImageWriter into memory,
// as "png" for Png and as "webp" otherwise. saveAsRequested sends the animated formats to
// encodeAnimation instead, so only PNG and WebP arrive here from it.
QByteArray encodePicture(const QImage &picture, PictureFormat format)
{
    if (picture.isNull())
        return {};
    if (format == PictureFormat::Jpeg)
        return codec::encodeJpeg(picture);
    QByteArray bytes;
    // The buffer writes straight into bytes, so bytes holds the whole file once the writer
    // returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format == PictureFormat::Png ? "png" : "webp");
    // The WebP plugin writes lossless at the highest quality.
    if (format == PictureFormat::WebP)
        writer.setQuality(100);
    // An empty result is the only failure signal. The background job in saveAsRequested turns it
    // into an unencoded Written.
    if (!writer.write(picture))
        return {};
    return bytes;
}

namespace {

// Carries a save's result from the background job to finish. When encoded is false, outcome is
// ignored and failure, or a generic reason, is shown.
struct Written {
    SaveOutcome outcome;
    bool encoded = false;
    QString failure; // why the picture could not be made, when it was not
};

// Only the two animated formats map to an animation encoder. nullopt sends saveAsRequested down
// the still-picture path.
std::optional<AnimationFormat> animationFormatOf(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Gif: return AnimationFormat::Gif;
    case PictureFormat::AnimatedWebP: return AnimationFormat::WebP;
    default: return std::nullopt;
    }
}

// Writes the bytes unless the job was cancelled first: once the write begins, it goes on to
// its end. Without the user's yes an existing file stays: the write then refuses its name.
Written writeChosen(const QByteArray &bytes, const ui::ChosenFile &chosen, const SaveOptions &options)
{
    // A cancelled result counts as encoded, so finish neither reports a failure nor a success.
    if (codec::jobCancelled())
        return Written{{SaveResult::Cancelled, {}}, true};
    return Written{saveAt(chosen.path, bytes, chosen.replaceConfirmed, options), true};
}

} // namespace

SaveAsResult saveAsRequested(Context &ctx, SaveAsSession &session)
{
    const ui::Controls &c = ctx.ui();
    const QList<SaveAsType> offered = saveAsTypes(showsAnimation(c));
    QList<ui::FileType> types;
    for (const SaveAsType &t : offered)
        types.append(t.type);
    // firstFolder is asked only while no folder is remembered, so later runs open where the last
    // file was chosen.
    if (session.lastFolder.isEmpty() && session.firstFolder)
        session.lastFolder = session.firstFolder();
    const SaveFileChooser choose =
        session.choose ? session.choose : [&c](const QString &folder, const QList<ui::FileType> &t) {
            return ui::askSaveFile(&c.window, folder, t);
        };
    const std::optional<ui::ChosenFile> chosen = choose(session.lastFolder, types);
    if (!chosen)
        return SaveAsResult::Cancelled;
    // The folder is remembered as soon as a file is chosen, even if the save then fails.
    session.lastFolder = QFileInfo(chosen->path).absolutePath();

    const auto fail = [&c](const QString &reason) {
        c.saveButton.setCaption(QStringLiteral("保存失败"));
        c.saveButton.setToolTip(reason);
        return SaveAsResult::Failed;
    };
    // types was built in the same order as offered, so the returned index also picks the entry in
    // offered. A negative index means the name matched none of the types.
    const int type = ui::fileTypeOf(chosen->path, types);
    if (type < 0)
        return fail(QStringLiteral("不支持这种文件类型"));
    // Runs with the job's Written and defers its work to an action of the context. It captures
    // fail by value, because finish outlives this call.
    const auto finish = [&ctx, fail](const Written &written) {
        // An action of its own: it changes what the menu offers.
        ctx.applyLater([&] {
            const SaveOutcome &outcome = written.outcome;
            // A failure to encode is told before the outcome is looked at. Cancelled results
            // change nothing on the button.
            if (!written.encoded) {
                fail(written.failure.isEmpty() ? QStringLiteral("无法生成图片") : written.failure);
            } else if (outcome.result == SaveResult::Saved) {
                ctx.ui().saveButton.setCaption(QStringLiteral("保存成功!!"));
                noteSaved(ctx, outcome.path);
            } else if (outcome.result != SaveResult::Cancelled) {
                // EEXIST comes from saveAt when the user did not confirm replacing, so it gets its
                // own wording.
                fail(outcome.error == EEXIST ? QStringLiteral("文件已存在") : writeFailure(outcome.error));
            }
        });
    };
    QWidget &window = *c.saveButton.window();

    if (const std::optional<AnimationFormat> animation = animationFormatOf(offered[type].format)) {
        // Every frame, composed and encoded one at a time in the background.
        std::shared_ptr<codec::AnimationFrames> frames = shownAnimation(c);
        // No frames to encode is told as a failure before any job starts.
        if (!frames)
            return fail(QStringLiteral("无法生成图片"));
        if (const QString why = animationRefusal(*frames); !why.isEmpty())
            return fail(why);
        ui::JobFeedback feedback = saveFeedback();
        feedback.label = QStringLiteral("正在生成动画…");
        ui::BackgroundJob::run<Written>(
            window, std::move(feedback),
            [frames, format = *animation, chosen = *chosen, options = session.file](codec::JobProgress &job) {
                const codec::EncodedAnimation out = encodeAnimation(*frames, format, jobHooks(job));
                if (out.error == codec::EncodeError::Cancelled)
                    return Written{{SaveResult::Cancelled, {}}, true};
                // The reason is built from the error together with the picture's size and frame
                // count.
                if (!out.ok())
                    return Written{{}, false, animationFailure(out.error, frames->size(), frames->frameCount())};
                return writeChosen(out.data, chosen, options);
            },
            finish, ctx.writes);
        return SaveAsResult::Started;
    }

    // The area's size is captured when save-as is asked for, so a later failure message reports
    // the size that was composed.
    const auto write = [&window, finish, format = offered[type].format, chosen = *chosen, options = session.file,
                        writes = ctx.writes, fail, width = c.pictureArea.width(),
                        height = c.pictureArea.height()](QImage picture) {
        // A null picture means composing failed, and no job is started for it.
        if (picture.isNull())
            return void(fail(pictureFailure(width, height)));
        ui::BackgroundJob::run<Written>(
            window, saveFeedback(),
            [picture = std::move(picture), format, chosen, options](codec::JobProgress &) {
                const QByteArray bytes = encodePicture(picture, format);
                // A default Written has encoded false and no reason, so finish shows the generic
                // 无法生成图片.
                if (bytes.isEmpty())
                    return Written{};
                return writeChosen(bytes, chosen, options);
            },
            finish, writes);
    };
    composeInBackground(c, c.pictureArea.width(), c.pictureArea.height(), write, true);
    return SaveAsResult::Started;
}

} // namespace exchange
