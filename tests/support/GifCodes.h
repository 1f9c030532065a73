// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// GIF LZW codes at the smallest code size (2: clear is 4, end is 5), where every code is
// 3 bits wide as long as the code table never grows; packed from the lowest bit up.
inline QByteArray packedGifCodes(const std::vector<int> &codes)
{
    QByteArray packed;
    quint32 bits = 0;
    int count = 0;
    for (const int code : codes) {
        bits |= quint32(code) << count;
        count += 3;
        while (count >= 8) {
            packed.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0)
        packed.append(char(bits & 0xFF));
    return packed;
}
