// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "E2e.h"

#include <QImage>
#include <QSize>

#include <gtest/gtest.h>

namespace {

// The template list's first visible row, in the main window's client area.
constexpr int kFirstRowX = 414 + 60;
constexpr int kFirstRowY = 170 + 10;

// Turns the mouse wheel over the template list: each notch scrolls it by three rows and
// selects nothing.
void scrollList(e2e::EditorProcess &editor, int notches)
{
    e2e::run(QStringLiteral("xdotool"),
             {QStringLiteral("mousemove"), QStringLiteral("--window"), editor.windowId(), QString::number(kFirstRowX),
              QString::number(kFirstRowY), QStringLiteral("click"), QStringLiteral("--repeat"),
              QString::number(notches), QStringLiteral("--delay"), QStringLiteral("50"), QStringLiteral("5")});
}

// Two templates chosen one after the other; Ctrl+Z with the focus still on the list goes
// back to the first, and that is what is copied.
TEST(HistoryEndToEnd, CtrlZOnTheTemplateListGoesBackToTheTemplateBefore)
{
    e2e::EditorProcess editor;
    ASSERT_TRUE(editor.started()) << editor.process().readAllStandardError().toStdString();

    editor.click(kFirstRowX, kFirstRowY); // 短发1
    scrollList(editor, 3);
    editor.click(kFirstRowX, kFirstRowY); // 懵逼狗, the tenth
    scrollList(editor, 6);
    editor.click(kFirstRowX, kFirstRowY); // 熊猫头1, the 28th, 400 × 400
    editor.key(QStringLiteral("ctrl+z"));

    editor.click(395 + 66, 407 + 21); // 复制图片
    EXPECT_EQ(e2e::copiedPicture(QSize(264, 237)).size(), QSize(264, 237));
}

// On X11 the desktop's redo is Ctrl+Shift+Z alone; the window adds Ctrl+Y, which in an edit
// box still redoes the box's typing and leaves the undone template undone.
TEST(HistoryEndToEnd, CtrlYInTheCaptionBoxIsNoRedoOfTheWindow)
{
    e2e::EditorProcess editor;
    ASSERT_TRUE(editor.started()) << editor.process().readAllStandardError().toStdString();

    editor.click(kFirstRowX, kFirstRowY); // 短发1, 234 × 234
    scrollList(editor, 3);
    editor.click(kFirstRowX, kFirstRowY); // 懵逼狗
    editor.key(QStringLiteral("ctrl+z"));
    editor.click(410 + 90, 47 + 30); // the caption's text box
    editor.key(QStringLiteral("ctrl+y"));

    editor.click(395 + 66, 407 + 21); // 复制图片
    EXPECT_EQ(e2e::copiedPicture(QSize(234, 234)).size(), QSize(234, 234));
}

} // namespace
