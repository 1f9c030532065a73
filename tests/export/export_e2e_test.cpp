// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "E2e.h"

#include "codec/PictureDecoder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// Waits for the editor to have written its first picture into the folder.
QString firstJpeg(const QString &folder)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000) {
        const QStringList found = QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files);
        if (!found.isEmpty())
            return QDir(folder).filePath(found.first());
        QThread::msleep(50);
    }
    return {};
}

TEST(ExportEndToEnd, CopiesAndSavesTheChosenTemplateAtItsDisplaySize)
{
    e2e::EditorProcess editor;
    ASSERT_TRUE(editor.started()) << editor.process().readAllStandardError().toStdString();

    // Into the template list, then to "懵逼狗", the tenth entry, by keys.
    editor.click(414 + 60, 170 + 10);
    editor.key(QStringLiteral("Home"));
    for (int i = 0; i < 9; ++i)
        editor.key(QStringLiteral("Down"));

    editor.click(395 + 66, 407 + 21); // 复制图片
    const QImage copied = e2e::copiedPicture(QSize(264, 237));
    ASSERT_EQ(copied.size(), QSize(264, 237));

    editor.click(539 + 66, 407 + 21); // 保存到桌面
    const QString saved = firstJpeg(QDir(editor.home()).filePath(QStringLiteral("Desktop")));
    ASSERT_FALSE(saved.isEmpty());
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.startsWith("\xff\xd8\xff"));
    const std::optional<codec::DecodedPicture> decoded = codec::decodePicture(bytes);
    ASSERT_TRUE(decoded);
    const QImage written = decoded->frames.first().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(written.size(), copied.size());

    // Quality 95 with full chroma: every pixel close, and on average very close.
    const QImage clip = copied.convertToFormat(QImage::Format_RGB32);
    qint64 total = 0;
    int worst = 0;
    for (int y = 0; y < clip.height(); ++y) {
        for (int x = 0; x < clip.width(); ++x) {
            const QRgb a = clip.pixel(x, y);
            const QRgb b = written.pixel(x, y);
            for (const int d : {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)}) {
                total += std::abs(d);
                worst = std::max(worst, std::abs(d));
            }
        }
    }
    EXPECT_LE(worst, 48);
    EXPECT_LT(double(total) / (3.0 * clip.width() * clip.height()), 3.0);

    editor.key(QStringLiteral("Escape"));
    EXPECT_EQ(editor.waitForExit(), 0);
}

// Pixels within the rectangle darker than the face colour by far: glyphs or the black mask.
int darkPixels(const QImage &picture, const QRect &within)
{
    int count = 0;
    const QRect box = within.intersected(picture.rect());
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            count += qRed(p) < 80 && qGreen(p) < 80 && qBlue(p) < 80 ? 1 : 0;
        }
    }
    return count;
}

void xdotool(const QStringList &arguments)
{
    e2e::run(QStringLiteral("xdotool"), arguments);
}

// At twice the scale the window needs a screen of 1354 x 910 pixels and more: run with
// one that large (the export_e2e_scaled test does), skipped on a smaller one.
TEST(ExportEndToEnd, AtDoubleScaleTheKeysReachTheMaskAndADraggedOutCaptionComesBack)
{
    const QStringList screen =
        e2e::run(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")}).split(QLatin1Char(' '));
    if (screen.size() != 2 || screen[0].toInt() < 1400 || screen[1].toInt() < 1000)
        GTEST_SKIP() << "the screen is too small for the window at twice the scale";

    qputenv("QT_SCALE_FACTOR", "2");
    e2e::EditorProcess editor;
    qunsetenv("QT_SCALE_FACTOR");
    ASSERT_TRUE(editor.started()) << editor.process().readAllStandardError().toStdString();
    const QString id = editor.windowId();
    // Client coordinates of the window definition, in the screen's pixels.
    const auto at = [](int x, int y) { return QStringList{QString::number(2 * x), QString::number(2 * y)}; };

    // The second page by keys, then "显示" shows the mask.
    editor.key(QStringLiteral("ctrl+Tab"));
    editor.click(2 * (409 + 20), 2 * (43 + 16));

    // The caption pressed at (10, 5) and let go far outside the window, bottom left...
    xdotool(QStringList{QStringLiteral("mousemove"), QStringLiteral("--window"), id} + at(96 + 10, 160 + 5)
            + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")});
    xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QString::number(screen[1].toInt() - 1)});
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    // ...keeps its grabbed point at the window's edge, (0, 454): the caption lies at (-10, 449),
    // and a press on what shows of it brings it back to (90, 197).
    xdotool(QStringList{QStringLiteral("mousemove"), QStringLiteral("--window"), id} + at(50, 452)
            + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")});
    xdotool(QStringList{QStringLiteral("mousemove"), QStringLiteral("--window"), id} + at(150, 200));
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});

    editor.click(2 * (395 + 66), 2 * (407 + 21)); // 复制图片
    const QImage copied = e2e::copiedPicture(QSize(379, 384));
    ASSERT_EQ(copied.size(), QSize(379, 384)) << "the picture area's own size, whatever the scale";
    const QImage picture = copied.convertToFormat(QImage::Format_RGB32);
    // The mask, black, 104 x 48 at 11, 8 in the area.
    EXPECT_GT(darkPixels(picture, QRect(11, 8, 104, 48)), 104 * 48 * 9 / 10);
    // The caption's glyphs where it was brought back: 168 x 24 at (90, 197) - (5, 16) in the area.
    EXPECT_GT(darkPixels(picture, QRect(85, 181, 168, 24)), 40);

    editor.key(QStringLiteral("Escape"));
    EXPECT_EQ(editor.waitForExit(), 0);
}

} // namespace
