// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NamedControl.h"
#include "PanelTitle.h"
#include "RecordingWindow.h"

#include "ui/Buttons.h"
#include "ui/ColourPicker.h"
#include "ui/DropTarget.h"
#include "ui/EditBox.h"
#include "ui/FontDialog.h"
#include "ui/GroupBox.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/PictureBox.h"
#include "ui/Slider.h"
#include "ui/TabControl.h"
#include "ui/TransparentLabel.h"

#include <QIcon>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using K = ui::ControlKind;

// Checks the main window that ui::Window loads against kControls, one row per control: each object
// is found by name and compared for kind, parent, geometry, visibility, tab stop and stacking
// order. Further tests cover initial captions, slider ranges, list and tab contents, window flags
// and icon, how the picture panel's caption renders, and the frame-centring arithmetic. WindowTest
// builds one RecordingWindow per test and exposes the window as w and the typed controls as c. The
// binding tests load their own window through ui::Window::load after ui::preparePlatform, and
// expect bind to refuse what the definition does not allow, with a message.
struct Expected {
    const char16_t *name;
    K kind;
    const char16_t *parent;
    int left, top, width, height;
    bool visible;
    bool tabStop;
};

// The window as a user meets it: every control's place, visibility and tab stop.
const Expected kControls[] = {
    {u"标签8", K::Label, u"", 416, 106, 24, 16, false, false},
    {u"标签7", K::Label, u"分组框4", 12, 54, 24, 16, false, false},
    {u"单选框2", K::RadioButton, u"", 458, 43, 56, 32, false, true},
    {u"单选框1", K::RadioButton, u"", 409, 43, 56, 32, false, true},
    {u"滑块条5", K::Slider, u"", 443, 104, 205, 24, false, true},
    {u"滑块条4", K::Slider, u"", 443, 76, 205, 24, false, true},
    {u"透明标签1", K::TransparentLabel, u"", 96, 160, 168, 24, true, false},
    {u"标签6", K::Label, u"图片框1", 11, 8, 104, 48, false, false},
    {u"颜色选择器2", K::ColourPicker, u"", 519, 46, 44, 24, false, true},
    {u"选择框1", K::CheckBox, u"分组框1", 150, 93, 48, 24, true, true},
    {u"标签5", K::Label, u"分组框1", 203, 18, 16, 96, true, false},
    {u"滑块条3", K::Slider, u"分组框1", 225, 8, 24, 115, true, true},
    {u"标签1", K::Label, u"", 10, 403, 99, 24, true, false},
    {u"标签4", K::Label, u"", 10, 427, 100, 24, true, false},
    {u"按钮4", K::Button, u"", 122, 410, 127, 40, true, true},
    {u"按钮5", K::Button, u"", 256, 410, 127, 40, true, true},
    {u"编辑框3", K::EditBox, u"", 467, 352, 32, 32, true, true},
    {u"编辑框2", K::EditBox, u"", 467, 316, 32, 32, true, true},
    {u"按钮3", K::Button, u"", 539, 407, 133, 43, true, true},
    {u"滑块条2", K::Slider, u"", 492, 354, 166, 24, true, true},
    {u"滑块条1", K::Slider, u"", 492, 319, 166, 24, true, true},
    {u"颜色选择器1", K::ColourPicker, u"", 495, 118, 47, 28, true, true},
    {u"拖放对象1", K::DropTarget, u"", 0, 0, 0, 0, false, false},
    {u"标签3", K::Label, u"", 415, 351, 48, 32, true, false},
    {u"标签2", K::Label, u"", 415, 317, 48, 32, true, false},
    {u"按钮2", K::Button, u"", 412, 117, 73, 29, true, true},
    {u"通用对话框1", K::FontDialog, u"", 0, 0, 0, 0, false, false},
    {u"编辑框1", K::EditBox, u"", 410, 47, 186, 67, true, true},
    {u"列表框1", K::ListBox, u"", 414, 170, 244, 142, true, true},
    {u"按钮1", K::Button, u"", 395, 407, 133, 43, true, true},
    {u"图片框1", K::PictureBox, u"", 5, 16, 379, 384, true, false},
    {u"分组框1", K::GroupBox, u"", 403, 28, 262, 125, true, false},
    {u"分组框3", K::GroupBox, u"", 0, 3, 392, 400, true, false},
    {u"分组框4", K::GroupBox, u"", 403, 28, 262, 108, false, false},
    {u"分组框2", K::GroupBox, u"", 402, 154, 264, 238, true, false},
    {u"选择夹1", K::TabControl, u"", 394, 2, 278, 400, true, false},
};

