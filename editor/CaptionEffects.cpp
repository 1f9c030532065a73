// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/CaptionEffects.h"

#include "ui/Controls.h"

namespace editor {
namespace {

// Reads the caption's current effects, lets the command change them, and writes them back, so
// fields it doesn't touch keep their values.
template <class Change>
void changeEffects(Context &ctx, Change change)
{
    ui::TransparentLabel &caption = ctx.ui().caption;
    ui::CaptionEffects effects = caption.effects();
    change(effects);
    caption.setEffects(effects);
}

} // namespace

void toggleOutline(Context &ctx)
{
    changeEffects(ctx, [](ui::CaptionEffects &e) { e.outline = !e.outline; });
}

void chooseOutlineColour(Context &ctx, const ColourChooser &choose)
{
    // With no chooser, or when the user cancels, nothing changes.
    if (!choose)
        return;
    const std::optional<ui::ColourValue> chosen = choose(ctx.ui().caption.outlineColour());
    if (!chosen)
        return;
    // Choosing a colour means wanting to see it: the outline comes on with it.
    changeEffects(ctx, [&](ui::CaptionEffects &e) {
        e.outlineColour = *chosen;
        e.outline = true;
    });
}

void setOutlineWidth(Context &ctx, ui::OutlineWidth width)
{
    changeEffects(ctx, [&](ui::CaptionEffects &e) {
        e.outlineWidth = width;
        // Picking a width, like picking a colour, turns the outline on.
        e.outline = true;
    });
}

void toggleShadow(Context &ctx)
{
    // Flips the shadow alone; the outline settings are left as they are.
    changeEffects(ctx, [](ui::CaptionEffects &e) { e.shadow = !e.shadow; });
}

} // namespace editor
