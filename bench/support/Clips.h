// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <vector>

namespace bench {

// Animations with the traits that decide what a GIF encoder is worth: a camera pan over a
// photo-like picture (every pixel changes, thousands of colours, fine grain), and a cartoon
// (large flat areas, a few objects moving, anti-aliased edges).
struct Clip {
    std::vector<QImage> frames; // opaque RGB32, all of one size
    int delayMs = 0;
};

namespace detail {

inline quint32 mix(quint32 x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

inline float lattice(int x, int y, quint32 seed)
{
    return float(mix(quint32(x) * 0x9E3779B1U ^ mix(quint32(y) + seed)) & 0xffff) / 65535.0f;
}

// Smoothly interpolated value noise, several octaves: the soft shapes and textures of a scene.
inline float fractalNoise(float x, float y, quint32 seed, int octaves)
{
    float sum = 0, amplitude = 0.5f, total = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        const int xi = int(std::floor(x)), yi = int(std::floor(y));
        const float fx = x - float(xi), fy = y - float(yi);
        const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
        const float top = lattice(xi, yi, seed) * (1 - sx) + lattice(xi + 1, yi, seed) * sx;
        const float bottom = lattice(xi, yi + 1, seed) * (1 - sx) + lattice(xi + 1, yi + 1, seed) * sx;
        sum += amplitude * (top * (1 - sy) + bottom * sy);
        total += amplitude;
        amplitude *= 0.5f;
        x *= 2.03f;
        y *= 2.03f;
        seed += 101;
    }
    return sum / total;
}

inline int channel(float value)
{
    return std::clamp(int(std::lround(value)), 0, 255);
}

} // namespace detail

// A landscape-like picture: a graded sky with clouds, hills with textured ground, and a grain
// of a few levels as a camera leaves it.
inline QImage photoLikePicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    quint32 grain = 12345;
    for (int y = 0; y < size.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        const float v = float(y) / float(size.height());
        for (int x = 0; x < size.width(); ++x) {
            const float fx = float(x), fy = float(y);
            const float horizon = 0.45f + 0.12f * detail::fractalNoise(fx / 260.0f, 3.0f, 7, 3);
            float r, g, b;
            if (v < horizon) {
                const float cloud = std::max(0.0f, detail::fractalNoise(fx / 90.0f, fy / 45.0f, 11, 5) - 0.45f) * 2.2f;
                r = 90 + 90 * v + 160 * cloud;
                g = 140 + 70 * v + 130 * cloud;
                b = 225 - 20 * v + 30 * cloud;
            } else {
                const float ground = detail::fractalNoise(fx / 60.0f, fy / 30.0f, 23, 6);
                const float detailNoise = detail::fractalNoise(fx / 6.0f, fy / 6.0f, 37, 3);
                const float depth = (v - horizon) / (1 - horizon);
                r = 60 + 120 * ground + 40 * detailNoise + 30 * depth;
                g = 90 + 110 * ground + 30 * detailNoise - 20 * depth;
                b = 30 + 60 * ground + 20 * detailNoise;
            }
            grain = detail::mix(grain + quint32(x));
            const float noise = float(int(grain & 15) - 8) * 0.8f;
            row[x] = qRgb(detail::channel(r + noise), detail::channel(g + noise), detail::channel(b + noise));
        }
    }
    return picture;
}

// A camera panning right and a little down across the photo-like picture.
inline Clip photoPan(int frames = 60, QSize size = QSize(480, 360))
{
    const int stepX = 6, stepY = 1;
    const QImage scene = photoLikePicture(size + QSize(stepX * frames, stepY * frames));
    Clip clip;
    clip.delayMs = 40;
    for (int i = 0; i < frames; ++i)
        clip.frames.push_back(scene.copy(QRect(QPoint(i * stepX, i * stepY), size)));
    return clip;
}

// A cartoon: flat sky and grass, a sun, a drifting cloud, a bouncing ball and a walking box.
inline Clip cartoon(int frames = 40, QSize size = QSize(320, 240))
{
    Clip clip;
    clip.delayMs = 80;
    const qreal w = size.width(), h = size.height();
    for (int i = 0; i < frames; ++i) {
        QImage frame(size, QImage::Format_RGB32);
        frame.fill(QColor(135, 200, 240));
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(250, 210, 60));
        painter.drawEllipse(QPointF(w * 0.82, h * 0.18), h * 0.09, h * 0.09);
        painter.setBrush(QColor(255, 255, 255));
        const qreal cloudX = w * 0.1 + i * 1.0;
        painter.drawEllipse(QRectF(cloudX, h * 0.12, w * 0.18, h * 0.09));
        painter.drawEllipse(QRectF(cloudX + w * 0.06, h * 0.08, w * 0.14, h * 0.1));
        painter.setBrush(QColor(90, 170, 70));
        QPainterPath hills;
        hills.moveTo(0, h * 0.7);
        hills.cubicTo(w * 0.3, h * 0.6, w * 0.6, h * 0.78, w, h * 0.66);
        hills.lineTo(w, h);
        hills.lineTo(0, h);
        painter.drawPath(hills);
        const qreal phase = qreal(i) / frames;
        const qreal ballY = h * 0.35 + std::abs(std::sin(phase * 2 * M_PI)) * -h * 0.25 + h * 0.25;
        painter.setBrush(QColor(220, 40, 50));
        painter.setPen(QPen(QColor(60, 20, 20), 2));
        painter.drawEllipse(QPointF(w * 0.2 + phase * w * 0.5, ballY), h * 0.06, h * 0.06);
        painter.setBrush(QColor(240, 140, 40));
        const QRectF box(w * 0.75 - phase * w * 0.35, h * 0.62 + (i % 2) * 2, w * 0.1, h * 0.14);
        painter.drawRoundedRect(box, 4, 4);
        painter.setBrush(Qt::black);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(box.left() + box.width() * 0.3, box.top() + box.height() * 0.3), 2.5, 2.5);
        painter.drawEllipse(QPointF(box.left() + box.width() * 0.7, box.top() + box.height() * 0.3), 2.5, 2.5);
        painter.end();
        clip.frames.push_back(std::move(frame));
    }
    return clip;
}

} // namespace bench
