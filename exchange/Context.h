#pragma once

#include "exchange/SaveSnapshot.h"
#include "exchange/ServedPicture.h"

#include <QPointer>
#include <QString>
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

// What the system clipboard holds now; null when there is no clipboard.
using ClipboardReader = std::function<const QMimeData *()>;
const QMimeData *systemClipboardData();

// Asks the user for one picture file; empty when none was chosen.
using FileChooser = std::function<QString(QWidget *parent)>;
QString choosePictureFile(QWidget *parent);

// Opens a location with the desktop's own handler (a folder in the file manager).
using UrlOpener = std::function<bool(const QUrl &)>;
bool openWithDesktop(const QUrl &url);

// Runs what shows a picture that finished loading; the editor makes it one step to undo.
using StepRunner = std::function<void(const std::function<void()> &show)>;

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
    StepRunner applyStep; // empty: a loaded picture is shown as it is
    // Where saves encode and write, one after the other; the global pool when null. The
    // editor waits for it before it ends, so that a save once begun is never lost.
    QThreadPool *writes = nullptr;
    QPointer<ui::BackgroundJob> loading; // the decode of a drop, paste or open still running
    QPointer<ui::BackgroundJob> copying; // the picture being made for the clipboard

    const ui::Controls &ui() const { return *controls; }
};

} // namespace exchange
