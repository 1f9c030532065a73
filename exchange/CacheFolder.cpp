// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/CacheFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>

namespace exchange {

QString cacheFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty())
        return {};
    const QString folder = QDir(base).filePath(QStringLiteral("zanvo"));
    if (!QDir().mkpath(folder))
        return {};
    // Pictures the user made are nobody else's business.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

int removeOldCacheFiles(const QString &folder, const QDateTime &now, std::chrono::seconds maxAge)
{
    if (folder.isEmpty())
        return 0;
    const qint64 before = now.toSecsSinceEpoch() - maxAge.count();
    int removed = 0;
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        const QString path = entries.next();
        // The entry's own time, not that of what a link points to.
        struct stat info {};
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || info.st_mtime >= before)
            continue;
        removed += QFile::remove(path) ? 1 : 0;
    }
    return removed;
}

} // namespace exchange
