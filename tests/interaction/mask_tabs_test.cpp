// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EditorFixture.h"
#include "NamedControl.h"

#include "ui/Buttons.h"
#include "ui/ColourPicker.h"
#include "ui/Label.h"
#include "ui/Slider.h"
#include "ui/TabControl.h"

#include <QColor>
#include <QImage>
#include <QTabBar>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Drives the editor's tab control and mask controls with real mouse and key clicks, then checks
// what each named control shows. The three name lists split the window's controls into those seen
// only on page 0, those seen only on page 1 and those seen on both. MaskAndTabsTest adds helpers
// for switching pages and checking visibility. The tests check that switching pages leaves the
// mask label's visibility alone, that the radio buttons show and hide it, that the sliders resize
// it from a fixed top-left corner at (11, 8) starting from 104x48, and that the colour picker's
// value fills it.
const std::vector<QString> kCaptionGroup = {
    QStringLiteral("分组框1"), QStringLiteral("分组框2"),     QStringLiteral("编辑框1"), QStringLiteral("编辑框2"),
    QStringLiteral("编辑框3"), QStringLiteral("滑块条1"),     QStringLiteral("滑块条2"), QStringLiteral("滑块条3"),
    QStringLiteral("标签2"),   QStringLiteral("标签3"),       QStringLiteral("标签5"),   QStringLiteral("列表框1"),
    QStringLiteral("按钮2"),   QStringLiteral("颜色选择器1"),
};

const std::vector<QString> kMaskGroup = {
    QStringLiteral("分组框4"), QStringLiteral("单选框1"), QStringLiteral("单选框2"), QStringLiteral("滑块条4"),
    QStringLiteral("滑块条5"), QStringLiteral("标签7"),   QStringLiteral("标签8"),   QStringLiteral("颜色选择器2"),
};

// Shown on both pages.
const std::vector<QString> kAlwaysShown = {
    QStringLiteral("图片框1"), QStringLiteral("透明标签1"), QStringLiteral("标签1"),
    QStringLiteral("标签4"),   QStringLiteral("按钮1"),     QStringLiteral("按钮3"),
    QStringLiteral("按钮4"),   QStringLiteral("按钮5"),     QStringLiteral("选择夹1"),
};

class MaskAndTabsTest : public EditorFixture {
protected:
    // Clicks the centre of the page's tab as a user would, then checks the tab control took it. A
    // failing ASSERT here returns only from this helper, not from the calling test.
    void clickPage(int page)
    {
        QTabBar *bar = controls().tabs.tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        ASSERT_EQ(controls().tabs.currentTab(), page);
    }

    // Looks up each control by name in w() and streams the name into the message, so a failure
    // says which control had the wrong visibility.
    void expectShown(const std::vector<QString> &names, bool shown) const
    {
        for (const QString &name : names)
            EXPECT_EQ(namedControl(w(), name).isVisible(), shown) << name.toStdString();
    }

    ui::Label &mask() const { return controls().mask; }
};

// The bool parameter chooses whether the mask is shown or hidden before the pages are switched.
class PageTest : public MaskAndTabsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PageTest, PagesSwitchTheGroupsAndLeaveTheMaskAlone)
{
    const bool maskShown = GetParam();
    // The radio button sets the mask's state first, so the later checks can tell that page
    // switches keep whichever state they find.
    QTest::mouseClick(maskShown ? &controls().showMask : &controls().hideMask, Qt::LeftButton);
    ASSERT_EQ(mask().isVisible(), maskShown);

    // Page 1 swaps the groups: the caption group hides, the mask group shows, and the shared
    // controls stay.
    clickPage(1);
    expectShown(kCaptionGroup, false);
    expectShown(kMaskGroup, true);
    expectShown(kAlwaysShown, true);
    EXPECT_EQ(mask().isVisible(), maskShown);

    // Going back to page 0 must undo the swap exactly, again without touching the mask.
    clickPage(0);
    expectShown(kCaptionGroup, true);
    expectShown(kMaskGroup, false);
    expectShown(kAlwaysShown, true);
    EXPECT_EQ(mask().isVisible(), maskShown);
}

