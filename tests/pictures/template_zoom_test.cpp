// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureTestSupport.h"
#include "WiredEditorTest.h"

#include "app/Editor.h"
#include "app/EditorState.h"
#include "ui/Buttons.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/PictureBox.h"
#include "ui/Platform.h"
#include "ui/Window.h"

#include <QListWidgetItem>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Tests the wired editor's template list and zoom buttons through user-like clicks. EditorTest
// gives access to the picture area, the template list and the two size label captions. clickEntry
// clicks a list row, and setArea places and sizes the area directly without the buttons. Choosing
// an entry loads the picture at its display size where the area already is, updates the labels and
// puts back the copy and save captions. Each zoom button scales width and height on their own by
// 1.1 or 0.9, truncated, moves the area to (5, 16) and clamps each side at 32627.
class EditorTest : public WiredEditorTest {
protected:
    ui::PictureBox &area() const { return controls().pictureArea; }
    ui::ListBox &list() const { return controls().templateList; }
    QString widthLabel() const { return controls().widthLabel.caption(); }
    QString heightLabel() const { return controls().heightLabel.caption(); }

    // Clicks the entry's row as a user does, scrolling it into view first.
    void clickEntry(int index, Qt::KeyboardModifiers keys = {})
    {
        // A failing ASSERT returns only from this helper, so the test goes on and fails at its own
        // checks.
        QListWidgetItem *item = list().item(index);
        ASSERT_NE(item, nullptr);
        // Scrolls first because visualItemRect only holds a clickable point in the viewport for a
        // row in view.
        list().scrollToItem(item);
        QTest::mouseClick(list().viewport(), Qt::LeftButton, keys, list().visualItemRect(item).center());
    }

    void setArea(QPoint place, QSize size)
    {
        area().move(place);
        area().setWidth(size.width());
        area().setHeight(size.height());
    }
};

struct EntryRow {
    int index;
    QSize display;
    QSize image;
};

void PrintTo(const EntryRow &row, std::ostream *os)
{
    *os << "entry " << row.index;
}

class ChoosingATemplate : public EditorTest, public ::testing::WithParamInterface<EntryRow> {};

TEST_P(ChoosingATemplate, ShowsItAtItsDisplaySizeAndLabelsTheSize)
{
    const EntryRow &row = GetParam();
    area().move(30, 40);
    clickEntry(row.index);
    ASSERT_EQ(list().selectedIndex(), row.index);
    EXPECT_EQ(area().size(), row.display);
    // Choosing the entry keeps the area where it was; only its size follows the entry.
    EXPECT_EQ(area().pos(), QPoint(30, 40));
    EXPECT_EQ(area().currentFrame().size(), row.image);
    // Both labels show the display size, not the picture's own size; the two differ for entries 15
    // and 16.
    EXPECT_EQ(widthLabel(), QStringLiteral("图片宽度：%1").arg(row.display.width()));
    EXPECT_EQ(heightLabel(), QStringLiteral("图片高度：%1").arg(row.display.height()));
}

INSTANTIATE_TEST_SUITE_P(TemplateList, ChoosingATemplate,
                         ::testing::Values(EntryRow{27, {400, 400}, {400, 400}}, EntryRow{9, {264, 237}, {264, 237}},
                                           EntryRow{15, {265, 265}, {266, 266}}, EntryRow{16, {265, 265}, {264, 265}},
                                           EntryRow{0, {234, 234}, {234, 234}}, EntryRow{52, {272, 238}, {272, 238}}));

TEST_F(EditorTest, LabelsReadTheSizeNumbers)
{
    clickEntry(27);
    EXPECT_EQ(widthLabel(), QStringLiteral("图片宽度：400"));
    EXPECT_EQ(heightLabel(), QStringLiteral("图片高度：400"));
}

