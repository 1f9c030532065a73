// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/Colour.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace ui {

// The platform's colour chooser, modal over the parent; nothing when cancelled.
std::optional<ColourValue> askColour(QWidget *parent, ColourValue initial, const QString &title);

// A kind of file the save chooser offers: its name and its suffixes, the first the default.
struct FileType {
    QString name;
    QStringList suffixes;
};

struct ChosenFile {
    QString path;                  // absolute, with a suffix of its type
    int type = 0;                  // index into the offered types
    bool replaceConfirmed = false; // the file existed and the user agreed to replace it
};

// A save chooser in Chinese starting in the folder. A name without a known suffix gets that
// of the selected type; an existing file is replaced only after the user confirms it.
std::optional<ChosenFile> askSaveFile(QWidget *parent, const QString &folder, const QList<FileType> &types);

// The type whose suffix the path ends in (any case), or -1.
int fileTypeOf(const QString &path, const QList<FileType> &types);

} // namespace ui