// Names the two instances "Shown" and "Hidden" instead of gtest's default 0 and 1.
INSTANTIATE_TEST_SUITE_P(Mask, PageTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool> &row) {
    return std::string(row.param ? "Shown" : "Hidden");
});

TEST_F(MaskAndTabsTest, RadioClicksShowAndHideTheMaskEveryTime)
{
    clickPage(1);
    ui::RadioButton &show = controls().showMask;
    ui::RadioButton &hide = controls().hideMask;
    QTest::mouseClick(&show, Qt::LeftButton);
    EXPECT_TRUE(mask().isVisible());
    // Hides the mask directly, behind the radio buttons' back, so that the next click on the
    // already checked button can only show it by applying its effect again.
    mask().hide();
    // Clicking the radio button already selected applies its effect again.
    QTest::mouseClick(&show, Qt::LeftButton);
    EXPECT_TRUE(mask().isVisible());
    QTest::mouseClick(&hide, Qt::LeftButton);
    EXPECT_FALSE(mask().isVisible());
    // Showing and hiding changes visibility only: the mask keeps its starting place and size.
    EXPECT_EQ(mask().geometry(), QRect(11, 8, 104, 48));
}

// One slider run: which slider takes the keys, the keys in order, and the position expected
// afterwards, which is also the mask's new width or height.
struct SliderCase {
    const char *name;
    bool height; // otherwise the width slider
    std::vector<Qt::Key> keys;
    int expected;
};

// Lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const SliderCase &c, std::ostream *os)
{
    *os << c.name;
}

class MaskSliderTest : public MaskAndTabsTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(MaskSliderTest, TheMaskTakesThePositionFromItsTopLeftCorner)
{
    const SliderCase &c = GetParam();
    clickPage(1);
    ui::Slider &slider = c.height ? controls().maskHeightSlider : controls().maskWidthSlider;
    for (Qt::Key key : c.keys)
        QTest::keyClick(&slider, key);
    EXPECT_EQ(slider.position(), c.expected);
    // Only the dimension tied to the slider changes; the other keeps its starting value, 48 high
    // or 104 wide.
    const QSize expected = c.height ? QSize(104, c.expected) : QSize(c.expected, 48);
    EXPECT_EQ(mask().size(), expected);
    // The corner stays at (11, 8) while the size changes, so the mask grows and shrinks from its
    // top-left.
    EXPECT_EQ(mask().pos(), QPoint(11, 8));
    // Sized while hidden, it shows at that size.
    QTest::mouseClick(&controls().showMask, Qt::LeftButton);
    EXPECT_EQ(mask().size(), expected);
}

// Worked from the 104x48 start: Right gives 104+1=105, two Lefts give 104-2=102, End and Home
// reach the ends 500 and 1, and on the height slider Right gives 48+1=49 and PageUp gives 48+5=53.
INSTANTIATE_TEST_SUITE_P(Keys, MaskSliderTest,
                         ::testing::Values(SliderCase{"WidthStepRight", false, {Qt::Key_Right}, 105},
                                           SliderCase{"WidthStepsLeft", false, {Qt::Key_Left, Qt::Key_Left}, 102},
                                           SliderCase{"WidthEnd", false, {Qt::Key_End}, 500},
                                           SliderCase{"WidthHome", false, {Qt::Key_Home}, 1},
                                           SliderCase{"HeightStepRight", true, {Qt::Key_Right}, 49},
                                           SliderCase{"HeightPageUp", true, {Qt::Key_PageUp}, 53}),
                         [](const ::testing::TestParamInfo<SliderCase> &row) { return std::string(row.param.name); });

TEST_F(MaskAndTabsTest, ThePickersColourFillsTheMask)
{
    clickPage(1);
    QTest::mouseClick(&controls().showMask, Qt::LeftButton);
    // Red in the lowest byte.
    controls().maskColour.confirmChoice(0x0000FF);
    // The stored value comes back as given, 0x0000FF, while the drawn pixel reads as pure red,
    // QColor(255, 0, 0).
    EXPECT_EQ(mask().backgroundColourValue(), 0x0000FFu);
    // Samples the centre of a grabbed image, so the check covers what is painted and not only the
    // stored value.
    const QImage shown = mask().grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(255, 0, 0));
    EXPECT_EQ(mask().geometry(), QRect(11, 8, 104, 48));
}

} // namespace
