// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/Handlers.h"

#include "codec/PictureDecoder.h"
#include "exchange/PictureFile.h"
#include "ui/BusyCursor.h"
#include "ui/Controls.h"
#include "ui/PictureBox.h"

#include <QByteArray>
#include <QSize>
#include <QStringList>

#include <optional>
#include <utility>

namespace exchange {
namespace {

// The first dropped file that decodes; the others are passed over.
std::optional<codec::DecodedPicture> firstPicture(const QString &text)
{
    for (const QString &path : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        std::optional<QByteArray> bytes = readPictureFile(path);
        if (!bytes)
            continue;
        if (std::optional<codec::DecodedPicture> picture = codec::decodeForDisplay(*bytes))
            return picture;
    }
    return std::nullopt;
}

} // namespace

void fileDropped(Context &ctx, const QString &text)
{
    const ui::BusyCursor busy;
    // Nothing to show leaves the user's current picture and its size alone.
    if (std::optional<codec::DecodedPicture> dropped = firstPicture(text))
        showPicture(ctx, std::move(*dropped));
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
