// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QUrl;

namespace ui {

// File names on Linux are bytes, not always UTF-8, and Qt decodes bytes that are not
// UTF-8 to U+FFFD, after which no such file can be opened. These keep every byte: UTF-8
// decodes as usual, and each other byte b becomes the lone surrogate U+DC00 + b, which
// no valid UTF-8 decodes to, and which turns back into b.
QString fileNameFromBytes(QByteArrayView bytes);
QByteArray fileNameBytes(const QString &name);

// The local path of a file: URI, from the URI's own bytes; empty for other URIs.
QString localFilePath(const QUrl &url);

} // namespace ui
