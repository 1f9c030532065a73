// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/PictureFile.h"

#include "exchange/FileDescriptor.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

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

} // namespace

std::optional<QByteArray> readPictureFile(const QString &path, qint64 maxBytes)
{
    // Non-blocking, so that opening a FIFO with no writer returns at once.
    const FileDescriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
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

} // namespace exchange
