// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace ui {

class Button;
class CheckBox;
class ColourPicker;
class DropTarget;
class EditBox;
class FontDialog;
class GroupBox;
class Label;
class ListBox;
class PictureBox;
class RadioButton;
class Slider;
class TabControl;
class TransparentLabel;
class Window;

// The main window's controls by their role, each found once, right after loading, by the
// object name of the same role in ControlNames.h; handlers reach them only through this.
struct Controls {
    QWidget &window;

    PictureBox &pictureArea;
    TransparentLabel &caption;
    Label &mask;
    GroupBox &picturePanel;
    Label &widthLabel;
    Label &heightLabel;
    Button &zoomInButton;
    Button &zoomOutButton;
    Button &copyButton;
    Button &saveButton;
    TabControl &tabs;

    // The caption's page.
    GroupBox &textGroup;
    GroupBox &propertiesGroup;
    EditBox &captionText;
    EditBox &captionWidthBox;
    EditBox &captionHeightBox;
    Slider &captionWidthSlider;
    Slider &captionHeightSlider;
    Slider &fontSizeSlider;
    Label &captionWidthLegend;
    Label &captionHeightLegend;
    Label &fontSizeLegend;
    ListBox &templateList;
    Button &fontButton;
    ColourPicker &captionColour;
    CheckBox &boldBox;

    // The mask's page.
    GroupBox &maskGroup;
    RadioButton &showMask;
    RadioButton &hideMask;
    Slider &maskWidthSlider;
    Slider &maskHeightSlider;
    Label &maskWidthLegend;
    Label &maskHeightLegend;
    ColourPicker &maskColour;

    FontDialog &fontDialog;
    DropTarget &dropTarget;

    // Nothing when a control is missing or of another kind, with its name in error.
    static std::optional<Controls> resolve(const Window &window, QString *error = nullptr);
};

} // namespace ui
