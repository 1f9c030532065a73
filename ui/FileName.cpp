// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/FileName.h"

#include <QChar>
#include <QUrl>

namespace ui {

namespace {

// Bytes 0x80 to 0xFF escape to U+DC80 to U+DCFF. Bytes below 0x80 always form a valid sequence and
// are never escaped.
constexpr char16_t kEscapeBase = 0xDC00;

// False past the end, so a sequence cut short by the end of the bytes counts as invalid.
bool continuation(QByteArrayView bytes, qsizetype at, quint8 low = 0x80, quint8 high = 0xBF)
{
    return at < bytes.size() && quint8(bytes[at]) >= low && quint8(bytes[at]) <= high;
}

// The length of the valid UTF-8 sequence starting at `at`, or 0: no overlong forms, no
// surrogates, nothing beyond U+10FFFF.
qsizetype sequenceLength(QByteArrayView bytes, qsizetype at)
{
    const quint8 lead = quint8(bytes[at]);
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only start overlong two-byte forms.
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(bytes, at + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // After 0xE0 the second byte must be at least 0xA0, or the form is overlong. After 0xED it
        // must be at most 0x9F, or it encodes a surrogate: ED A0 80 would be U+D800, so each of
        // its bytes is escaped.
        const quint8 low = lead == 0xE0 ? 0xA0 : 0x80;
        const quint8 high = lead == 0xED ? 0x9F : 0xBF;
        return continuation(bytes, at + 1, low, high) && continuation(bytes, at + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const quint8 low = lead == 0xF0 ? 0x90 : 0x80;
        // After 0xF4, a second byte of at most 0x8F keeps the code point at or below U+10FFFF.
        const quint8 high = lead == 0xF4 ? 0x8F : 0xBF;
        return continuation(bytes, at + 1, low, high) && continuation(bytes, at + 2) && continuation(bytes, at + 3) ? 4
                                                                                                                    : 0;
    }
    return 0;
}

bool isEscape(const QString &name, qsizetype at)
{
    const char16_t unit = name.at(at).unicode();
    // The low half of a surrogate pair is a character's, not an escape.
    return unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF && (at == 0 || !name.at(at - 1).isHighSurrogate());
}

} // namespace

QString fileNameFromBytes(QByteArrayView bytes)
{
    QString name;
    qsizetype runStart = 0;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype length = sequenceLength(bytes, at);
        if (length > 0) {
            at += length;
            continue;
        }
        // Valid bytes since the last escape are decoded in one call. Then the bad lead byte alone
        // is escaped and the next byte is tried afresh: E4 41 gives U+DCE4 and then A.
        name += QString::fromUtf8(bytes.sliced(runStart, at - runStart));
        name += QChar(char16_t(kEscapeBase + quint8(bytes[at])));
        runStart = ++at;
    }
    return name + QString::fromUtf8(bytes.sliced(runStart));
}

QByteArray fileNameBytes(const QString &name)
{
    QByteArray bytes;
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < name.size(); ++at) {
        if (!isEscape(name, at))
            continue;
        bytes += QStringView(name).sliced(runStart, at - runStart).toUtf8();
        bytes += char(name.at(at).unicode() - kEscapeBase);
        runStart = at + 1;
    }
    return bytes + QStringView(name).sliced(runStart).toUtf8();
}

QString localFilePath(const QUrl &url)
{
    if (!url.isValid() || !url.isLocalFile())
        return {};
    // The fully encoded path keeps percent escapes in ASCII, so toLatin1 loses nothing and
    // fromPercentEncoding yields the raw bytes: %FF becomes byte 0xFF, then U+DCFF.
    return fileNameFromBytes(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

} // namespace ui
