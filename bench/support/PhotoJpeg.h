// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <turbojpeg.h>

#include <cstddef>
#include <vector>

namespace bench {

// A photo-like picture: smooth gradients, soft bands and sensor-like noise, which
// compresses to about the bits per pixel of a real camera picture at quality 90.
inline QByteArray photoJpeg(int width, int height)
{
    std::vector<unsigned char> rgb(size_t(width) * size_t(height) * 3);
    quint32 state = 0x9E3779B9u;
    for (int y = 0; y < height; ++y) {
        unsigned char *row = rgb.data() + size_t(y) * size_t(width) * 3;
        for (int x = 0; x < width; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const int noise = int(state & 31) - 16;
            const int band = ((x / 97 + y / 61) & 3) * 12;
            const int r = x * 200 / width + band + noise;
            const int g = y * 180 / height + 30 + noise / 2;
            const int b = (x + y) * 150 / (width + height) + 60 - band + noise;
            row[x * 3] = static_cast<unsigned char>(qBound(0, r, 255));
            row[x * 3 + 1] = static_cast<unsigned char>(qBound(0, g, 255));
            row[x * 3 + 2] = static_cast<unsigned char>(qBound(0, b, 255));
        }
    }
    tjhandle handle = tjInitCompress();
    unsigned char *jpeg = nullptr;
    unsigned long size = 0;
    QByteArray result;
    if (tjCompress2(handle, rgb.data(), width, width * 3, height, TJPF_RGB, &jpeg, &size, TJSAMP_420, 90, 0) == 0)
        result = QByteArray(reinterpret_cast<const char *>(jpeg), qsizetype(size));
    tjFree(jpeg);
    tjDestroy(handle);
    return result;
}

} // namespace bench
