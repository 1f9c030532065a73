// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureTestSupport.h"

#include "GifCodes.h"

#include <QApplication>
#include <QBuffer>
#include <QPalette>
#include <QPoint>
#include <QRegion>
#include <QWidget>

#include <vector>

namespace pictures {

// Helpers that build picture files and snapshots for the picture tests. encoded writes an image
// through Qt's writers into a byte array. solidBmp and animatedGif build it from one colour or
// from a GIF89a put together byte by byte, with LZW data from lzwOfOneIndex. rendered paints a
// widget onto a magenta image, so anything the widget leaves unpainted stays magenta. faceColour
// reads the application palette's window colour.
QByteArray encoded(const QImage &image, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

QByteArray solidBmp(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return encoded(image, "BMP");
}

namespace {

// Writes value as a 16-bit little-endian word, the byte order GIF uses; 300 becomes 0x2C then
// 0x01.
void appendWord(QByteArray &bytes, int value)
{
    bytes.append(char(value & 0xFF));
    bytes.append(char((value >> 8) & 0xFF));
}

// LZW data at the smallest code size (2, so 3-bit codes) that never grows a code table:
// every pixel code follows a clear code.
QByteArray lzwOfOneIndex(int pixels, int index)
{
    // With code size 2 the GIF clear code is 1<<2 = 4 and the end code follows it at 5; pixel
    // indexes 0 to 3 come below both.
    constexpr int kClear = 4;
    constexpr int kEnd = 5;
    std::vector<int> codes;
    // Two codes per pixel and one end code; an 8x8 frame gives 64*2+1 = 129 codes.
    codes.reserve(size_t(pixels) * 2 + 1);
    for (int i = 0; i < pixels; ++i) {
        codes.push_back(kClear);
        codes.push_back(index);
    }
    codes.push_back(kEnd);
    return packedGifCodes(codes);
}

} // namespace

QByteArray animatedGif(QSize size, const QList<QColor> &frameColours, int delayCs)
{
    QByteArray gif("GIF89a");
    appendWord(gif, size.width());
    appendWord(gif, size.height());
    gif.append(char(0x81)); // a global table of four colours
    gif.append('\0');
    gif.append('\0');
    for (int i = 0; i < 4; ++i) {
        // Fills the four-colour table from the first four frame colours, using black for any slot
        // without a frame.
        const QColor colour = frameColours.value(i, Qt::black);
        gif.append(char(colour.red()));
        gif.append(char(colour.green()));
        gif.append(char(colour.blue()));
    }
    gif.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19); // loop for ever
    for (int frame = 0; frame < frameColours.size(); ++frame) {
        // Each frame opens with an extension that carries delayCs as a little-endian word.
        gif.append("\x21\xF9\x04\x04", 4);
        appendWord(gif, delayCs);
        gif.append("\x00\x00", 2);
        gif.append(',');
        // The frame descriptor places each frame at (0, 0) over the whole canvas, so every frame
        // covers every pixel.
        appendWord(gif, 0);
        appendWord(gif, 0);
        appendWord(gif, size.width());
        appendWord(gif, size.height());
        gif.append('\0');
        // The minimum code size 2 matches the codes that lzwOfOneIndex writes.
        gif.append(char(2));
        // Frame n is filled with palette index n, so its colour is frameColours[n].
        const QByteArray data = lzwOfOneIndex(size.width() * size.height(), frame);
        // Splits the LZW data into sub-blocks of at most 255 bytes, each preceded by its length
        // byte; the zero byte after the loop ends the chain.
        for (qsizetype at = 0; at < data.size(); at += 255) {
            const QByteArray block = data.mid(at, 255);
            gif.append(char(block.size()));
            gif.append(block);
        }
        gif.append('\0');
    }
    gif.append(';');
    return gif;
}

QImage rendered(QWidget &widget, QRect region)
{
    QImage image(region.size(), QImage::Format_RGB32);
    // No window background from Qt: whatever is not magenta, the widget painted itself.
    image.fill(Qt::magenta);
    // The target offset QPoint() maps region's top-left to pixel (0, 0) of an image exactly
    // region.size() in size. Passing only DrawChildren leaves out the window background, so the
    // magenta fill shows wherever the widget paints nothing.
    widget.render(&image, QPoint(), QRegion(region), QWidget::DrawChildren);
    return image;
}

QImage rendered(QWidget &widget)
{
    return rendered(widget, widget.rect());
}

QColor faceColour()
{
    return QApplication::palette().color(QPalette::Window);
}

} // namespace pictures
