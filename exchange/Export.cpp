// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/Handlers.h"

#include "codec/SnapshotImage.h"
#include "exchange/AnimationOut.h"
#include "exchange/SaveSnapshot.h"
#include "exchange/SavedFolder.h"
#include "ui/BackgroundJob.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/PictureBox.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QMimeData>

#include <cerrno>

namespace exchange {
namespace {

// The desktop save picks its own folder and numbers its names, so a missing folder or a
// taken name means something of its own here.
QString saveFailure(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return QStringLiteral("找不到可以保存的文件夹（桌面或主文件夹）");
    case EEXIST: return QStringLiteral("这一秒的文件名都已被占用");
    default: return writeFailure(error);
    }
}

// The button's caption tells what happened; the tooltip tells why it failed.
void report(ui::Button &button, const QString &caption, const QString &why = {})
{
    button.setCaption(caption);
    button.setToolTip(why);
}

} // namespace

QString pictureFailure(int width, int height)
{
    if (!codec::snapshotSizeAllowed(width, height))
        return QStringLiteral("图片太大（%1 × %2），超出了可以导出的大小").arg(width).arg(height);
    return QStringLiteral("内存不足，无法生成 %1 × %2 的图片").arg(width).arg(height);
}

bool placeOnSystemClipboard(const ServedPicture &picture)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (picture.image.isNull() || picture.png.isEmpty() || !clipboard)
        return false;
    // The PNG is handed out as it is; Qt makes the other image formats from the pixels
    // when a program asks for one.
    clipboard->setMimeData(new ServedPictureData(picture), QClipboard::Clipboard); // the clipboard owns it
    if (clipboard->ownsClipboard())
        return true;
    // Platforms without a shared clipboard keep the data in the program and own nothing.
    const QMimeData *data = clipboard->mimeData(QClipboard::Clipboard);
    return data && data->hasImage() && qvariant_cast<QImage>(data->imageData()).size() == picture.image.size();
}

void saveClicked(Context &ctx)
{
    const ui::Controls &c = ctx.ui();
    // The file is named after the moment of the click, however long the picture takes.
    const QDateTime moment = ctx.save.now ? ctx.save.now() : QDateTime::currentDateTime();
    const int width = c.pictureArea.width();
    const int height = c.pictureArea.height();
    // An area with a side of 0 shows nothing: there is nothing to save, and nothing failed.
    if (width <= 0 || height <= 0)
        return;
    // The work gets values, not the seams: they belong to the interface thread.
    const QString folder = ctx.save.folder ? ctx.save.folder() : desktopFolder();
    SaveEnvironment environment;
    environment.now = [moment] { return moment; };
    environment.folder = [folder] { return folder; };
    environment.file = ctx.save.file;
    // The JPEG is made from the composed pixels; the file equals that of its snapshot.
    composeInBackground(
        c, width, height,
        [&ctx, &c, width, height, environment](QImage picture) {
            if (picture.isNull())
                return report(c.saveButton, QStringLiteral("保存失败"), pictureFailure(width, height));
            ui::BackgroundJob::run<SaveOutcome>(
                *c.saveButton.window(), saveFeedback(),
                [picture = std::move(picture), environment](codec::JobProgress &) {
                    return savePicture(picture, environment);
                },
                [&ctx, &c](const SaveOutcome &outcome) {
                    // An action of its own: it changes what the menu offers.
                    ctx.applyLater([&] {
                        if (outcome.result == SaveResult::Saved) {
                            report(c.saveButton, QStringLiteral("保存成功!!"));
                            noteSaved(ctx, outcome.path);
                        } else if (outcome.result == SaveResult::Failed) {
                            report(c.saveButton, QStringLiteral("保存失败"), saveFailure(outcome.error));
                        }
                    });
                },
                ctx.writes);
        },
        true);
}

void copyClicked(Context &ctx)
{
    const ui::Controls &c = ctx.ui();
    const int width = c.pictureArea.width();
    const int height = c.pictureArea.height();
    // Nothing to place: the clipboard keeps what the user had on it.
    if (width <= 0 || height <= 0 || !ctx.clipboard)
        return;
    // The composed pixels go to the clipboard as they are: they are the snapshot's pixels,
    // without a BMP made and read back on the way.
    composeInBackground(
        c, width, height,
        [&ctx, &c, width, height](QImage picture) {
            if (picture.isNull())
                return report(c.copyButton, QStringLiteral("复制失败"), pictureFailure(width, height));
            // An animation goes along as a GIF, its frames composed as this one was.
            std::shared_ptr<codec::AnimationFrames> frames = shownAnimation(c);
            if (frames) {
                if (const QString why = animationRefusal(*frames); !why.isEmpty())
                    return report(c.copyButton, QStringLiteral("复制失败"), why);
            } else if (showsAnimation(c)) {
                return report(c.copyButton, QStringLiteral("复制失败"), animationFailure(codec::EncodeError::Failed));
            }
            // A newer copy makes an older one still being made pointless.
            if (ctx.copying)
                ctx.copying->abandon();
            ui::JobFeedback feedback;
            feedback.label = frames ? QStringLiteral("正在生成动画…") : QStringLiteral("正在准备复制的图片…");
            struct Copied {
                ServedPicture served;
                QString failure; // why the animation could not be made
            };
            ctx.copying = ui::BackgroundJob::run<Copied>(
                *c.copyButton.window(), std::move(feedback),
                [picture = std::move(picture), frames](codec::JobProgress &job) {
                    Copied copied{{picture, servedPng(picture)}, {}};
                    if (!frames || copied.served.png.isEmpty())
                        return copied;
                    const codec::EncodedAnimation gif = encodeAnimation(*frames, AnimationFormat::Gif, jobHooks(job));
                    if (!gif.ok()) {
                        copied.failure = animationFailure(gif.error, frames->size(), frames->frameCount());
                        return copied;
                    }
                    copied.served.gif = gif.data;
                    // Without the file, programs that take image data still get the animation.
                    copied.served.gifFile =
                        writeHandedFile(gif.data, QDateTime::currentDateTime(), QStringLiteral("gif"));
                    return copied;
                },
                [&ctx, &c, width, height](const Copied &copied) {
                    const ServedPicture &served = copied.served;
                    if (served.png.isEmpty())
                        report(c.copyButton, QStringLiteral("复制失败"), pictureFailure(width, height));
                    else if (!copied.failure.isEmpty())
                        report(c.copyButton, QStringLiteral("复制失败"), copied.failure);
                    else if (ctx.clipboard(served))
                        report(c.copyButton, QStringLiteral("复制成功!!"), pictureSizeText(served.image.size()));
                    else
                        report(c.copyButton, QStringLiteral("复制失败"),
                               QStringLiteral("剪贴板没有接受图片，可能正被其他程序占用"));
                });
        },
        false);
}

ui::JobFeedback saveFeedback()
{
    ui::JobFeedback feedback;
    feedback.label = QStringLiteral("正在保存图片…");
    // 取消 stops a save that has not begun writing; one that has goes on to its end and
    // says where the file went, so that no file appears unannounced.
    feedback.onCancel = ui::JobFeedback::OnCancel::Ask;
    feedback.finishBeforeExit = true;
    return feedback;
}

} // namespace exchange
