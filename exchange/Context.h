// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "exchange/SaveSnapshot.h"
#include "exchange/ServedPicture.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QMimeData;
class QThreadPool;
class QWidget;

namespace ui {
class BackgroundJob;
struct Controls;
} // namespace ui

namespace exchange {

// Places a picture on the system clipboard; false when nothing was placed.
using ClipboardPlacer = std::function<bool(const ServedPicture &)>;
bool placeOnSystemClipboard(const ServedPicture &picture);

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

// Runs what work that outlived its command brought; the editor makes it a step to undo.
using StepRunner = std::function<void(const std::function<void()> &apply)>;

// What the exchange handlers reach; tests replace the clock, folder and clipboard.
struct Context {
    const ui::Controls *controls = nullptr; // set once the window is loaded
    SaveEnvironment save;
    ClipboardPlacer clipboard = placeOnSystemClipboard;
    ClipboardReader readClipboard = readSystemClipboard;
    FileChooser chooseFile = choosePictureFile;
    // Applies what work that outlived its command brought (a paste read from another
    // program, a picture decoded in the background), as an action of its own for undo;
    // the editor records it.
    StepRunner applyLater = [](const std::function<void()> &apply) { apply(); };
    std::function<void()> refreshSizeLabels; // the editor's size-label rule
    QString savedPath;                       // the last picture saved; empty before any
    UrlOpener openUrl = openWithDesktop;
    // Where saves encode and write, one after the other; the global pool when null. The
    // editor waits for it before it ends, so that a save once begun is never lost.
    QThreadPool *writes = nullptr;
    QPointer<ui::BackgroundJob> loading; // the decode of a drop, paste or open still running
    quint64 loadsStarted = 0;            // counts decodes begun, so a late paste yields to them
    QPointer<ui::BackgroundJob> copying; // the picture being made for the clipboard

    const ui::Controls &ui() const { return *controls; }
};

} // namespace exchange
