// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/SafeFile.h"

#include "exchange/FileDescriptor.h"
#include "exchange/SaveName.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace exchange {
namespace {

enum class Attempt { Saved, Failed, Unsupported };

// The names a save may take, tried in order; the first free one is used unless replacing.
struct Target {
    std::function<QByteArray(int number)> name; // from 1; empty once there are no more
    bool replace = false;
    int published = 0; // the number of the name taken
};

bool validBaseName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

bool writeAndFlush(const SaveOptions &options, int fd, QByteArrayView bytes)
{
    const WriteFunction &write = options.write ? options.write : WriteFunction(writeAllBytes);
    // A write replaced in a test may fail without an errno; then none is told, not a stale one.
    errno = 0;
    return write(fd, bytes) && ::fsync(fd) == 0;
}

// Gives an unnamed file the first free name. /proc lets an unprivileged process link it;
// AT_EMPTY_PATH does without /proc but needs a capability.
Attempt linkAnonymous(int fd, int dirFd, Target &target)
{
    const QByteArray procPath = "/proc/self/fd/" + QByteArray::number(fd);
    const bool viaProc = ::access(procPath.constData(), F_OK) == 0;
    for (int number = 1;; ++number) {
        const QByteArray name = target.name(number);
        if (name.isEmpty())
            return Attempt::Failed; // errno is still EEXIST from the last name
        const int rc = viaProc ? ::linkat(AT_FDCWD, procPath.constData(), dirFd, name.constData(), AT_SYMLINK_FOLLOW)
                               : ::linkat(fd, "", dirFd, name.constData(), AT_EMPTY_PATH);
        if (rc == 0) {
            target.published = number;
            return Attempt::Saved;
        }
        if (errno == EEXIST)
            continue;
        // Only the first name can tell that linking is unavailable rather than refused.
        return number == 1 && (errno == ENOENT || errno == EPERM || errno == EACCES) ? Attempt::Unsupported
                                                                                     : Attempt::Failed;
    }
}

Attempt saveAnonymous(int dirFd, QByteArrayView bytes, const SaveOptions &options, Target &target)
{
    // Linking never replaces a file: replacing takes a named temporary to rename over it.
    if (target.replace)
        return Attempt::Unsupported;
    FileDescriptor file(::openat(dirFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (!file.valid())
        return Attempt::Unsupported;
    if (!writeAndFlush(options, file.get(), bytes))
        return Attempt::Failed;
    return linkAnonymous(file.get(), dirFd, target);
}

// Moves the temporary file to the first free name, or over the only one when replacing.
bool publishNamed(int dirFd, const QByteArray &temporary, Target &target)
{
    bool renameRefusesReplace = true;
    for (int number = 1;; ++number) {
        const QByteArray name = target.name(number);
        if (name.isEmpty())
            return false; // errno is still EEXIST from the last name
        target.published = number;
        if (target.replace)
            return ::renameat(dirFd, temporary.constData(), dirFd, name.constData()) == 0;
        if (renameRefusesReplace) {
            if (::renameat2(dirFd, temporary.constData(), dirFd, name.constData(), RENAME_NOREPLACE) == 0)
                return true;
            if (errno == EEXIST)
                continue;
            if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
                return false;
            renameRefusesReplace = false;
        }
        // A hard link also refuses an existing name; the temporary name is dropped after.
        if (::linkat(dirFd, temporary.constData(), dirFd, name.constData(), 0) == 0) {
            ::unlinkat(dirFd, temporary.constData(), 0);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
}

bool saveNamed(int dirFd, QByteArrayView bytes, const SaveOptions &options, Target &target)
{
    QByteArray temporary;
    int fd = -1;
    for (int tries = 0; tries < 100 && fd < 0; ++tries) {
        temporary = ".zanvo-save-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
        fd = ::openat(dirFd, temporary.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    FileDescriptor file(fd);
    if (!file.valid())
        return false;

    // A replaced file keeps its permissions.
    struct stat existing {};
    if (target.replace && ::fstatat(dirFd, target.name(1).constData(), &existing, 0) == 0)
        ::fchmod(file.get(), existing.st_mode & 07777);

    const bool written = writeAndFlush(options, file.get(), bytes);
    const int writeError = errno;
    const bool closed = file.close();
    // The write's own cause is the one to tell, even when closing fails after it.
    if (!written)
        errno = writeError;
    if (!written || !closed || !publishNamed(dirFd, temporary, target)) {
        const int error = errno;
        ::unlinkat(dirFd, temporary.constData(), 0);
        errno = error;
        return false;
    }
    return true;
}

// Every save goes this way: a temporary file in the folder, written and flushed, then given
// its name; a failure leaves errno set by the step that failed and no temporary behind.
bool save(const QString &folder, QByteArrayView bytes, const SaveOptions &options, Target &target)
{
    FileDescriptor dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid())
        return false;
    if (options.temporary == TemporaryKind::Anonymous) {
        switch (saveAnonymous(dir.get(), bytes, options, target)) {
        case Attempt::Saved: return true;
        case Attempt::Failed: return false;
        case Attempt::Unsupported: break;
        }
    }
    return saveNamed(dir.get(), bytes, options, target);
}

// The data was synced before the name was given, so a crash can lose the new name but never
// leave it on a partial file; syncing the folder as well would only double the wait.
SaveOutcome saved(const QString &folder, const QString &name)
{
    return {SaveResult::Saved, QDir(folder).filePath(name)};
}

SaveOutcome saveUniqueOnce(const QString &folder, const QString &baseName, QByteArrayView bytes,
                           const SaveOptions &options)
{
    if (bytes.isEmpty())
        return {SaveResult::NothingToSave, {}};
    if (folder.isEmpty() || !validBaseName(baseName))
        return {};
    Target target;
    target.name = [&baseName](int number) {
        return number <= kMaxSaveNumber ? QFile::encodeName(numberedJpegName(baseName, number)) : QByteArray();
    };
    if (!save(folder, bytes, options, target))
        return {};
    return saved(folder, numberedJpegName(baseName, target.published));
}

SaveOutcome saveAtOnce(const QString &path, QByteArrayView bytes, bool replace, const SaveOptions &options)
{
    if (bytes.isEmpty())
        return {SaveResult::NothingToSave, {}};
    const QFileInfo info(path);
    const QByteArray name = QFile::encodeName(info.fileName());
    if (!info.isAbsolute() || name.isEmpty() || name == "." || name == "..") {
        errno = EINVAL;
        return {};
    }
    Target target;
    target.name = [&name](int number) { return number == 1 ? name : QByteArray(); };
    target.replace = replace;
    if (!save(info.absolutePath(), bytes, options, target))
        return {};
    return {SaveResult::Saved, path};
}

} // namespace

bool writeAllBytes(int fd, QByteArrayView bytes)
{
    const char *at = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        at += written;
        left -= written;
    }
    return true;
}

SaveOutcome saveUnique(const QString &folder, const QString &baseName, QByteArrayView bytes, const SaveOptions &options)
{
    // Every failing step leaves its errno; a write replaced in a test may leave none.
    errno = 0;
    SaveOutcome outcome = saveUniqueOnce(folder, baseName, bytes, options);
    if (outcome.result == SaveResult::Failed)
        outcome.error = folder.isEmpty() ? ENOENT : errno;
    return outcome;
}

SaveOutcome saveAt(const QString &path, QByteArrayView bytes, bool replace, const SaveOptions &options)
{
    errno = 0;
    SaveOutcome outcome = saveAtOnce(path, bytes, replace, options);
    if (outcome.result == SaveResult::Failed)
        outcome.error = errno;
    return outcome;
}

QString writeFailure(int error)
{
    switch (error) {
    case 0: return QStringLiteral("文件没能写完");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("文件夹不存在");
    case EACCES:
    case EPERM: return QStringLiteral("没有写入目标文件夹的权限");
    case EROFS: return QStringLiteral("目标文件夹所在的磁盘是只读的");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("磁盘空间不足");
    case ENOMEM: return QStringLiteral("内存不足，无法生成图片文件");
    case EISDIR: return QStringLiteral("这是一个文件夹");
    case ENAMETOOLONG: return QStringLiteral("文件名太长");
    default: return QStringLiteral("无法写入文件：%1").arg(qt_error_string(error));
    }
}

} // namespace exchange
