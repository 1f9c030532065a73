// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/PictureFile.h"

#include "exchange/FileDescriptor.h"
#include "ui/FileName.h"

#include <QChar>
#include <QFile>
#include <QStringList>

#include <dirent.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>

namespace exchange {
namespace {

// Fills `out` from the file; the count read, short only at the end of the file, or -1.
qint64 readFully(int fd, char *out, qint64 count)
{
    qint64 done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd, out + done, size_t(std::min<qint64>(count - done, qint64{1} << 24)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

std::optional<QByteArray> readPictureBytes(const FileDescriptor &file, qint64 maxBytes)
{
    if (!file.valid())
        return std::nullopt;
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;

    QByteArray bytes(qsizetype(std::min<qint64>(kFirstReadBytes, maxBytes)), Qt::Uninitialized);
    const qint64 head = readFully(file.get(), bytes.data(), bytes.size());
    if (head < 0)
        return std::nullopt;
    const bool whole = head < bytes.size();
    bytes.truncate(qsizetype(head));
    if (codec::recognisePicture(bytes) == codec::PictureFormat::None)
        return std::nullopt;
    if (whole)
        return bytes;

    // The size the file reports only sizes the buffer; a file that reports 0 (as /proc
    // files do) or less than it holds grows it, and one byte past the cap refuses it.
    qint64 total = head;
    qint64 capacity = std::clamp<qint64>(qint64(info.st_size) + 1, head + 1, maxBytes + 1);
    for (;;) {
        bytes.resize(qsizetype(capacity));
        const qint64 n = readFully(file.get(), bytes.data() + total, capacity - total);
        if (n < 0)
            return std::nullopt;
        total += n;
        if (total < capacity)
            break; // the end of the file
        if (total > maxBytes)
            return std::nullopt;
        capacity = std::min(maxBytes + 1, capacity * 2);
    }
    bytes.truncate(qsizetype(total));
    return bytes;
}

bool exists(const QString &path)
{
    return ::access(ui::fileNameBytes(path).constData(), F_OK) == 0;
}

// The entry of the folder that Qt shows under `shown`, or empty unless exactly one.
QString entryShownAs(const QString &folder, const QString &shown)
{
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(
        ::opendir(folder.isEmpty() ? "/" : ui::fileNameBytes(folder).constData()), ::closedir);
    if (!dir)
        return {};
    QString match;
    int matches = 0;
    while (const dirent *entry = ::readdir(dir.get())) {
        if (QFile::decodeName(entry->d_name) == shown) {
            match = ui::fileNameFromBytes(entry->d_name);
            ++matches;
        }
    }
    return matches == 1 ? match : QString();
}

} // namespace

QString byteExactPath(const QString &path)
{
    if (!path.contains(QChar::ReplacementCharacter) || exists(path))
        return path;
    const QStringList parts = path.split(QLatin1Char('/'));
    QString resolved = parts.first();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        QString part = parts.at(i);
        if (part.contains(QChar::ReplacementCharacter) && !exists(resolved + QLatin1Char('/') + part)) {
            part = entryShownAs(resolved, part);
            if (part.isEmpty())
                return path;
        }
        resolved += QLatin1Char('/') + part;
    }
    return resolved;
}

FileDescriptor openPictureFile(const QString &path)
{
    // Non-blocking, so that opening a FIFO with no writer returns at once.
    return FileDescriptor(::open(ui::fileNameBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
}

std::optional<QByteArray> readPictureFile(const QString &path, qint64 maxBytes)
{
    return readPictureFile(openPictureFile(path), maxBytes);
}

std::optional<QByteArray> readPictureFile(const FileDescriptor &file, qint64 maxBytes)
{
    // A file too large for the memory there is, is refused like any file that cannot be read.
    try {
        return readPictureBytes(file, maxBytes);
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
}

} // namespace exchange
