// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Actions.h"
#include "ui/EditBox.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Fixture holding a plain widget, a line edit and a ui::EditBox side by side, with an Actions
// object made for main. The tests below press keys with focus in each of these.
class ActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        main.resize(300, 100);
        target.setGeometry(0, 0, 100, 100);
        edit.setGeometry(100, 0, 100, 30);
        box.setGeometry(200, 0, 100, 30);
    }

    void show()
    {
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }

    QWidget main;
    QWidget target{&main};
    QLineEdit edit{&main};
    ui::EditBox box{&main, false};
    ui::Actions actions{main};
    int runs = 0;
};

TEST_F(ActionsTest, ShortcutRunsOnlyWhileEnabledAndNotInsideAnEditBox)
{
    // add returns the QAction itself, so the test switches the shortcut on and off through the
    // action's enabled state.
    QAction &paste =
        actions.add(QStringLiteral("粘贴图片"), {QKeySequence(QStringLiteral("Ctrl+V"))}, [this] { ++runs; });
    show();
    target.setFocus();
    QTest::keyClick(&target, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(runs, 1);

    paste.setEnabled(false);
    QTest::keyClick(&target, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(runs, 1);

    // The edit box takes Ctrl+V for itself.
    paste.setEnabled(true);
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(runs, 1);
}

// Whatever the desktop binds to redo, Ctrl+Y in an edit box redoes the box's own typing.
TEST_F(ActionsTest, CtrlYInAnEditBoxIsTheBoxsRedo)
{
    actions.add(QStringLiteral("重做"), {QKeySequence(QStringLiteral("Ctrl+Y"))}, [this] { ++runs; });
    show();
    // The key presses go to the box's inner editing widget, where typing lands.
    QWidget *typing = box.editor();
    typing->setFocus();
    QTest::keyClicks(typing, QStringLiteral("ab"));
    // Ctrl+Z clears both typed letters at once, and the assert checks this before redo is tried.
    QTest::keyClick(typing, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(box.text(), QString());
    QTest::keyClick(typing, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QStringLiteral("ab"));
    // runs stays 0 because the box kept Ctrl+Y for itself; with focus on target, the same key
    // reaches the bound action.
    EXPECT_EQ(runs, 0);

    target.setFocus();
    QTest::keyClick(&target, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(runs, 1);
}

TEST_F(ActionsTest, MenuIsBuiltOnFirstUseWithItsEntriesInOrder)
{
    actions.add(QStringLiteral("甲"), {}, [this] { ++runs; });
    actions.addSeparator();
    QAction &second = actions.add(QStringLiteral("乙"), {QKeySequence(QStringLiteral("Ctrl+J"))}, {});
    second.setCheckable(true);
    second.setChecked(true);
    second.setEnabled(false);
    // The callback adds 丁 to the submenu 丙, not to the top level, as the one-item submenu and the
    // find call below show.
    actions.addSubmenu(QStringLiteral("丙"), [&] { actions.add(QStringLiteral("丁"), {}, [this] { runs += 10; }); });
    // Keys only: no entry, but its keys act.
    actions.add(QString(), {QKeySequence(QStringLiteral("Ctrl+K"))}, [this] { runs += 100; });
    actions.attachTo(target);
    show();
    EXPECT_EQ(actions.menu(), nullptr);

    actions.popup(main.mapToGlobal(QPoint(10, 10)));
    QMenu *built = actions.menu();
    ASSERT_NE(built, nullptr);
    const QList<QAction *> entries = built->actions();
    // The four items are 甲, the separator, 乙 and the submenu; the keys-only action adds none.
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("甲"));
    EXPECT_TRUE(entries[1]->isSeparator());
    EXPECT_EQ(entries[2], &second) << "the menu lists the action itself, shortcut and state included";
    EXPECT_FALSE(entries[2]->isEnabled());
    EXPECT_TRUE(entries[2]->isChecked());
    ASSERT_NE(entries[3]->menu(), nullptr);
    EXPECT_EQ(entries[3]->text(), QStringLiteral("丙"));
    ASSERT_EQ(entries[3]->menu()->actions().size(), 1);
    entries[0]->trigger();
    entries[3]->menu()->actions().first()->trigger();
    // 1 from 甲 plus 10 from 丁 gives 11; the Ctrl+K press below then adds 100 to reach 111.
    EXPECT_EQ(runs, 11);
    EXPECT_EQ(actions.find(QStringLiteral("丁")), entries[3]->menu()->actions().first());
    built->close();

    target.setFocus();
    QTest::keyClick(&target, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(runs, 111);
}

TEST(StandardKeys, TheDesktopsKeysComeFirstAndNoneTwice)
{
    // The test needs the platform to bind at least one key to Undo.
    const QList<QKeySequence> desktop = QKeySequence::keyBindings(QKeySequence::Undo);
    ASSERT_FALSE(desktop.isEmpty());
    const QKeySequence extra(QStringLiteral("Ctrl+Alt+U"));
    const QList<QKeySequence> keys = ui::standardKeys(QKeySequence::Undo, {desktop.first(), extra});
    // The desktop's first key is given again among the extras but appears only once, in the
    // desktop's place, with the real extra appended after the desktop keys.
    EXPECT_EQ(keys, desktop + QList<QKeySequence>{extra});
    // With no desktop binding, only the extras remain.
    EXPECT_EQ(ui::standardKeys(QKeySequence::UnknownKey, {extra}), QList<QKeySequence>{extra});
}

} // namespace
