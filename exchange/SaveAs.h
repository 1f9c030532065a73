// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "exchange/Context.h"
#include "exchange/SafeFile.h"
#include "ui/Choosers.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace exchange {

enum class PictureFormat {
    Png,
    Jpeg,
    WebP,         // lossless, of the frame shown
    Gif,          // every frame of the animation shown
    AnimatedWebP, // the same as WebP
};

struct SaveAsType {
    ui::FileType type;
    PictureFormat format;
};
// What save-as offers, PNG first; WebP only where the image plugin for it is installed. For
// an animation, GIF and animated WebP come first (the chooser proposes the first), then PNG
// and JPEG of the frame shown.
QList<SaveAsType> saveAsTypes(bool animated = false);

// The picture in the format: PNG, JPEG as the desktop save makes it, lossless WebP;
// empty on failure.
QByteArray encodePicture(const QImage &picture, PictureFormat format);

using SaveFileChooser =
    std::function<std::optional<ui::ChosenFile>(const QString &folder, const QList<ui::FileType> &types)>;

// What save-as keeps for the run and reaches through seams: tests give their own chooser,
// folder and writes.
struct SaveAsSession {
    SaveFileChooser choose;                               // empty: the chooser over the main window
    std::function<QString()> firstFolder = desktopFolder; // where the chooser opens the first time
    SaveOptions file;
    QString lastFolder; // where the last chosen file lies
};

enum class SaveAsResult {
    Started, // the file was chosen; it is encoded and written in the background
    Cancelled,
    Failed
};

// 另存为…: asks for a file and writes the picture area into it; the save button tells the
// outcome as the desktop save does, with the reason of a failure in its tooltip, once the
// file is written.
SaveAsResult saveAsRequested(Context &ctx, SaveAsSession &session);

} // namespace exchange
