// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/SavedFolder.h"

#include "ui/Buttons.h"
#include "ui/Controls.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace exchange {

// Kept as a plain function so that a context can hold it as its opener and something else can take
// its place.
bool openWithDesktop(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

void noteSaved(Context &ctx, const QString &path)
{
    // Stored absolute: a relative "a.jpg" becomes "<working folder>/a.jpg" now, so opening its
    // folder later does not depend on the working folder.
    ctx.savedPath = QFileInfo(path).absoluteFilePath();
    ctx.ui().saveButton.setToolTip(QDir::toNativeSeparators(ctx.savedPath));
}

bool openSavedFolder(Context &ctx)
{
    if (ctx.savedPath.isEmpty() || !ctx.openUrl)
        return false;
    // Opens the folder that holds the file, not the file itself.
    return ctx.openUrl(QUrl::fromLocalFile(QFileInfo(ctx.savedPath).absolutePath()));
}

QString pictureSizeText(QSize size)
{
    return QStringLiteral("%1 × %2").arg(size.width()).arg(size.height());
}

} // namespace exchange