TEST_F(EditorTest, TemplateFillsTheAreaStretched)
{
    clickEntry(15);
    const QImage shown = pictures::rendered(area());
    ASSERT_EQ(shown.size(), QSize(265, 265));
    // The mask lies hidden in the area; everything else is the template, nothing of the face colour.
    const QImage expected = area().currentFrame().scaled(265, 265, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (const QPoint &at : {QPoint(0, 0), QPoint(264, 0), QPoint(0, 264), QPoint(264, 264), QPoint(132, 132)})
        EXPECT_EQ(shown.pixel(at), expected.pixel(at)) << at.x() << "," << at.y();
}

TEST_F(EditorTest, ChoosingAnEntryTakesBackTheSuccessMessages)
{
    const auto markSuccess = [&] {
        controls().copyButton.setCaption(QStringLiteral("复制成功!!"));
        controls().saveButton.setCaption(QStringLiteral("保存成功!!"));
    };
    const auto expectReset = [&] {
        EXPECT_EQ(controls().copyButton.caption(), QStringLiteral("复制图片"));
        EXPECT_EQ(controls().saveButton.caption(), QStringLiteral("保存到桌面"));
    };
    markSuccess();
    clickEntry(9);
    expectReset();

    markSuccess();
    clickEntry(27);
    expectReset();

    // Deselecting leaves no entry chosen: nothing loads, the captions still go back.
    markSuccess();
    // A Ctrl-click on the selected row deselects it: nothing new loads and entry 27 stays at
    // 400x400.
    clickEntry(27, Qt::ControlModifier);
    ASSERT_EQ(list().selectedIndex(), -1);
    expectReset();
    EXPECT_EQ(area().size(), QSize(400, 400));
    EXPECT_EQ(area().currentFrame().size(), QSize(400, 400));
}

TEST_F(EditorTest, ChoosingAnEntryAfterZoomingSetsItsSizeAgain)
{
    clickEntry(9);
    QTest::mouseClick(&controls().zoomInButton, Qt::LeftButton);
    // From 264x237: int(264*1.1) = 290 and int(237*1.1) = int(260.7) = 260.
    ASSERT_EQ(area().size(), QSize(290, 260));
    clickEntry(27);
    EXPECT_EQ(area().size(), QSize(400, 400));
    EXPECT_EQ(widthLabel(), QStringLiteral("图片宽度：400"));
}

struct ZoomRow {
    int side;
    int zoomedIn;
    int zoomedOut;
};

void PrintTo(const ZoomRow &row, std::ostream *os)
{
    *os << "side " << row.side;
}

class Zooming : public EditorTest, public ::testing::WithParamInterface<ZoomRow> {};

TEST_P(Zooming, ScalesFromTheHomePlace)
{
    const ZoomRow &row = GetParam();
    // Width and height are scaled on their own: the other side comes from the next-larger row.
    const int other = row.side + 30;
    const int otherIn = int(other * 1.1);
    const int otherOut = int(other * 0.9);
    for (const auto &[button, side, height] : {std::tuple{&controls().zoomInButton, row.zoomedIn, otherIn},
                                               std::tuple{&controls().zoomOutButton, row.zoomedOut, otherOut}}) {
        // The area starts at (60, 70) on each pass, so the (5, 16) checked after each click comes
        // from the button.
        setArea({60, 70}, {row.side, other});
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(area().pos(), QPoint(5, 16));
        EXPECT_EQ(area().size(), QSize(side, height));
        EXPECT_EQ(widthLabel(), QStringLiteral("图片宽度：%1").arg(side));
        EXPECT_EQ(heightLabel(), QStringLiteral("图片高度：%1").arg(height));
    }
}

// Truncation at small sides: 9 gives int(9.9) = 9 and int(8.1) = 8, 1 gives 1 and 0, and 0 stays 0
// both ways.
INSTANTIATE_TEST_SUITE_P(ZoomButtons, Zooming,
                         ::testing::Values(ZoomRow{10, 11, 9}, ZoomRow{234, 257, 210}, ZoomRow{400, 440, 360},
                                           ZoomRow{9, 9, 8}, ZoomRow{1, 1, 0}, ZoomRow{0, 0, 0}));

TEST_F(EditorTest, ZoomsCompoundAndReachZero)
{
    setArea({5, 16}, {234, 1});
    QTest::mouseClick(&controls().zoomInButton, Qt::LeftButton);
    QTest::mouseClick(&controls().zoomOutButton, Qt::LeftButton);
    // 234 in gives 257, then out gives int(231.3) = 231; the height goes 1 to int(1.1) = 1, then
    // to int(0.9) = 0.
    EXPECT_EQ(area().size(), QSize(231, 0));
    QTest::mouseClick(&controls().zoomInButton, Qt::LeftButton);
    // A zero side stays zero when zoomed in, since 0*1.1 is 0.
    EXPECT_EQ(area().height(), 0);
    EXPECT_EQ(heightLabel(), QStringLiteral("图片高度：0"));
}

TEST_F(EditorTest, ZoomingGoesPastTheClampWithoutGrowingFurther)
{
    setArea({5, 16}, {32000, 30000});
    QTest::mouseClick(&controls().zoomInButton, Qt::LeftButton);
    // 32000*1.1 = 35200 and 30000*1.1 = 33000 both stop at 32627.
    EXPECT_EQ(area().size(), QSize(32627, 32627));
    EXPECT_EQ(widthLabel(), QStringLiteral("图片宽度：32627"));
}

} // namespace
