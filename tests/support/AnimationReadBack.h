// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSize>

#include <cmath>
#include <vector>

// An animation file as Qt's own readers give it back: frames, delays and loop count.
struct ReadBack {
    std::vector<QImage> frames; // Format_RGB32
    std::vector<int> delaysMs;
    int loopCount = 0;
    QSize size;
};

inline ReadBack readBack(const QByteArray &file)
{
    QByteArray data = file;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    ReadBack result;
    result.size = reader.size();
    result.loopCount = reader.loopCount();
    QImage frame;
    while (reader.read(&frame)) {
        result.frames.push_back(frame.convertToFormat(QImage::Format_RGB32));
        result.delaysMs.push_back(reader.nextImageDelay());
    }
    return result;
}

// Peak signal-to-noise ratio of two pictures of the same size over their colour channels, in
// dB; 99 for equal pictures.
inline double psnr(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double squared = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int dr = qRed(p[col]) - qRed(q[col]), dg = qGreen(p[col]) - qGreen(q[col]),
                      db = qBlue(p[col]) - qBlue(q[col]);
            squared += dr * dr + dg * dg + db * db;
        }
    }
    const double mse = squared / (3.0 * x.width() * x.height());
    return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}
