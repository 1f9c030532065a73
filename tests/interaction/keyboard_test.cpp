// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EditorFixture.h"
#include "NamedControl.h"

#include "ui/Buttons.h"
#include "ui/EditBox.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/Slider.h"
#include "ui/TabControl.h"

#include <QApplication>
#include <QImage>
#include <QSet>
#include <QTabBar>
#include <QWindow>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct Keystroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

struct PageKeyCase {
    const char *name;
    const char16_t *focus; // the control that has the focus when the keys are pressed
    std::vector<Keystroke> keys;
    int page;
};

void PrintTo(const PageKeyCase &c, std::ostream *os)
{
    *os << c.name;
}

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

class KeyboardTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    }

    // Through the main window's platform window, so that shortcuts and focus act as they
    // do for the user's keys.
    void press(const Keystroke &stroke) { QTest::keyClick(main().windowHandle(), stroke.key, stroke.modifiers); }

    ui::TabControl &tabs() const { return controls().tabs; }
    QTabBar &tabBar() const { return *tabs().tabBar(); }

    // Every control Tab visits from the focused one, once round the chain.
    QSet<QWidget *> tabChain()
    {
        QSet<QWidget *> visited;
        for (int i = 0; i < 64; ++i) {
            press({Qt::Key_Tab, Qt::NoModifier});
            visited.insert(QApplication::focusWidget());
        }
        return visited;
    }
};

class PageKeyTest : public KeyboardTest, public ::testing::WithParamInterface<PageKeyCase> {};

TEST_P(PageKeyTest, TurnsThePageAndTheEditorSwitchesTheControls)
{
    const PageKeyCase &c = GetParam();
    QWidget *focus = &namedControl(w(), c.focus);
    focus->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(focus->hasFocus() || focus->isAncestorOf(QApplication::focusWidget()));
    for (const Keystroke &stroke : c.keys)
        press(stroke);
    EXPECT_EQ(tabs().currentTab(), c.page);
    // The page-change handler ran: the page's own controls are the ones shown.
    EXPECT_EQ(controls().maskWidthSlider.isVisible(), c.page == 1);
    EXPECT_EQ(controls().templateList.isVisible(), c.page == 0);
    EXPECT_EQ(controls().captionText.isVisible(), c.page == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PageKeyTest,
    ::testing::Values(PageKeyCase{"CtrlTab", u"选择框1", {{Qt::Key_Tab, kCtrl}}, 1},
                      PageKeyCase{"CtrlTabTwiceComesBack", u"选择框1", {{Qt::Key_Tab, kCtrl}, {Qt::Key_Tab, kCtrl}}, 0},
                      PageKeyCase{"CtrlShiftTabWraps", u"选择框1", {{Qt::Key_Backtab, kCtrlShift}}, 1},
                      PageKeyCase{"CtrlShiftTabUnshifted", u"选择框1", {{Qt::Key_Tab, kCtrlShift}}, 1},
                      PageKeyCase{"CtrlPageDown", u"选择框1", {{Qt::Key_PageDown, kCtrl}}, 1},
                      PageKeyCase{"CtrlPageUpWraps", u"选择框1", {{Qt::Key_PageUp, kCtrl}}, 1},
                      // The controls that take keys of their own still let these through.
                      PageKeyCase{"CtrlTabInTheCaptionText", u"编辑框1", {{Qt::Key_Tab, kCtrl}}, 1},
                      PageKeyCase{"CtrlPageDownInTheList", u"列表框1", {{Qt::Key_PageDown, kCtrl}}, 1},
                      PageKeyCase{"CtrlPageDownOnASlider", u"滑块条1", {{Qt::Key_PageDown, kCtrl}}, 1},
                      PageKeyCase{"CtrlPageDownInTheWidthBox", u"编辑框2", {{Qt::Key_PageDown, kCtrl}}, 1}),
    [](const ::testing::TestParamInfo<PageKeyCase> &row) { return std::string(row.param.name); });

TEST_F(KeyboardTest, ArrowsOnTheFocusedTabsTurnThePage)
{
    tabBar().setFocus(Qt::OtherFocusReason);
    press({Qt::Key_Right, Qt::NoModifier});
    EXPECT_EQ(tabs().currentTab(), 1);
    EXPECT_TRUE(controls().showMask.isVisible());
}

TEST_F(KeyboardTest, TabReachesTheTabsOnEitherPageAndBothRadioButtons)
{
    EXPECT_TRUE(tabChain().contains(&tabBar())) << "page 0";

    press({Qt::Key_Tab, kCtrl});
    ASSERT_EQ(tabs().currentTab(), 1);
    controls().hideMask.setFocus(Qt::OtherFocusReason);
    const QSet<QWidget *> chain = tabChain();
    EXPECT_TRUE(chain.contains(&controls().showMask)) << "the unselected radio button";
    EXPECT_TRUE(chain.contains(&controls().hideMask)) << "the selected radio button";
    EXPECT_TRUE(chain.contains(&tabBar())) << "page 1";
    // Reaching a radio button by Tab selects nothing, so the mask stays as it was.
    EXPECT_FALSE(controls().mask.isVisible());
    EXPECT_TRUE(controls().hideMask.isChecked());
}

// A control with the focus looks different from the same control without it, from the start.
TEST_F(KeyboardTest, TheFocusedControlShowsAFocusMark)
{
    ASSERT_EQ(QApplication::focusWidget(), &controls().boldBox) << "the window's first tab stop";
    const struct {
        const char16_t *name;
        int page;
    } controls[] = {{u"选择框1", 0}, {u"按钮4", 0}, {u"单选框2", 1}};
    for (const auto &[name, page] : controls) {
        tabs().setCurrentIndex(page);
        QWidget *control = &namedControl(w(), name);
        control->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(control->hasFocus());
        const QImage focused = control->grab().toImage();
        control->clearFocus();
        EXPECT_NE(focused, control->grab().toImage()) << QString::fromUtf16(name).toStdString();
    }
}

} // namespace
