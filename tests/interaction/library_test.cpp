// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BackgroundWork.h"
#include "EditorFixture.h"

#include "ui/Actions.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/PictureBox.h"
#include "ui/TemplateLibrary.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <ostream>
#include <vector>

namespace {

// What the window shows of a chosen picture and the buttons beside it.
struct Shown {
    QSize area;
    QImage frame;
    QString labels;
    int selected;
    QString copyCaption, copyTip, saveCaption;

    // The defaulted == compares every field, the frame through QImage's pixel comparison, so one
    // check covers everything the window shows.
    bool operator==(const Shown &) const = default;
};

// Prints the size, the row and the joined texts. The frame is left out since it has no readable
// form.
void PrintTo(const Shown &s, std::ostream *os)
{
    *os << s.area.width() << " x " << s.area.height() << ", row " << s.selected << ", "
        << (s.labels + s.copyCaption + s.copyTip + s.saveCaption).toStdString();
}

class LibraryPick : public EditorFixture {
protected:
    // Points the library at two empty temporary folders before the window opens, so it finds only
    // what a test copies there.
    void beforeOpen() override { editor.setLibraryPlaces({own.path(), cache.path()}); }

    Shown shown() const
    {
        const ui::Controls &c = editor.controls();
        return {c.pictureArea.size(),
                c.pictureArea.currentFrame(),
                c.widthLabel.caption() + c.heightLabel.caption(),
                c.templateList.selectedIndex(),
                c.copyButton.caption(),
                c.copyButton.toolTip(),
                c.saveButton.caption()};
    }

    // Ctrl+F, as the user opens it; the library once it has read the folder.
    ui::TemplateLibrary &openLibrary()
    {
        // The shortcut goes to the main window as a user's key would. The library is then looked
        // up among the window's children.
        QTest::keyClick(&main(), Qt::Key_F, Qt::ControlModifier);
        auto *library = main().findChild<ui::TemplateLibrary *>();
        EXPECT_NE(library, nullptr);
        // Waits up to 60 seconds for prepared(), which the searches below rely on.
        EXPECT_TRUE(QTest::qWaitFor([&] { return library->prepared(); }, 60000));
        return *library;
    }

    QTemporaryDir own, cache;
};

// Searching for mbg and pressing Return selects row 9 exactly as a click does: one selection
// change and one undo step.
TEST_F(LibraryPick, PickingABuiltInIsClickingItsRow)
{
    ui::Controls c = editor.controls();
    const Shown before = shown();
    std::vector<int> selections;
    QObject::connect(&c.templateList, &QListWidget::itemSelectionChanged, &c.templateList,
                     [&] { selections.push_back(c.templateList.selectedIndex()); });

    ui::TemplateLibrary &library = openLibrary();
    EXPECT_EQ(QApplication::focusWidget(), &library.searchBox());
    QTest::keyClicks(&library.searchBox(), QStringLiteral("mbg"));
    QTest::keyClick(&library.searchBox(), Qt::Key_Return);
    const Shown picked = shown();
    EXPECT_EQ(picked.selected, 9);
    EXPECT_EQ(picked.area, QSize(264, 237));
    EXPECT_EQ(picked.copyCaption, QStringLiteral("复制图片"));
    EXPECT_EQ(selections, std::vector<int>{9});

    // One step: undo puts back what was there; a click on the row then does the same.
    editor.history().undo();
    EXPECT_EQ(shown(), before);
    EXPECT_FALSE(editor.history().canUndo());
    selections.clear();
    // Scrolled into view first, so the centre of the row's rectangle lies inside the viewport when
    // clicked.
    c.templateList.scrollToItem(c.templateList.item(9));
    QTest::mouseClick(c.templateList.viewport(), Qt::LeftButton, {},
                      c.templateList.visualItemRect(c.templateList.item(9)).center());
    EXPECT_EQ(shown(), picked);
    EXPECT_EQ(selections, std::vector<int>{9});
    editor.history().undo();
    EXPECT_EQ(shown(), before);
}

// A JPEG copied into the own folder appears among 54 entries, is the only match for zp, and opens
// through a background decode, as a dropped file does. Undo then restores the earlier picture.
TEST_F(LibraryPick, OwnTemplatesOpenAsFilesDo)
{
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(ZANVO_FIXTURES "/jpeg/testorig.jpg"), own.filePath(QStringLiteral("照片.jpg"))));
    const Shown before = shown();
    ui::TemplateLibrary &library = openLibrary();
    ASSERT_EQ(library.shownCount(), 54);
    QTest::keyClicks(&library.searchBox(), QStringLiteral("zp"));
    ASSERT_EQ(library.shownCount(), 1);
    QTest::keyClick(&library.searchBox(), Qt::Key_Return);
    ASSERT_TRUE(finishBackgroundWork());
    EXPECT_EQ(shown().area, QSize(227, 149));
    EXPECT_EQ(editor.controls().widthLabel.caption(), QStringLiteral("图片宽度：227"));
    editor.history().undo();
    EXPECT_EQ(shown(), before);
}

} // namespace
