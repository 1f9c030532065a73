// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>

#include <chrono>

namespace exchange {

// Where files handed to other programs live (a picture dragged out, a copied animation):
// $XDG_CACHE_HOME/zanvo, private to the user. They outlive the editor, since a program may
// read a dropped file long after the drop; empty when the folder cannot be made.
QString cacheFolder();

// How long a handed-over file is kept.
inline constexpr std::chrono::hours kCacheFileAge{24};

// Removes the files in the folder last changed before now − maxAge; folders inside it and
// what a link points to stay. The count removed. Reads the disk: run it off the interface
// thread.
int removeOldCacheFiles(const QString &folder, const QDateTime &now = QDateTime::currentDateTimeUtc(),
                        std::chrono::seconds maxAge = kCacheFileAge);

} // namespace exchange
