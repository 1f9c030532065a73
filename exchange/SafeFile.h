// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>

namespace exchange {

enum class SaveResult {
    Saved,
    NothingToSave,
    Failed,
    Cancelled // by the user, before anything was written
};

struct SaveOutcome {
    SaveResult result = SaveResult::Failed;
    QString path;  // the file written; empty unless Saved
    int error = 0; // for Failed, the errno of the step that failed; 0 when none told why
};

// "<base>.jpg", then "<base>(2).jpg" … up to this number; beyond it the save fails.
inline constexpr int kMaxSaveNumber = 1000;

// Writes every byte to an open file; false on any error. Tests replace it to fail a write.
using WriteFunction = std::function<bool(int fd, QByteArrayView bytes)>;
bool writeAllBytes(int fd, QByteArrayView bytes);

enum class TemporaryKind {
    Anonymous, // an unnamed file (O_TMPFILE) that nothing can see until it is linked into place
    Named,     // a hidden named file, for file systems without unnamed ones
};

struct SaveOptions {
    WriteFunction write = writeAllBytes;
    TemporaryKind temporary = TemporaryKind::Anonymous;
};

// Writes the bytes as a new file "<baseName>.jpg" in the folder, numbered when the name
// is taken; never replaces an existing file. The bytes go to a temporary file in the same
// folder, are flushed to disk and only then given their name, so a failed write leaves
// neither a partial nor a temporary file. Empty bytes write nothing (NothingToSave).
SaveOutcome saveUnique(const QString &folder, const QString &baseName, QByteArrayView bytes,
                       const SaveOptions &options = {});

// Writes the bytes as the file at the path the same way. An existing file is replaced only
// when replace is set, in one step so that readers see the old file or the whole new one,
// and keeps its permissions; otherwise the save fails with EEXIST.
SaveOutcome saveAt(const QString &path, QByteArrayView bytes, bool replace, const SaveOptions &options = {});

// A short reason in Chinese for a save that failed with the errno. EEXIST means a different
// thing to each caller, which tells it in its own words.
QString writeFailure(int error);

} // namespace exchange
