// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The files dropped by drop_bench and stall_bench: hostile or very large ones, among them
// valid files that cost far more than their size to decode, and real-sized photos.

#include "HostileFiles.h"
#include "PhotoJpeg.h"

#include <QDir>
#include <QFile>
#include <QSize>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace bench {

// One file to drop: make writes it into the folder it is given and returns the path to drop, and a
// playFrames above zero makes stall_bench's dropCase keep probing for half a second after the
// decode, so that playing the animation is measured too.
struct DropCase {
    std::string name;
    std::function<QString(const QDir &)> make; // writes the file, returns its path
    int playFrames = 0;
};

// Any file of that name in dir is replaced; the QFile is closed by its destructor after the path
// has been taken, so the bytes are on disk by the time the caller drops the file.
inline QString written(const QDir &dir, const char *name, const QByteArray &bytes)
{
    QFile file(dir.filePath(QString::fromLatin1(name)));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

// The 200-megapixel photo takes a while to make: it is kept between runs.
inline QString cachedPhoto(int width, int height)
{
    // The name holds only the size, e.g. zanvo-drop-bench-16320x12240.jpg, so each size is made
    // once in the system temp folder, and a later run uses an existing file as it stands; the file
    // lies outside the folder the case is given, so it outlives the temporary folder dropCase
    // makes.
    const QString path = QDir::temp().filePath(QStringLiteral("zanvo-drop-bench-%1x%2.jpg").arg(width).arg(height));
    if (!QFile::exists(path)) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // Closed when file leaves scope, before the path is returned.
        file.write(bench::photoJpeg(width, height));
    }
    return path;
}

// A new list on each call; stall_bench's main keeps one static copy and registers every entry as
// drop/ plus its name, e.g. drop/gif-5000-frames, in this order.
inline std::vector<DropCase> dropCases()
{
    // Captured by value ([=]) in the cases that use it; the other cases spell their sizes out.
    const QSize huge(22000, 22000);
    return {
        {"jpeg-header-exif6",
         [=](const QDir &d) { return written(d, "a.jpg", hostile::jpegHeaderOnly(huge, false, 6)); }},
        {"progressive-header", [=](const QDir &d) { return written(d, "b.jpg", hostile::jpegHeaderOnly(huge, true)); }},
        {"jpeg-header-16k-exif6",
         [](const QDir &d) {
             return written(d, "c.jpg", hostile::jpegHeaderOnly({16000, 16000}, false, 6));
         }},
        {"pcx-header", [=](const QDir &d) { return written(d, "d.pcx", hostile::pcxHeaderOnly(huge)); }},
        {"pcx-header-16k",
         [](const QDir &d) {
             return written(d, "e.pcx", hostile::pcxHeaderOnly({16000, 16000}));
         }},
        {"grey-png-20000",
         [](const QDir &d) {
             return written(d, "f.png", hostile::greyPng({20000, 20000}));
         }},
        {"grey-png-16000",
         [](const QDir &d) {
             return written(d, "g.png", hostile::greyPng({16000, 16000}));
         }},
        {"webp-canvas-16383",
         [](const QDir &d) {
             return written(d, "h.webp", hostile::webpAnimation({16383, 16383}, 2, {1, 1}));
         }},
        {"webp-5000-frames",
         [](const QDir &d) {
             // The trailing 5000 is playFrames, so this case also plays for half a second once its
             // decode has ended.
             return written(d, "i.webp", hostile::webpAnimation({300, 300}, 5000, {300, 300}));
         },
         5000},
        {"gif-5000-frames",
         [](const QDir &d) {
             return written(d, "j.gif", hostile::gifAnimation({200, 200}, 5000));
         },
         5000},
        {"video-1.9GB",
         [](const QDir &d) {
             QFile file(d.filePath(QStringLiteral("k.mkv")));
             file.open(QIODevice::WriteOnly);
             // resize extends the file to 1.9 GB without writing any data, so on a filesystem with
             // sparse files it takes no disk; the file itself is empty of data, and only its size
             // and name reach the drop.
             file.resize(qint64(1900) * 1000 * 1000); // sparse: no disk taken
             return file.fileName();
         }},
        {"proc-pagemap", [](const QDir &) { return QStringLiteral("/proc/self/pagemap"); }},
        // Valid files that cost far more than their size to decode.
        {"progressive-495-scans-16384",
         [](const QDir &d) {
             // The same 16384 by 16384 size as the cases below it, so their decode times can be
             // set side by side.
             return written(d, "l.jpg", hostile::progressiveJpeg({16384, 16384}, 3, 495));
         }},
        {"webp-canvas-16383-tiny-frames",
         [](const QDir &d) {
             return written(d, "m.webp", hostile::webpAnimation({16383, 16383}, 500, {1, 1}));
         },
         20},
        {"gif-screen-12000-tiny-frames",
         [](const QDir &d) {
             return written(d, "n.gif", hostile::gifAnimation({12000, 12000}, 1000));
         },
         20},
        // Tiny frames on canvases small enough to be shown: playing them should cost little.
        {"gif-megapixel-tiny-frames",
         [](const QDir &d) {
             return written(d, "t.gif", hostile::gifAnimation({1000, 1000}, 1000));
         },
         200},
        {"webp-megapixel-moving-frames",
         [](const QDir &d) {
             return written(d, "u.webp", hostile::webpAnimation({1000, 1000}, 500, {8, 8}, true));
         },
         200},
        {"webp-lossless-one-colour-16383",
         [](const QDir &d) {
             return written(d, "o.webp", hostile::webpLosslessOneColour({16383, 16383}, 17000));
         }},
        {"png-16-bit-rgba-16384x16383",
         [](const QDir &d) {
             return written(d, "p.png", hostile::zeroPng({16384, 16383}, 16, 6, false));
         }},
        {"png-interlaced-grey-16384",
         [](const QDir &d) {
             return written(d, "q.png", hostile::zeroPng({16384, 16384}, 8, 0, true));
         }},
        {"bmp-rle8-top-down-16384",
         [](const QDir &d) {
             return written(d, "r.bmp", hostile::bmpRleEndOnly({16384, 16384}, true, 10000));
         }},
        {"jpeg-arithmetic-16384",
         [](const QDir &d) {
             return written(d, "s.jpg", hostile::arithmeticJpeg({16384, 16384}, 20000));
         }},
        {"photo-24mp", [](const QDir &) { return cachedPhoto(6000, 4000); }},
        {"photo-200mp", [](const QDir &) { return cachedPhoto(16320, 12240); }},
    };
}

} // namespace bench
