// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ClipboardManagerStandIn.h"
#include "E2e.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A picture whose every pixel differs from its neighbours, so any scaling or shift shows.
QImage testPicture()
{
    QImage picture(120, 90, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 2, y * 2, (x * 7 + y * 13) % 256));
    return picture;
}

QByteArray clipboardBytes(const QString &type)
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                          QStringLiteral("-t"), type, QStringLiteral("-o")});
    xclip.waitForFinished(10000);
    return xclip.exitCode() == 0 ? xclip.readAllStandardOutput() : QByteArray();
}

QImage clipboardPicture()
{
    return QImage::fromData(clipboardBytes(QStringLiteral("image/png")), "PNG").convertToFormat(QImage::Format_RGB32);
}

// Polls until the condition holds, for at most about ten seconds.
bool eventually(const std::function<bool()> &condition)
{
    for (int tries = 0; tries < 100; ++tries) {
        if (condition())
            return true;
        QThread::msleep(100);
    }
    return condition();
}

// The editor's own clipboard keepers; their process ids.
QStringList keepers()
{
    const QString ids = e2e::run(QStringLiteral("pgrep"), {QStringLiteral("-f"), QStringLiteral("-x"),
                                                           QStringLiteral(ZANVO_BINARY " --keep-clipboard")});
    return ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Copies text with xclip, which then owns the clipboard.
void copyText(const QString &text)
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i")});
    xclip.waitForStarted();
    xclip.write(text.toUtf8());
    xclip.closeWriteChannel();
    xclip.waitForFinished(10000);
}

class ClipboardEndToEnd : public ::testing::Test {
protected:
    void TearDown() override
    {
        // A keeper left by a failed test would serve its picture to the next one.
        for (const QString &id : keepers())
            e2e::run(QStringLiteral("kill"), {id});
    }
};

// The picture area's menu: a right click on it, then the entry by the keyboard.
void pasteFromTheMenu(e2e::EditorProcess &editor)
{
    e2e::run(QStringLiteral("xdotool"),
             {QStringLiteral("mousemove"), QStringLiteral("--window"), editor.windowId(), QStringLiteral("300"),
              QStringLiteral("300"), QStringLiteral("click"), QStringLiteral("3")});
    QThread::msleep(300);
    editor.key(QStringLiteral("Down"));
    editor.key(QStringLiteral("Return"));
}

TEST_F(ClipboardEndToEnd, PastedPictureTakesTheAreaAndCopiesBackUnchanged)
{
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("in.png"));
    ASSERT_TRUE(testPicture().save(png, "PNG"));
    for (const bool byMenu : {false, true}) {
        SCOPED_TRACE(byMenu ? "menu" : "Ctrl+V");
        int code = -1;
        e2e::run(QStringLiteral("xclip"),
                 {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                  QStringLiteral("image/png"), QStringLiteral("-i"), png},
                 &code);
        ASSERT_EQ(code, 0);

        e2e::EditorProcess editor;
        ASSERT_TRUE(editor.started()) << editor.process().readAllStandardError().toStdString();
        if (byMenu)
            pasteFromTheMenu(editor);
        else
            editor.key(QStringLiteral("ctrl+v"));

        editor.click(395 + 66, 407 + 21); // 复制图片: the picture area at its size
        QImage copied;
        EXPECT_TRUE(eventually([&copied] {
            copied = clipboardPicture();
            return copied.size() == QSize(120, 90);
        }));
        EXPECT_EQ(copied, testPicture());
        editor.key(QStringLiteral("Escape"));
        EXPECT_EQ(editor.waitForExit(), 0);
    }
}

TEST_F(ClipboardEndToEnd, CopiedPictureOutlivesTheEditorUntilAnotherProgramCopies)
{
    copyText(QStringLiteral("before"));
    {
        e2e::EditorProcess editor;
        ASSERT_TRUE(editor.started()) << editor.process().readAllStandardError().toStdString();
        editor.click(395 + 66, 407 + 21); // 复制图片
        ASSERT_TRUE(eventually([] { return clipboardPicture().size() == QSize(379, 384); }));
        editor.key(QStringLiteral("Escape"));
        ASSERT_EQ(editor.waitForExit(), 0);
    }
    EXPECT_TRUE(eventually([] { return clipboardPicture().size() == QSize(379, 384); }));
    EXPECT_EQ(keepers().size(), 1);

    copyText(QStringLiteral("after"));
    EXPECT_TRUE(eventually([] { return keepers().isEmpty(); }));
    EXPECT_EQ(clipboardBytes(QStringLiteral("UTF8_STRING")), QByteArray("after"));
}

// The manager is asked to save the clipboard as the editor ends; the editor keeps nothing
// itself. This one never answers, so the editor ends once it has waited long enough.
TEST_F(ClipboardEndToEnd, ARunningClipboardManagerIsLeftToKeepThePicture)
{
    const ClipboardManagerStandIn manager;
    ASSERT_TRUE(manager.holdsTheSelection());
    e2e::EditorProcess editor;
    ASSERT_TRUE(editor.started()) << editor.process().readAllStandardError().toStdString();
    editor.click(395 + 66, 407 + 21); // 复制图片
    ASSERT_TRUE(eventually([] { return clipboardPicture().size() == QSize(379, 384); }));
    editor.key(QStringLiteral("Escape"));
    ASSERT_EQ(editor.waitForExit(30000), 0);
    EXPECT_TRUE(keepers().isEmpty());
}

TEST_F(ClipboardEndToEnd, EditorThatCopiedNothingLeavesNoKeeper)
{
    copyText(QStringLiteral("kept by xclip"));
    e2e::EditorProcess editor;
    ASSERT_TRUE(editor.started()) << editor.process().readAllStandardError().toStdString();
    editor.key(QStringLiteral("Escape"));
    ASSERT_EQ(editor.waitForExit(), 0);
    EXPECT_TRUE(keepers().isEmpty());
    EXPECT_EQ(clipboardBytes(QStringLiteral("UTF8_STRING")), QByteArray("kept by xclip"));
}

} // namespace
