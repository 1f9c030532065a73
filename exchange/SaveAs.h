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

enum class PictureFormat { Png, Jpeg, WebP };

struct SaveAsType {
    ui::FileType type;
    PictureFormat format;
};
// What save-as offers, PNG first; WebP only where the image plugin for it is installed.
QList<SaveAsType> saveAsTypes();

// The picture in the format: PNG, JPEG as the desktop save makes it, lossless WebP;
// empty on failure.
QByteArray encodePicture(const QImage &picture, PictureFormat format);

struct WriteOutcome {
    bool written = false;
    int error = 0; // errno of the step that failed
};

// Writes the bytes as the file at the path: into a hidden file beside it, flushed to disk,
// then renamed into place in one step, so that readers see the old file or the whole new
// one and a failure leaves neither a partial nor a temporary file. An existing file is
// replaced only when replace is set; otherwise the write fails with EEXIST.
WriteOutcome writeFileAtomically(const QString &path, QByteArrayView bytes, bool replace,
                                 const SaveOptions &options = {});

// A short reason in Chinese for a failed write.
QString failureReason(int error);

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

enum class SaveAsResult { Saved, Cancelled, Failed };

// 另存为…: asks for a file and writes the picture area into it; the save button tells the
// outcome as the desktop save does, with the reason of a failure in its tooltip.
SaveAsResult saveAsRequested(Context &ctx, SaveAsSession &session);

} // namespace exchange
