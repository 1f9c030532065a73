// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "codec/PngEncoder.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

namespace codec {
namespace {

QImage readPng(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setDecideFormatFromContent(false);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

// Every channel different and every row different, at odd sizes, so that a swapped
// channel, a lost row or a wrong stride shows.
QImage varied(QSize size, QImage::Format format)
{
    QImage image(size, format);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgba((x * 7 + y) % 256, (y * 13) % 256, (x * y) % 256, 255));
    return image;
}

TEST(FastPng, IsALosslessPngOfTheOpaquePixels)
{
    for (const QSize size : {QSize(1, 1), QSize(3, 2), QSize(257, 131)}) {
        for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            const QImage picture = varied(size, format);
            const QByteArray png = encodeFastPng(picture);
            ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n")) << size.width() << "x" << size.height();
            EXPECT_EQ(readPng(png), picture.convertToFormat(QImage::Format_RGB32));
        }
    }
    EXPECT_TRUE(encodeFastPng(QImage()).isEmpty());
}

} // namespace
} // namespace codec
