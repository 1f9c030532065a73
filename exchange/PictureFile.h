// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "codec/PictureDecoder.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace exchange {

// The bytes of a dropped picture file, or nothing. The file's first bytes are read and
// recognised before the rest: anything in no recognised format costs a few kilobytes.
// Only regular files are read (a FIFO or a device neither blocks nor is read), and never
// more than maxBytes, whatever size the file reports: one that yields more is refused.
std::optional<QByteArray> readPictureFile(const QString &path, qint64 maxBytes = codec::kMaxPictureFileBytes);

class FileDescriptor;

// The file opened for readPictureFile, or an invalid descriptor: a drop holds its files
// open, so that they stay readable when the program they came from removes them once the
// drop is done, and reads them later, off the interface thread.
FileDescriptor openPictureFile(const QString &path);
std::optional<QByteArray> readPictureFile(const FileDescriptor &file, qint64 maxBytes = codec::kMaxPictureFileBytes);

// A path as Qt's file chooser gives it, where bytes of a name that are not UTF-8 became
// U+FFFD: the path of the file it shows, found among its folder's entries by their bytes
// (ui/FileName.h). The path as given when it names a file already, or when no entry or
// several match.
QString byteExactPath(const QString &path);

// How much of a file is read before its format is known.
inline constexpr qsizetype kFirstReadBytes = 4096;

} // namespace exchange
