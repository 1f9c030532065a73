// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/SaveAs.h"

#include "codec/JobProgress.h"
#include "codec/JpegEncoder.h"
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

namespace exchange {

QList<SaveAsType> saveAsTypes()
{
    QList<SaveAsType> types{
        {{QStringLiteral("PNG 图片"), {QStringLiteral("png")}}, PictureFormat::Png},
        {{QStringLiteral("JPEG 图片"), {QStringLiteral("jpg"), QStringLiteral("jpeg")}}, PictureFormat::Jpeg},
    };
    if (QImageWriter::supportedImageFormats().contains("webp"))
        types.append({{QStringLiteral("WebP 图片"), {QStringLiteral("webp")}}, PictureFormat::WebP});
    return types;
}

QByteArray encodePicture(const QImage &picture, PictureFormat format)
{
    if (picture.isNull())
        return {};
    if (format == PictureFormat::Jpeg)
        return codec::encodeJpeg(picture);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format == PictureFormat::Png ? "png" : "webp");
    // The WebP plugin writes lossless at the highest quality.
    if (format == PictureFormat::WebP)
        writer.setQuality(100);
    if (!writer.write(picture))
        return {};
    return bytes;
}

SaveAsResult saveAsRequested(Context &ctx, SaveAsSession &session)
{
    const ui::Controls &c = ctx.ui();
    const QList<SaveAsType> offered = saveAsTypes();
    QList<ui::FileType> types;
    for (const SaveAsType &t : offered)
        types.append(t.type);
    if (session.lastFolder.isEmpty() && session.firstFolder)
        session.lastFolder = session.firstFolder();
    const SaveFileChooser choose =
        session.choose ? session.choose : [&c](const QString &folder, const QList<ui::FileType> &t) {
            return ui::askSaveFile(&c.window, folder, t);
        };
    const std::optional<ui::ChosenFile> chosen = choose(session.lastFolder, types);
    if (!chosen)
        return SaveAsResult::Cancelled;
    session.lastFolder = QFileInfo(chosen->path).absolutePath();

    const auto fail = [&c](const QString &reason) {
        c.saveButton.setCaption(QStringLiteral("保存失败"));
        c.saveButton.setToolTip(reason);
        return SaveAsResult::Failed;
    };
    const int type = ui::fileTypeOf(chosen->path, types);
    if (type < 0)
        return fail(QStringLiteral("不支持这种文件类型"));
    struct Written {
        SaveOutcome outcome;
        bool encoded = false;
    };
    const auto write = [&ctx, fail, format = offered[type].format, chosen = *chosen,
                        options = session.file](QImage picture) {
        if (picture.isNull())
            return void(fail(QStringLiteral("无法生成图片")));
        ui::BackgroundJob::run<Written>(
            *ctx.ui().saveButton.window(), saveFeedback(),
            [picture = std::move(picture), format, chosen, options](codec::JobProgress &) {
                const QByteArray bytes = encodePicture(picture, format);
                if (bytes.isEmpty())
                    return Written{};
                // The last moment to stop: once the write begins, it goes on to its end.
                if (codec::jobCancelled())
                    return Written{{SaveResult::Cancelled, {}}, true};
                // Without the user's yes an existing file stays: the write then refuses its name.
                return Written{saveAt(chosen.path, bytes, chosen.replaceConfirmed, options), true};
            },
            [&ctx, fail](const Written &written) {
                // An action of its own: it changes what the menu offers.
                ctx.applyLater([&] {
                    const SaveOutcome &outcome = written.outcome;
                    if (!written.encoded) {
                        fail(QStringLiteral("无法生成图片"));
                    } else if (outcome.result == SaveResult::Saved) {
                        ctx.ui().saveButton.setCaption(QStringLiteral("保存成功!!"));
                        noteSaved(ctx, outcome.path);
                    } else if (outcome.result != SaveResult::Cancelled) {
                        fail(outcome.error == EEXIST ? QStringLiteral("文件已存在") : writeFailure(outcome.error));
                    }
                });
            },
            ctx.writes);
    };
    composeInBackground(c, c.pictureArea.width(), c.pictureArea.height(), write, true);
    return SaveAsResult::Started;
}

} // namespace exchange
