// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringView>

// The object names of the main window's controls, each written once here: the window
// definition gives them to the controls, Controls::resolve finds each role by its name.
namespace ui::names {

// The controls of the picture side. Each string must match exactly the object name the window
// definition gives. Changing it on one side only makes Controls::resolve fail and report this
// name.
inline constexpr QStringView pictureArea = u"图片框1";
inline constexpr QStringView caption = u"透明标签1";
inline constexpr QStringView mask = u"标签6";
inline constexpr QStringView picturePanel = u"分组框3";
inline constexpr QStringView widthLabel = u"标签1";
inline constexpr QStringView heightLabel = u"标签4";
inline constexpr QStringView zoomInButton = u"按钮4";
inline constexpr QStringView zoomOutButton = u"按钮5";
inline constexpr QStringView copyButton = u"按钮1";
inline constexpr QStringView saveButton = u"按钮3";
inline constexpr QStringView tabs = u"选择夹1";

// The text tab's controls: the caption's text, its size boxes and sliders, their legends, the
// template list, and the font, colour and bold settings.
inline constexpr QStringView textGroup = u"分组框1";
inline constexpr QStringView propertiesGroup = u"分组框2";
inline constexpr QStringView captionText = u"编辑框1";
inline constexpr QStringView captionWidthBox = u"编辑框2";
inline constexpr QStringView captionHeightBox = u"编辑框3";
inline constexpr QStringView captionWidthSlider = u"滑块条1";
inline constexpr QStringView captionHeightSlider = u"滑块条2";
inline constexpr QStringView fontSizeSlider = u"滑块条3";
inline constexpr QStringView captionWidthLegend = u"标签2";
inline constexpr QStringView captionHeightLegend = u"标签3";
inline constexpr QStringView fontSizeLegend = u"标签5";
inline constexpr QStringView templateList = u"列表框1";
inline constexpr QStringView fontButton = u"按钮2";
inline constexpr QStringView captionColour = u"颜色选择器1";
inline constexpr QStringView boldBox = u"选择框1";

// The mask tab's controls: the show and hide radio buttons, the size sliders with their legends,
// and the mask colour.
inline constexpr QStringView maskGroup = u"分组框4";
inline constexpr QStringView showMask = u"单选框1";
inline constexpr QStringView hideMask = u"单选框2";
inline constexpr QStringView maskWidthSlider = u"滑块条4";
inline constexpr QStringView maskHeightSlider = u"滑块条5";
inline constexpr QStringView maskWidthLegend = u"标签7";
inline constexpr QStringView maskHeightLegend = u"标签8";
inline constexpr QStringView maskColour = u"颜色选择器2";

// Two more named controls that Controls::resolve looks up by name and kind like the others.
inline constexpr QStringView fontDialog = u"通用对话框1";
inline constexpr QStringView dropTarget = u"拖放对象1";

} // namespace ui::names
