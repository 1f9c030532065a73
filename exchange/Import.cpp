// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/Handlers.h"

#include "codec/JobProgress.h"
#include "codec/PictureDecoder.h"
#include "exchange/FileDescriptor.h"
#include "exchange/PictureFile.h"
#include "ui/BackgroundJob.h"
#include "ui/Controls.h"
#include "ui/PictureBox.h"

#include <QByteArray>
#include <QSize>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace exchange {
namespace {

// A file of a drop: opened while the drop is handled, read later off the interface thread.
struct DroppedFile {
    QString path;
    std::optional<FileDescriptor> file; // none for files past those held open
};

// The first files of a drop are held open from the drop on; a drop of hundreds of files
// opens the others only when their turn comes.
constexpr qsizetype kFilesHeldOpen = 16;

// The first dropped file that decodes; the others are passed over.
std::optional<codec::DecodedPicture> firstPicture(const std::vector<DroppedFile> &files)
{
    for (const DroppedFile &dropped : files) {
        if (codec::jobCancelled())
            return std::nullopt;
        std::optional<QByteArray> bytes = dropped.file ? readPictureFile(*dropped.file) : readPictureFile(dropped.path);
        if (!bytes)
            continue;
        if (std::optional<codec::DecodedPicture> picture = codec::decodeForDisplay(*bytes))
            return picture;
    }
    return std::nullopt;
}

} // namespace

void loadPicture(Context &ctx, PictureWork work, StepRunner apply, std::function<void()> none)
{
    cancelLoading(ctx);
    ++ctx.loadsStarted;
    QWidget &window = *ctx.ui().pictureArea.window();
    ui::JobFeedback feedback;
    feedback.label = QStringLiteral("正在读取图片…");
    ctx.loading = ui::BackgroundJob::run<std::optional<codec::DecodedPicture>>(
        window, std::move(feedback), std::move(work),
        [&ctx, apply = std::move(apply), none = std::move(none)](std::optional<codec::DecodedPicture> picture) {
            // Nothing to show leaves the user's current picture and its size alone.
            if (!picture) {
                if (none)
                    none();
                return;
            }
            const auto show = [&ctx, &picture] { showPicture(ctx, std::move(*picture)); };
            if (const StepRunner &run = apply ? apply : ctx.applyLater)
                run(show);
            else
                show();
        });
}

void cancelLoading(Context &ctx)
{
    if (ctx.loading)
        ctx.loading->abandon();
    ctx.loading.clear();
}

void loadFiles(Context &ctx, const QStringList &paths, StepRunner apply)
{
    if (paths.isEmpty())
        return;
    // Held open now, so that the drop is over for the program it came from without its
    // files having to stay where they are until they are read.
    auto files = std::make_shared<std::vector<DroppedFile>>();
    for (const QString &path : paths) {
        DroppedFile dropped{path, std::nullopt};
        if (qsizetype(files->size()) < kFilesHeldOpen)
            dropped.file = openPictureFile(path);
        files->push_back(std::move(dropped));
    }
    loadPicture(
        ctx, [files](codec::JobProgress &) { return firstPicture(*files); }, std::move(apply));
}

void fileDropped(Context &ctx, const QString &text)
{
    loadFiles(ctx, text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
}

void showPicture(Context &ctx, codec::DecodedPicture picture)
{
    ui::PictureBox &area = ctx.ui().pictureArea;
    const QSize size = picture.size();
    area.setDecodedPicture(std::move(picture));
    area.setWidth(size.width());
    area.setHeight(size.height());
    if (ctx.refreshSizeLabels)
        ctx.refreshSizeLabels();
}

} // namespace exchange
