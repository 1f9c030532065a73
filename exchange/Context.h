// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "exchange/SaveSnapshot.h"

#include <QImage>
#include <QString>
#include <QUrl>

#include <functional>

class QMimeData;
class QWidget;

namespace ui {
struct Controls;
}

namespace exchange {

// Places a picture on the system clipboard; false when nothing was placed.
using ClipboardPlacer = std::function<bool(const QImage &)>;
bool placeOnSystemClipboard(const QImage &picture);

// What the system clipboard holds now; null when there is no clipboard.
using ClipboardReader = std::function<const QMimeData *()>;
const QMimeData *systemClipboardData();

// Asks the user for one picture file; empty when none was chosen.
using FileChooser = std::function<QString(QWidget *parent)>;
QString choosePictureFile(QWidget *parent);

// Opens a location with the desktop's own handler (a folder in the file manager).
using UrlOpener = std::function<bool(const QUrl &)>;
bool openWithDesktop(const QUrl &url);

// What the exchange handlers reach; tests replace the clock, folder and clipboard.
struct Context {
    const ui::Controls *controls = nullptr; // set once the window is loaded
    SaveEnvironment save;
    ClipboardPlacer clipboard = placeOnSystemClipboard;
    ClipboardReader readClipboard = systemClipboardData;
    FileChooser chooseFile = choosePictureFile;
    std::function<void()> refreshSizeLabels; // the editor's size-label rule
    QString savedPath;                       // the last picture saved; empty before any
    UrlOpener openUrl = openWithDesktop;

    const ui::Controls &ui() const { return *controls; }
};

} // namespace exchange
