// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "exchange/SaveSnapshot.h"

#include <QImage>
#include <QString>
#include <QStringList>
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

// Hands what the system clipboard holds to done, null when there is no clipboard or it
// could not be read. formats are the ones the caller takes, the preferred first: a reader
// may fetch only the first of them on offer.
using ClipboardDone = std::function<void(const QMimeData *)>;
using ClipboardReader = std::function<void(const QStringList &formats, const ClipboardDone &done)>;
// Reads through Qt's clipboard, at once (on X11 Qt waits for the owner meanwhile).
void readSystemClipboard(const QStringList &formats, const ClipboardDone &done);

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
    ClipboardReader readClipboard = readSystemClipboard;
    FileChooser chooseFile = choosePictureFile;
    // Applies what work that outlived its command brought (a paste read from another
    // program), as an action of its own for undo; the editor records it.
    std::function<void(const std::function<void()> &apply)> applyLater = [](const std::function<void()> &apply) {
        apply();
    };
    std::function<void()> refreshSizeLabels; // the editor's size-label rule
    QString savedPath;                       // the last picture saved; empty before any
    UrlOpener openUrl = openWithDesktop;

    const ui::Controls &ui() const { return *controls; }
};

} // namespace exchange
