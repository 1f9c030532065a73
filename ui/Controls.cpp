// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Controls.h"

#include "ui/Buttons.h"
#include "ui/ColourPicker.h"
#include "ui/ControlNames.h"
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
#include "ui/Window.h"

#include <QStringView>

namespace ui {
namespace {

// Looks controls up by name and remembers the first that is missing.
class Finder {
public:
    // Holds a reference to the window, so a Finder must not outlive it.
    explicit Finder(const Window &window) : m_window(window) {}

    template <class T>
    T *get(QStringView name)
    {
        // A control with the right name but another class fails the cast and counts as missing,
        // the same as a name that is not there.
        auto *control = dynamic_cast<T *>(m_window.find(name));
        // Only the first failure is kept. Later lookups still run, so the error names the earliest
        // missing control in the order below.
        if (!control && m_missing.isEmpty())
            m_missing = name.toString();
        return control;
    }
    const QString &missing() const { return m_missing; }

private:
    const Window &m_window;
    QString m_missing;
};

} // namespace

std::optional<Controls> Controls::resolve(const Window &window, QString *error)
{
    // Every lookup runs before any check, and no pointer is dereferenced until all have been
    // found.
    Finder f(window);
    auto *pictureArea = f.get<PictureBox>(names::pictureArea);
    auto *caption = f.get<TransparentLabel>(names::caption);
    auto *mask = f.get<Label>(names::mask);
    auto *picturePanel = f.get<GroupBox>(names::picturePanel);
    auto *widthLabel = f.get<Label>(names::widthLabel);
    auto *heightLabel = f.get<Label>(names::heightLabel);
    auto *zoomIn = f.get<Button>(names::zoomInButton);
    auto *zoomOut = f.get<Button>(names::zoomOutButton);
    auto *copy = f.get<Button>(names::copyButton);
    auto *save = f.get<Button>(names::saveButton);
    auto *tabs = f.get<TabControl>(names::tabs);
    auto *textGroup = f.get<GroupBox>(names::textGroup);
    auto *propertiesGroup = f.get<GroupBox>(names::propertiesGroup);
    auto *captionText = f.get<EditBox>(names::captionText);
    auto *widthBox = f.get<EditBox>(names::captionWidthBox);
    auto *heightBox = f.get<EditBox>(names::captionHeightBox);
    auto *widthSlider = f.get<Slider>(names::captionWidthSlider);
    auto *heightSlider = f.get<Slider>(names::captionHeightSlider);
    auto *sizeSlider = f.get<Slider>(names::fontSizeSlider);
    auto *widthLegend = f.get<Label>(names::captionWidthLegend);
    auto *heightLegend = f.get<Label>(names::captionHeightLegend);
    auto *sizeLegend = f.get<Label>(names::fontSizeLegend);
    auto *templateList = f.get<ListBox>(names::templateList);
    auto *fontButton = f.get<Button>(names::fontButton);
    auto *captionColour = f.get<ColourPicker>(names::captionColour);
    auto *boldBox = f.get<CheckBox>(names::boldBox);
    auto *maskGroup = f.get<GroupBox>(names::maskGroup);
    auto *showMask = f.get<RadioButton>(names::showMask);
    auto *hideMask = f.get<RadioButton>(names::hideMask);
    auto *maskWidth = f.get<Slider>(names::maskWidthSlider);
    auto *maskHeight = f.get<Slider>(names::maskHeightSlider);
    auto *maskWidthLegend = f.get<Label>(names::maskWidthLegend);
    auto *maskHeightLegend = f.get<Label>(names::maskHeightLegend);
    auto *maskColour = f.get<ColourPicker>(names::maskColour);
    auto *fontDialog = f.get<FontDialog>(names::fontDialog);
    auto *dropTarget = f.get<DropTarget>(names::dropTarget);
    // error may be null, and nothing is then written. Any single missing or mistyped control makes
    // the whole result nullopt, with no partial set.
    if (!f.missing().isEmpty()) {
        if (error)
            *error = QStringLiteral("no control %1 of the expected kind").arg(f.missing());
        return std::nullopt;
    }
    // Every pointer is non-null at this point. The designated initializers must follow the order
    // in which Controls declares its members, or the code does not compile.
    return Controls{
        .window = window.mainWidget(),
        .pictureArea = *pictureArea,
        .caption = *caption,
        .mask = *mask,
        .picturePanel = *picturePanel,
        .widthLabel = *widthLabel,
        .heightLabel = *heightLabel,
        .zoomInButton = *zoomIn,
        .zoomOutButton = *zoomOut,
        .copyButton = *copy,
        .saveButton = *save,
        .tabs = *tabs,
        .textGroup = *textGroup,
        .propertiesGroup = *propertiesGroup,
        .captionText = *captionText,
        .captionWidthBox = *widthBox,
        .captionHeightBox = *heightBox,
        .captionWidthSlider = *widthSlider,
        .captionHeightSlider = *heightSlider,
        .fontSizeSlider = *sizeSlider,
        .captionWidthLegend = *widthLegend,
        .captionHeightLegend = *heightLegend,
        .fontSizeLegend = *sizeLegend,
        .templateList = *templateList,
        .fontButton = *fontButton,
        .captionColour = *captionColour,
        .boldBox = *boldBox,
        .maskGroup = *maskGroup,
        .showMask = *showMask,
        .hideMask = *hideMask,
        .maskWidthSlider = *maskWidth,
        .maskHeightSlider = *maskHeight,
        .maskWidthLegend = *maskWidthLegend,
        .maskHeightLegend = *maskHeightLegend,
        .maskColour = *maskColour,
        .fontDialog = *fontDialog,
        .dropTarget = *dropTarget,
    };
}

} // namespace ui
