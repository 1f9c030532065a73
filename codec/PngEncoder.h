// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

class QImage;

namespace codec {

// A PNG made for speed rather than size, for pictures handed to other programs at once
// (the clipboard, a drag): each row coded against the one above and zlib's fastest run-
// length matching, about twice as fast as the default filters at level 1 for a file about
// a third larger, and lossless. Opaque pixels only: transparency is dropped. Empty for a
// null picture or on failure.
QByteArray encodeFastPng(const QImage &picture);

} // namespace codec
