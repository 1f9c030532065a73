// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/WindowDefinition.h"

#include "ui/ControlNames.h"
#include "ui/TemplateTable.h"

#include <array>
#include <cstddef>

namespace ui {
namespace {

using K = ControlKind;
using E = Event;
namespace N = names;

// Collects each template's name at compile time, in kTemplates' order, for the template list's
// items. The array is sized from kTemplates, so a new template lengthens the list with no edit
// here. It has static storage, which the items span in a record needs.
constexpr auto kTemplateNames = [] {
    // Value-initialised with empty views, since a constexpr array must have every element
    // initialised before the loop overwrites them.
    std::array<QStringView, kTemplates.size()> names{};
    // The loop runs inside an immediately invoked constexpr lambda, so it is evaluated during
    // compilation and does no work at startup.
    for (std::size_t i = 0; i < kTemplates.size(); ++i)
        names[i] = kTemplates[i].name;
    return names;
}();

// The tab control's pages, reached through its items span. They are kept in a namespace-scope
// array because a record stores only a span, and a span over a temporary would dangle.
constexpr std::array<QStringView, 2> kTabPages = {u"主修改项", u"次修改项"};

// Colours named here for the table below; kFaceColour, used by most labels and group boxes, comes
// from an included header.
constexpr ColourValue kBlack = 0x000000;
constexpr ColourValue kSilver = 0xC0C0C0;

// Both fonts are 16 pixels high at any screen resolution. They differ in face and in weight: 400
// for the zoom buttons and 700 for the draggable caption.
constexpr ControlFont kZoomFont{u"宋体", 16, 400};
constexpr ControlFont kCaptionFont{u"微软雅黑", 16, 700};

// Every horizontal slider in the table uses the range 1 to 500 and starts at the default position,
// so horizontal() gives {Horizontal, 1, 500, 1}. The vertical font-size slider spells out its own
// range instead.
constexpr SliderRange horizontal(int position = 1)
{
    return {Qt::Horizontal, 1, 500, position};
}

// clang-format off
const std::array<ControlRecord, 36> kControls = {{
    {.name = N::maskHeightLegend, .kind = K::Label, .left = 416, .top = 106, .width = 24, .height = 16, .visible = false, .text = u"高度", .colour = kFaceColour},
    {.name = N::maskWidthLegend, .kind = K::Label, .parent = N::maskGroup, .left = 12, .top = 54, .width = 24, .height = 16, .visible = false, .text = u"宽度", .colour = kFaceColour},
    {.name = N::hideMask, .kind = K::RadioButton, .left = 458, .top = 43, .width = 56, .height = 32, .visible = false, .tabStop = true, .events = events(E::Click), .text = u"不显示", .checked = true},
    {.name = N::showMask, .kind = K::RadioButton, .left = 409, .top = 43, .width = 56, .height = 32, .visible = false, .tabStop = true, .events = events(E::Click), .text = u"显示"},
    {.name = N::maskHeightSlider, .kind = K::Slider, .left = 443, .top = 104, .width = 205, .height = 24, .visible = false, .tabStop = true, .events = events(E::PositionChange), .slider = horizontal()},
    {.name = N::maskWidthSlider, .kind = K::Slider, .left = 443, .top = 76, .width = 205, .height = 24, .visible = false, .tabStop = true, .events = events(E::PositionChange), .slider = horizontal()},
    {.name = N::caption, .kind = K::TransparentLabel, .left = 96, .top = 160, .width = 168, .height = 24, .events = events(E::LeftButtonPressed), .text = u"这里显示文字,可拖动", .colour = kBlack, .font = kCaptionFont, .wordWrap = true},
    {.name = N::mask, .kind = K::Label, .parent = N::pictureArea, .left = 11, .top = 8, .width = 104, .height = 48, .visible = false, .events = events(E::LeftButtonPressed), .colour = kBlack},
    {.name = N::maskColour, .kind = K::ColourPicker, .left = 519, .top = 46, .width = 44, .height = 24, .visible = false, .tabStop = true, .events = events(E::ColourChange), .colour = kBlack},
    {.name = N::boldBox, .kind = K::CheckBox, .parent = N::textGroup, .left = 150, .top = 93, .width = 48, .height = 24, .tabStop = true, .events = events(E::Click), .text = u"粗体"},
    {.name = N::fontSizeLegend, .kind = K::Label, .parent = N::textGroup, .left = 203, .top = 18, .width = 16, .height = 96, .text = u"↑\r\n\r\n字\r\n体\r\n大\r\n小\r\n\r\n↓", .colour = kFaceColour, .wordWrap = true},
    {.name = N::fontSizeSlider, .kind = K::Slider, .parent = N::textGroup, .left = 225, .top = 8, .width = 24, .height = 115, .tabStop = true, .events = events(E::PositionChange), .slider = {Qt::Vertical, 5, 100, 100}},
    {.name = N::widthLabel, .kind = K::Label, .left = 10, .top = 403, .width = 99, .height = 24, .text = u"图片宽度：", .colour = kFaceColour},
    {.name = N::heightLabel, .kind = K::Label, .left = 10, .top = 427, .width = 100, .height = 24, .text = u"图片高度：", .colour = kFaceColour},
    {.name = N::zoomInButton, .kind = K::Button, .left = 122, .top = 410, .width = 127, .height = 40, .tabStop = true, .events = events(E::Click), .text = u"放大+", .font = kZoomFont},
    {.name = N::zoomOutButton, .kind = K::Button, .left = 256, .top = 410, .width = 127, .height = 40, .tabStop = true, .events = events(E::Click), .text = u"缩小-", .font = kZoomFont},
    {.name = N::captionHeightBox, .kind = K::EditBox, .left = 467, .top = 352, .width = 32, .height = 32, .tabStop = true, .events = events(E::TextChange), .text = u"40"},
    {.name = N::captionWidthBox, .kind = K::EditBox, .left = 467, .top = 316, .width = 32, .height = 32, .tabStop = true, .events = events(E::TextChange), .text = u"192"},
    {.name = N::saveButton, .kind = K::Button, .left = 539, .top = 407, .width = 133, .height = 43, .tabStop = true, .events = events(E::Click), .text = u"保存到桌面"},
    {.name = N::captionHeightSlider, .kind = K::Slider, .left = 492, .top = 354, .width = 166, .height = 24, .tabStop = true, .events = events(E::PositionChange), .slider = horizontal()},
    {.name = N::captionWidthSlider, .kind = K::Slider, .left = 492, .top = 319, .width = 166, .height = 24, .tabStop = true, .events = events(E::PositionChange), .slider = horizontal()},
    {.name = N::captionColour, .kind = K::ColourPicker, .left = 495, .top = 118, .width = 47, .height = 28, .tabStop = true, .events = events(E::ColourChange), .colour = kBlack},
    {.name = N::dropTarget, .kind = K::DropTarget, .left = 73, .top = 470, .width = 24, .height = 24, .visible = false, .events = events(E::GotFile)},
    {.name = N::captionHeightLegend, .kind = K::Label, .left = 415, .top = 351, .width = 48, .height = 32, .text = u"文字高度", .colour = kFaceColour},
    {.name = N::captionWidthLegend, .kind = K::Label, .left = 415, .top = 317, .width = 48, .height = 32, .text = u"文字宽度", .colour = kFaceColour},
    {.name = N::fontButton, .kind = K::Button, .left = 412, .top = 117, .width = 73, .height = 29, .tabStop = true, .events = events(E::Click), .text = u"字体修改"},
    {.name = N::fontDialog, .kind = K::FontDialog, .left = 16, .top = 469, .width = 24, .height = 24, .visible = false, .colour = kBlack},
    {.name = N::captionText, .kind = K::EditBox, .left = 410, .top = 47, .width = 186, .height = 67, .tabStop = true, .events = events(E::TextChange), .text = u"这里修改文字,可拖动", .multiLine = true},
    {.name = N::templateList, .kind = K::ListBox, .left = 414, .top = 170, .width = 244, .height = 142, .tabStop = true, .events = events(E::ItemSelected), .items = kTemplateNames},
    {.name = N::copyButton, .kind = K::Button, .left = 395, .top = 407, .width = 133, .height = 43, .tabStop = true, .events = events(E::Click), .text = u"复制图片"},
    {.name = N::pictureArea, .kind = K::PictureBox, .left = 5, .top = 16, .width = 379, .height = 384, .colour = kFaceColour},
    {.name = N::textGroup, .kind = K::GroupBox, .left = 403, .top = 28, .width = 262, .height = 125, .text = u"修改文字在此", .colour = kFaceColour},
    {.name = N::picturePanel, .kind = K::GroupBox, .left = 0, .top = 3, .width = 392, .height = 400, .text = u"可直接拖入照片到此处，可缩放；文字显示需在图片范围内。", .colour = kSilver},
    {.name = N::maskGroup, .kind = K::GroupBox, .left = 403, .top = 28, .width = 262, .height = 108, .visible = false, .text = u"遮挡标签", .colour = kFaceColour},
    {.name = N::propertiesGroup, .kind = K::GroupBox, .left = 402, .top = 154, .width = 264, .height = 238, .text = u"属性修改", .colour = kFaceColour},
    {.name = N::tabs, .kind = K::TabControl, .left = 394, .top = 2, .width = 278, .height = 400, .events = events(E::PageChange), .items = kTabPages},
}};
// clang-format on

const WindowDefinition kMainWindow{
    .window = {.title = u"ZanvoV4",
               .outerWidth = 683,
               .outerHeight = 483,
               .storedLeft = 50,
               .storedTop = 50,
               .clientWidth = 677,
               .clientHeight = 455,
               .icon = u":/icon/zanvo.png",
               .events = events(E::Created, E::MouseMoved, E::LeftButtonReleased)},
    .controls = kControls,
};

} // namespace

// Returns the single static definition. Its spans refer to kControls and the arrays above, all of
// static storage, so the records outlive any window loaded from it, as loading requires.
const WindowDefinition &mainWindowDefinition()
{
    return kMainWindow;
}

// Scans the records in stacking order and returns the first whose name matches, so with duplicate
// names the topmost record wins. The pointer refers into the span's storage.
const ControlRecord *WindowDefinition::control(QStringView name) const
{
    for (const ControlRecord &record : controls) {
        if (record.name == name)
            return &record;
    }
    // Reached for an unknown name, and for any lookup on a definition with no controls.
    return nullptr;
}

// Subtracts the outer frame size from the screen size and halves each difference. With a 1920 by
// 1080 screen and the 683 by 483 frame, (1920 − 683) / 2 = 618 and (1080 − 483) / 2 = 298. On a
// 600-pixel-wide screen, (600 − 683) / 2 gives −41, not −42, so the frame extends past both edges.
FramePosition centredFramePosition(int screenWidth, int screenHeight, const WindowRecord &window)
{
    // C++ division truncates toward zero, as the placement rule wants for small screens.
    return {(screenWidth - window.outerWidth) / 2, (screenHeight - window.outerHeight) / 2};
}

} // namespace ui
