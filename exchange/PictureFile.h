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

// How much of a file is read before its format is known.
inline constexpr qsizetype kFirstReadBytes = 4096;

} // namespace exchange
