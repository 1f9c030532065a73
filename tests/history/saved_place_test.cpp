// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HistoryFixture.h"

#include "exchange/SavedFolder.h"
#include "ui/Actions.h"
#include "ui/Buttons.h"
#include "ui/ListBox.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

// Checks what the save and copy buttons report and the folder entry of the editor's action menu. A
// successful save of template row 9 into the fixture's folder puts the file's native absolute path
// in the save button's tooltip and enables the entry, whose trigger opens that file's directory
// through the fixture's opened list without adding an undo step. A save to a missing folder leaves
// no path and nothing to open, and a copy puts the picture's size in the copy button's tooltip.
// menuEntry pops the menu up, returns the last action whose text matches, or null, and closes the
// menu again.
QAction *menuEntry(app::Editor &editor, const QString &text)
{
    editor.actions().popup(QPoint(50, 50));
    QMenu *menu = editor.actions().menu();
    QAction *found = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            found = action;
    }
    menu->close();
    return found;
}

TEST_F(HistoryFixture, AfterASaveTheButtonNamesTheFileAndTheMenuOpensItsFolder)
{
    QAction *open = menuEntry(editor, QStringLiteral("打开所在文件夹"));
    ASSERT_NE(open, nullptr);
    // Before any save there is no folder to open.
    EXPECT_FALSE(open->isEnabled());
    EXPECT_TRUE(c().saveButton.toolTip().isEmpty());

    c().templateList.setCurrentRow(9);
    clickButton(c().saveButton);
    const QStringList saved = QDir(folder.path()).entryList(QDir::Files);
    ASSERT_EQ(saved.size(), 1);
    const QString path = QDir(folder.path()).filePath(saved.first());
    EXPECT_EQ(c().saveButton.toolTip(), QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));

    open = menuEntry(editor, QStringLiteral("打开所在文件夹"));
    EXPECT_TRUE(open->isEnabled());
    open->trigger();
    // The trigger opens exactly one URL, the saved file's directory.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
    // Opening a folder is no step to undo.
    EXPECT_EQ(history().undoSteps().size(), 1u);
}

TEST_F(HistoryFixture, AFailedSaveNamesNoFile)
{
    // The save folder now names a directory that does not exist, so the save fails.
    editor.exchangeContext().save.folder = [] { return QStringLiteral("/nonexistent/folder"); };
    c().templateList.setCurrentRow(9);
    clickButton(c().saveButton);
    // The tooltip gives the reason of the failure, never a path.
    EXPECT_FALSE(c().saveButton.toolTip().contains(QLatin1Char('/')));
    // With no file saved, opening the folder reports false and opens nothing.
    EXPECT_FALSE(exchange::openSavedFolder(editor.exchangeContext()));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(HistoryFixture, AfterACopyTheButtonGivesThePicturesSize)
{
    c().templateList.setCurrentRow(9);
    clickButton(c().copyButton);
    ASSERT_EQ(copied.size(), 1);
    EXPECT_EQ(c().copyButton.toolTip(), QStringLiteral("264 × 237"));
}

} // namespace