// Maps a table kind to a dynamic_cast on the matching ui class, so an object of that class or of
// one derived from it passes; the pointer converts to bool, with null giving false. The switch has
// no default, so a value outside these cases falls through to the final false.
bool hasKind(QObject *object, K kind)
{
    switch (kind) {
    case K::Label: return dynamic_cast<ui::Label *>(object);
    case K::TransparentLabel: return dynamic_cast<ui::TransparentLabel *>(object);
    case K::Button: return dynamic_cast<ui::Button *>(object);
    case K::CheckBox: return dynamic_cast<ui::CheckBox *>(object);
    case K::RadioButton: return dynamic_cast<ui::RadioButton *>(object);
    case K::EditBox: return dynamic_cast<ui::EditBox *>(object);
    case K::Slider: return dynamic_cast<ui::Slider *>(object);
    case K::ListBox: return dynamic_cast<ui::ListBox *>(object);
    case K::PictureBox: return dynamic_cast<ui::PictureBox *>(object);
    case K::GroupBox: return dynamic_cast<ui::GroupBox *>(object);
    case K::TabControl: return dynamic_cast<ui::TabControl *>(object);
    case K::ColourPicker: return dynamic_cast<ui::ColourPicker *>(object);
    case K::FontDialog: return dynamic_cast<ui::FontDialog *>(object);
    case K::DropTarget: return dynamic_cast<ui::DropTarget *>(object);
    }
    return false;
}

// Members are initialised in declaration order, so recording must stay declared first: w and c
// dereference its window and controls pointers.
class WindowTest : public ::testing::Test {
protected:
    RecordingWindow recording;
    ui::Window &w = *recording.window;
    const ui::Controls &c = *recording.controls;
};

TEST_F(WindowTest, EveryControlHasItsKindParentPlaceVisibilityAndTabStop)
{
    // The table must hold one row per control in the definition, so adding a control without a
    // row, or a row without a control, fails here before any per-row check runs.
    ASSERT_EQ(ui::mainWindowDefinition().controls.size(), std::size(kControls));
    for (const Expected &e : kControls) {
        const QString name = QString::fromUtf16(e.name);
        SCOPED_TRACE(name.toStdString());
        QObject *object = w.find(name);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->objectName(), name);
        EXPECT_TRUE(hasKind(object, e.kind));
        auto *widget = qobject_cast<QWidget *>(object);
        // The font dialog and the drop target are not widgets, so qobject_cast gives null and
        // their all-zero geometry rows are never compared.
        if (e.kind == K::FontDialog || e.kind == K::DropTarget) {
            EXPECT_EQ(widget, nullptr);
            continue;
        }
        ASSERT_NE(widget, nullptr);
        // A row with an empty parent expects a parent widget whose objectName is empty; named
        // parents such as 分组框4 or 图片框1 must match exactly.
        EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromUtf16(e.parent));
        EXPECT_EQ(widget->geometry(), QRect(e.left, e.top, e.width, e.height));
        // isHidden reports an explicit hide whether or not any ancestor is shown, so this holds
        // without the window ever being shown.
        EXPECT_EQ(!widget->isHidden(), e.visible);
        // Any focus policy other than Qt::NoFocus counts as a tab stop.
        EXPECT_EQ(widget->focusPolicy() != Qt::NoFocus, e.tabStop);
    }
}

