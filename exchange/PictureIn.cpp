// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/PictureIn.h"

#include "exchange/Context.h"
#include "exchange/Handlers.h"
#include "exchange/PictureFile.h"
#include "ui/Controls.h"
#include "ui/DropTarget.h"
#include "ui/PictureBox.h"

#include <QByteArray>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QMimeData>
#include <QStandardPaths>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace exchange {
namespace {

const QString kUriList = QStringLiteral("text/uri-list");
const QString kCopiedFiles = QStringLiteral("x-special/gnome-copied-files");

// Encoded formats the decoder reads, the lossless ones first. Each one asked for is a
// transfer from the clipboard's owner, so the others are asked for only when one fails.
const std::array<QLatin1String, 9> kEncodedFormats = {
    QLatin1String("image/png"),    QLatin1String("image/bmp"),   QLatin1String("image/x-bmp"),
    QLatin1String("image/webp"),   QLatin1String("image/gif"),   QLatin1String("image/jpeg"),
    QLatin1String("image/x-icon"), QLatin1String("image/x-pcx"), QLatin1String("image/vnd.microsoft.icon"),
};

bool offersEncodedImage(const QMimeData &data)
{
    const QStringList formats = data.formats();
    return std::any_of(formats.begin(), formats.end(),
                       [](const QString &format) { return format.startsWith(QLatin1String("image/")); });
}

// A picture this program placed itself, held as pixels: within the decoder's limits and
// in the formats the picture area draws.
std::optional<codec::DecodedPicture> heldPicture(const QImage &image)
{
    const codec::DecodeLimits &limits = codec::defaultDecodeLimits();
    if (image.isNull() || qint64{image.width()} * image.height() > limits.maxPixels)
        return std::nullopt;
    codec::DecodedPicture picture;
    picture.frames << image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                    : QImage::Format_RGB32);
    picture.frameDelaysMs << 0;
    if (picture.frames.first().isNull())
        return std::nullopt;
    return picture;
}

} // namespace

QStringList copiedFiles(const QMimeData &data)
{
    if (data.hasFormat(kUriList))
        return ui::droppedFiles(data);
    if (!data.hasFormat(kCopiedFiles))
        return {};
    // "copy" or "cut" on the first line, then one URI a line.
    QList<QByteArray> lines = data.data(kCopiedFiles).split('\n');
    if (lines.isEmpty())
        return {};
    lines.removeFirst();
    QMimeData uris;
    uris.setData(kUriList, lines.join("\r\n"));
    return ui::droppedFiles(uris);
}

QStringList pasteFormats()
{
    QStringList formats{kUriList, kCopiedFiles};
    for (QLatin1String format : kEncodedFormats)
        formats << format;
    return formats;
}

namespace {

QStringList encodedFormatsFrom(std::size_t from)
{
    QStringList formats;
    for (std::size_t i = from; i < kEncodedFormats.size(); ++i)
        formats << kEncodedFormats[i];
    return formats;
}

// The clipboard's image data in the first encoded format it holds from `from` on, decoded
// in the background. Data that does not decode passes the turn to the formats after it,
// read anew from the clipboard. Pixels without any encoded form come only from this
// program's own clipboard; other programs' image data is never decoded outside the decoder.
void pasteImageData(Context &ctx, const QMimeData &data, std::size_t from)
{
    for (std::size_t i = from; i < kEncodedFormats.size(); ++i) {
        if (!data.hasFormat(kEncodedFormats[i]))
            continue;
        const QByteArray bytes = data.data(kEncodedFormats[i]);
        if (bytes.isEmpty() || bytes.size() > codec::kMaxPictureFileBytes)
            continue;
        const auto next = [&ctx, i] {
            if (ctx.readClipboard && i + 1 < kEncodedFormats.size())
                ctx.readClipboard(encodedFormatsFrom(i + 1), [&ctx, i](const QMimeData *more) {
                    if (more)
                        pasteImageData(ctx, *more, i + 1);
                });
        };
        loadPicture(
            ctx, [bytes](codec::JobProgress &) { return codec::decodeForDisplay(bytes); }, {}, next);
        return;
    }
    if (data.hasImage() && !offersEncodedImage(data)) {
        const QImage image = qvariant_cast<QImage>(data.imageData());
        loadPicture(ctx, [image](codec::JobProgress &) { return heldPicture(image); });
    }
}

} // namespace

void pastePicture(Context &ctx)
{
    if (!ctx.readClipboard)
        return;
    // A picture that took the area while the clipboard was read (a drop, a template, an
    // undo), or whose decode began meanwhile, came later than the paste, and stays.
    std::shared_ptr<const codec::DecodedPicture> shown;
    if (ctx.controls)
        shown = ctx.ui().pictureArea.sharedPicture();
    const quint64 loads = ctx.loadsStarted;
    ctx.readClipboard(pasteFormats(), [&ctx, shown, loads](const QMimeData *data) {
        if (ctx.loadsStarted != loads || (ctx.controls && ctx.ui().pictureArea.sharedPicture() != shown))
            return;
        pasteClipboard(ctx, data);
    });
}

void pasteClipboard(Context &ctx, const QMimeData *data)
{
    if (!data)
        return;
    // A copied file is taken as the file manager meant it: the file, not its icon.
    if (const QStringList files = copiedFiles(*data); !files.isEmpty()) {
        loadFiles(ctx, files);
        return;
    }
    pasteImageData(ctx, *data, 0);
}

void openPicture(Context &ctx)
{
    if (!ctx.chooseFile)
        return;
    const QString path = ctx.chooseFile(ctx.ui().pictureArea.window());
    if (!path.isEmpty())
        loadFiles(ctx, {byteExactPath(path)});
}

QString pictureFileFilter()
{
    return QStringLiteral("图片 (*.jpg *.jpeg *.jfif *.bmp *.gif *.ico *.cur *.pcx *.png *.webp)");
}

void readSystemClipboard(const QStringList &, const ClipboardDone &done)
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    done(clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr);
}

QString choosePictureFile(QWidget *parent)
{
    QString start = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = QDir::homePath();
    // Qt's own chooser, so that it speaks Chinese like the rest of the window.
    return QFileDialog::getOpenFileName(parent, QStringLiteral("打开图片"), start, pictureFileFilter(), nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

} // namespace exchange
