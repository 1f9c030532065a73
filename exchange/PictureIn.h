// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

class QMimeData;

namespace exchange {

struct Context;

// The local files a clipboard names as copied by a file manager (text/uri-list, or the
// x-special/gnome-copied-files list), in its order; empty when it names none.
QStringList copiedFiles(const QMimeData &data);

// The clipboard formats a paste takes, the preferred first: copied files, then encoded
// pictures, the lossless ones first.
QStringList pasteFormats();

// "粘贴图片": the clipboard's copied picture file or picture, shown as a drop of it would
// be, once the clipboard is read and the picture decoded; a clipboard without a picture
// changes nothing. Encoded data goes through the decoder and its limits as a file's
// bytes would.
void pastePicture(Context &ctx);
// The paste of what the clipboard held; null changes nothing.
void pasteClipboard(Context &ctx, const QMimeData *data);

// "打开图片…": the chosen file, loaded as a drop of it would be.
void openPicture(Context &ctx);

// The name filter of the file chooser: the formats the picture area reads.
QString pictureFileFilter();

} // namespace exchange
