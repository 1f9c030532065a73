// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "exchange/Context.h"

#include <QSize>
#include <QString>

namespace exchange {

// Tells the user where a saved picture went: remembered for "open folder", named in the
// save button's tooltip.
void noteSaved(Context &ctx, const QString &path);

// The folder of the last saved picture, opened by the desktop; false when nothing was
// saved yet or the desktop could not open it.
bool openSavedFolder(Context &ctx);

// Why the picture area gave no picture though it has a size: too large to export, or no
// memory for it. The desktop save, save-as and copy give the same reason.
QString pictureFailure(int width, int height);

// "264 × 237": the size of a picture as the copy button's tooltip gives it.
QString pictureSizeText(QSize size);

} // namespace exchange
