/*
 * Tests ui::ActionMenu on a window holding a plain widget and a line edit side by side. The first
 * test checks that a shortcut runs its action only while its enabled check returns true, and not
 * while the line edit has focus. The second checks that the context menu is not built until the
 * first popup. It then checks that the menu lists only the entries that have text, with their
 * enabled and checked states, and runs an entry when it is triggered.
 */
#include "ui/ActionMenu.h"

#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class ActionMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        main.resize(200, 100);
        target.setGeometry(0, 0, 100, 100);
        edit.setGeometry(100, 0, 100, 30);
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
    int runs = 0;
    bool allowed = true;
};

TEST_F(ActionMenuTest, ShortcutRunsOnlyWhileEnabledAndNotInsideAnEditBox)
{
    ui::ActionMenu menu(main, {{QStringLiteral("粘贴图片"),
                                {QKeySequence(QStringLiteral("Ctrl+V"))},
                                [this] { ++runs; },
                                [this] { return allowed; }}});
    show();
    target.setFocus();
    QTest::keyClick(&target, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(runs, 1);

    allowed = false;
    QTest::keyClick(&target, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(runs, 1);

    // The edit box takes Ctrl+V for itself.
    allowed = true;
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(runs, 1);
}

TEST_F(ActionMenuTest, MenuIsBuiltOnFirstUseWithItsEntries)
{
    bool on = true;
    // Each entry gives text, keys and an action, then optionally an enabled check and a checked
    // check. The last entry has keys but no text.
    ui::ActionMenu menu(main, {{QStringLiteral("甲"), {}, [this] { ++runs; }},
                               {QStringLiteral("乙"), {}, {}, [] { return false; }, [&on] { return on; }, true},
                               {QString(), {QKeySequence(QStringLiteral("Ctrl+K"))}, {}}});
    menu.attachTo(target);
    show();
    EXPECT_EQ(menu.menu(), nullptr);

    menu.popup(main.mapToGlobal(QPoint(10, 10)));
    QMenu *built = menu.menu();
    ASSERT_NE(built, nullptr);
    QList<QAction *> entries;
    for (QAction *action : built->actions()) {
        if (!action->isSeparator())
            entries << action;
    }
    // Separators are skipped, and the entry without text gets no menu item, which leaves two.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("甲"));
    EXPECT_TRUE(entries[0]->isEnabled());
    EXPECT_FALSE(entries[1]->isEnabled());
    EXPECT_TRUE(entries[1]->isChecked());
    entries[0]->trigger();
    EXPECT_EQ(runs, 1);
    built->close();
}

} // namespace
