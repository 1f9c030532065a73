// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "E2e.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QThread>
#include <gtest/gtest.h>

namespace {

constexpr QPoint kTargetCentre(80, 65);     // the drop target's window lies at 10, 10, 140 x 110
constexpr QPoint kBarePicture(60, 300);     // in the window: on the picture area, off the caption
constexpr QRect kCaption(96, 160, 168, 24); // the caption's box in the window at start

// Another program that takes dropped pictures, as a chat window or a file manager would.
class DropTarget {
public:
    DropTarget()
        : m_window(QStringLiteral(ZANVO_DROPTARGET), {QStringLiteral("10"), QStringLiteral("10")},
                   QStringLiteral("zanvo-droptarget"))
    {
    }

    bool shown() const { return m_window.shown(); }

    // What the last drop brought, up to its "end" line.
    QStringList received()
    {
        QByteArray out;
        for (int i = 0; i < 100 && !out.contains("end\n"); ++i) {
            m_window.process().waitForReadyRead(100);
            out += m_window.process().readAllStandardOutput();
        }
        QStringList lines = QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts);
        lines.removeAll(QStringLiteral("end"));
        return lines;
    }

private:
    e2e::HelperWindow m_window;
};

class DragOutEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(target.shown());
        ASSERT_TRUE(editor.started()) << editor.process().readAllStandardError().toStdString();
        const e2e::WindowGeometry g = e2e::geometryOf(editor.windowId());
        client = QPoint(g.left, g.top);
    }

    QImage shot()
    {
        QProcess import;
        import.start(QStringLiteral("import"), {QStringLiteral("-window"), editor.windowId(), QStringLiteral("png:-")});
        import.waitForFinished(20000);
        return QImage::fromData(import.readAllStandardOutput());
    }

    DropTarget target;
    e2e::EditorProcess editor;
    QPoint client;
};

TEST_F(DragOutEndToEnd, ThePictureDraggedOutArrivesAsPngDataAndAsAPngFile)
{
    e2e::dragWithMouse(client + kBarePicture, kTargetCentre);
    EXPECT_EQ(target.received(), (QStringList{QStringLiteral("png 379x384"), QStringLiteral("file 379x384")}));
}

// Dropped back on the picture area, the picture is not loaded: the caption, burned into it
// by such a load, would stay behind once the caption is emptied.
TEST_F(DragOutEndToEnd, DroppingItBackOnThePictureAreaDoesNothing)
{
    e2e::dragWithMouse(client + kBarePicture, client + kBarePicture + QPoint(150, 40));
    QThread::msleep(300);
    editor.click(410 + 93, 47 + 33); // the caption's text box
    editor.key(QStringLiteral("ctrl+a"));
    editor.key(QStringLiteral("BackSpace"));
    QThread::msleep(500);
    const QImage window = shot();
    ASSERT_FALSE(window.isNull());
    const QColor ground = window.pixelColor(kCaption.left() - 10, kCaption.top() + 5);
    int ink = 0;
    for (int y = kCaption.top(); y <= kCaption.bottom(); ++y)
        for (int x = kCaption.left(); x <= kCaption.right(); ++x)
            ink += window.pixelColor(x, y) != ground;
    EXPECT_EQ(ink, 0);
}

} // namespace