TEST_F(WindowTest, SiblingsStackInTableOrderTopFirst)
{
    const QObjectList children = w.mainWidget().children();
    // Each row must sit earlier in the children list than the row before it, so the first table
    // row is the topmost child; starting at INT_MAX lets the first row pass.
    int above = std::numeric_limits<int>::max();
    for (const Expected &e : kControls) {
        QWidget *widget = qobject_cast<QWidget *>(w.find(e.name));
        // Rows that are not widgets, or that live inside another control such as 标签7 in 分组框4, are
        // skipped and take no part in the ordering.
        if (!widget || widget->parentWidget() != &w.mainWidget())
            continue;
        // Qt paints later children over earlier ones.
        const int index = int(children.indexOf(widget));
        EXPECT_LT(index, above) << QString::fromUtf16(e.name).toStdString();
        above = index;
    }
}

TEST_F(WindowTest, WindowIsFixedTitledAndBigEnough)
{
    QWidget &main = w.mainWidget();
    EXPECT_EQ(main.windowTitle(), QStringLiteral("ZanvoV4"));
    // Only lower bounds on size are checked; the equal minimum and maximum sizes below are what
    // make the window fixed.
    EXPECT_GE(main.width(), 672);
    EXPECT_GE(main.height(), 451);
    EXPECT_EQ(main.minimumSize(), main.maximumSize());
    // No maximise button, but the minimise and close buttons remain.
    EXPECT_FALSE(main.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(main.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(main.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    const QList<QSize> iconSizes = main.windowIcon().availableSizes();
    // The icon must hold exactly one size, 50 x 48, which is what the icon tool draws when given
    // no side.
    ASSERT_EQ(iconSizes.size(), 1);
    EXPECT_EQ(iconSizes.first(), QSize(50, 48));
}

TEST(WindowPlacement, FrameIsCentredWithQuotientsTruncatedTowardZero)
{
    const ui::WindowRecord &window = ui::mainWindowDefinition().window;
    const struct {
        int screenWidth, screenHeight, left, top;
    } cases[] = {{1024, 768, 170, 142}, {1920, 1080, 618, 298}, {640, 480, -21, -1}};
    // Each row gives a screen size and the expected frame corner; the 640 x 480 screen is smaller
    // than the frame, so its offsets come out negative, where truncating toward zero and flooring
    // can give different results.
    for (const auto &c : cases) {
        const ui::FramePosition place = ui::centredFramePosition(c.screenWidth, c.screenHeight, window);
        EXPECT_EQ(place.left, c.left) << c.screenWidth;
        EXPECT_EQ(place.top, c.top) << c.screenHeight;
    }
}

TEST_F(WindowTest, InitialTextsAndStates)
{
    const struct {
        const char16_t *name;
        const char16_t *caption;
    } labels[] = {{u"标签1", u"图片宽度："}, {u"标签4", u"图片高度："},
                  {u"标签2", u"文字宽度"},   {u"标签3", u"文字高度"},
                  {u"标签7", u"宽度"},       {u"标签8", u"高度"},
                  {u"标签6", u""},           {u"标签5", u"↑\r\n\r\n字\r\n体\r\n大\r\n小\r\n\r\n↓"}};
    // 标签5's caption breaks after every character with \r\n, stacking the text down its 16 x 96
    // rectangle; 标签6 starts with an empty caption.
    for (const auto &l : labels)
        EXPECT_EQ(namedControl<ui::Label>(w, l.name).caption(), QString::fromUtf16(l.caption));
    // Backgrounds are compared as integer colour values: 0 for the mask, ui::kFaceColour for the
    // width label.
    EXPECT_EQ(c.mask.backgroundColourValue(), 0x000000u);
    EXPECT_EQ(c.widthLabel.backgroundColourValue(), ui::kFaceColour);

    const struct {
        const char16_t *name;
        const char16_t *caption;
    } buttons[] = {{u"按钮1", u"复制图片"},
                   {u"按钮2", u"字体修改"},
                   {u"按钮3", u"保存到桌面"},
                   {u"按钮4", u"放大+"},
                   {u"按钮5", u"缩小-"}};
    // Besides its caption, every button must have autoDefault off.
    for (const auto &b : buttons) {
        EXPECT_EQ(namedControl<ui::Button>(w, b.name).caption(), QString::fromUtf16(b.caption));
        EXPECT_FALSE(namedControl<ui::Button>(w, b.name).autoDefault());
    }
    EXPECT_EQ(c.zoomInButton.font().pixelSize(), 16);

    EXPECT_EQ(c.captionText.text(), QStringLiteral("这里修改文字,可拖动"));
    EXPECT_EQ(c.captionWidthBox.text(), QStringLiteral("192"));
    EXPECT_EQ(c.captionHeightBox.text(), QStringLiteral("40"));

    const struct {
        const char16_t *name;
        Qt::Orientation orientation;
        int minimum, maximum, position;
    } sliders[] = {{u"滑块条1", Qt::Horizontal, 1, 500, 1},
                   {u"滑块条2", Qt::Horizontal, 1, 500, 1},
                   {u"滑块条3", Qt::Vertical, 5, 100, 100},
                   {u"滑块条4", Qt::Horizontal, 1, 500, 1},
                   {u"滑块条5", Qt::Horizontal, 1, 500, 1}};
    // The four horizontal sliders run 1 to 500 starting at 1; 滑块条3 is vertical, runs 5 to 100 and
    // starts at its maximum. All of them share page step 5 and single step 1.
    for (const auto &s : sliders) {
        const ui::Slider &slider = namedControl<ui::Slider>(w, s.name);
        EXPECT_EQ(slider.orientation(), s.orientation);
        EXPECT_EQ(slider.minimum(), s.minimum);
        EXPECT_EQ(slider.maximum(), s.maximum);
        EXPECT_EQ(slider.position(), s.position);
        EXPECT_EQ(slider.pageStep(), 5);
        EXPECT_EQ(slider.singleStep(), 1);
    }

    const ui::ListBox &list = c.templateList;
    // Exactly 53 template names; only the first, the fiftieth and the last are spot-checked, and
    // no item starts selected.
    ASSERT_EQ(list.count(), 53);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("短发1"));
    EXPECT_EQ(list.item(49)->text(), QStringLiteral("Pim和Tavo"));
    EXPECT_EQ(list.item(52)->text(), QStringLiteral("生无可恋"));
    EXPECT_EQ(list.selectedIndex(), -1);

    const ui::TabControl &tabs = c.tabs;
    ASSERT_EQ(tabs.count(), 2);
    EXPECT_EQ(tabs.tabText(0), QStringLiteral("主修改项"));
    EXPECT_EQ(tabs.tabText(1), QStringLiteral("次修改项"));
    EXPECT_EQ(tabs.currentTab(), 0);

    EXPECT_EQ(c.picturePanel.title(), QStringLiteral("可直接拖入照片到此处，可缩放；文字显示需在图片范围内。"));
    EXPECT_EQ(c.picturePanel.palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));

    // boldBox's flag starts at 0, while the caption's own font settings further down start with
    // bold set to 1.
    EXPECT_EQ(c.boldBox.checkedFlag(), 0);
    EXPECT_FALSE(c.showMask.isChecked());
    // Of the two mask radio buttons, only hideMask starts checked.
    EXPECT_TRUE(c.hideMask.isChecked());
    EXPECT_EQ(c.captionColour.colour(), 0u);
    EXPECT_EQ(c.maskColour.colour(), 0u);

    const ui::TransparentLabel &caption = c.caption;
    EXPECT_EQ(caption.text(), QStringLiteral("这里显示文字,可拖动"));
    EXPECT_EQ(caption.fontSettings().bold, 1);
    EXPECT_EQ(caption.fontSettings().size, 12);
    EXPECT_EQ(caption.fontSettings().name, QStringLiteral("微软雅黑"));
    EXPECT_EQ(caption.textColour(), 0u);

    EXPECT_FALSE(c.pictureArea.hasPicture());
    EXPECT_EQ(c.pictureArea.displayMode(), ui::DisplayMode::Natural);
    // Font dialog results must equal a default-constructed FontDialogResults.
    EXPECT_EQ(c.fontDialog.results(), ui::FontDialogResults{});
}

TEST_F(WindowTest, PanelCaptionShowsWholeAbovePictureAreaOnSilver)
{
    ui::GroupBox &panel = c.picturePanel;
    const QWidget &area = c.pictureArea;
    // The title gets the rows between the panel's top and the picture area's top. 分组框3 is the one
    // group box the next test leaves out; with its top at 3 and 图片框1's at 16, as in the table,
    // room is 13.
    const int room = area.y() - panel.y();
    EXPECT_EQ(panel.titleRoom(), room);
    const QRect ink = titleInk(panel);
    // The caption's ink must lie wholly inside those rows, be at least 10 pixels tall and end
    // within the panel's width.
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.top(), 0);
    EXPECT_LT(ink.bottom(), room);
    EXPECT_GE(ink.height(), 10);
    EXPECT_LE(ink.right(), panel.width() - 1);

    // As the window shows it, the caption's rows are the panel's own: nothing covers them.
    const QImage alone = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Both grabs are converted to RGB32 so that differing pixel formats cannot make equal pixels
    // compare unequal; the window grab uses the panel's rectangle, so both images share panel
    // coordinates.
    const QImage shown = w.mainWidget().grab(panel.geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(alone.copy(0, 0, alone.width(), room) == shown.copy(0, 0, shown.width(), room));
    // Silver inside the frame too: beside the picture area and below it.
    const QColor silver(0xC0, 0xC0, 0xC0);
    // Sample points left of, right of and below the picture area, in panel coordinates; all must
    // show the window's silver.
    for (const QPoint at : {QPoint(3, 200), QPoint(panel.width() - 5, 200), QPoint(200, panel.height() - 3)})
        EXPECT_EQ(shown.pixelColor(at), silver) << at.x() << "," << at.y();
}

TEST_F(WindowTest, OtherGroupBoxCaptionsKeepTheirPlace)
{
    // Only the panel has a control close under its caption.
    for (const char16_t *name : {u"分组框1", u"分组框2", u"分组框4"}) {
        ui::GroupBox &box = namedControl<ui::GroupBox>(w, name);
        const QRect ink = titleInk(box);
        ASSERT_FALSE(ink.isEmpty()) << QString::fromUtf16(name).toStdString();
        EXPECT_LT(ink.bottom(), box.titleRoom()) << QString::fromUtf16(name).toStdString();
    }
}

TEST(WindowBinding, RefusesBindingsTheDefinitionDoesNotAllow)
{
    // preparePlatform runs before any load. Each case loads a fresh window, so a refused bind
    // cannot leave state behind for the next case.
    ui::preparePlatform();
    QObject stranger;
    const struct {
        const char *why;
        QStringView control; // empty: the stranger
        ui::Event event;
        ui::AnyHandler handler;
    } cases[] = {
        {"no control of the window", {}, ui::Event::Click, ui::Handler([] {})},
        {"event not bound there", u"标签1", ui::Event::Click, ui::Handler([] {})},
        {"handler of the wrong kind", u"透明标签1", ui::Event::LeftButtonPressed, ui::Handler([] {})},
    };
    for (const auto &c : cases) {
        QString error;
        const std::unique_ptr<ui::Window> window = ui::Window::load(ui::mainWindowDefinition(), &error);
        ASSERT_NE(window, nullptr) << error.toStdString();
        // An empty control view selects stranger, a QObject that belongs to no window.
        const QObject *control = c.control.isEmpty() ? &stranger : window->find(c.control);
        // Every refusal must both return false and leave a non-empty error message.
        EXPECT_FALSE(window->bind({{control, c.event, c.handler}}, &error)) << c.why;
        EXPECT_FALSE(error.isEmpty()) << c.why;
    }
}

TEST(WindowBinding, RefusesAnEventBoundTwice)
{
    ui::preparePlatform();
    const std::unique_ptr<ui::Window> window = ui::Window::load(ui::mainWindowDefinition());
    ASSERT_NE(window, nullptr);
    // The same binding is offered twice: the first bind must succeed, and the second must be
    // refused with a message, so an event already bound on a control cannot be bound again.
    const ui::Binding click{window->find(u"按钮1"), ui::Event::Click, ui::Handler([] {})};
    QString error;
    EXPECT_TRUE(window->bind({click}, &error)) << error.toStdString();
    EXPECT_FALSE(window->bind({click}, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
