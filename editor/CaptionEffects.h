// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "editor/Context.h"
#include "ui/Colour.h"
#include "ui/TransparentLabel.h"

#include <functional>
#include <optional>

namespace editor {

// Asks the user for a colour, starting from the given one; nothing when cancelled.
using ColourChooser = std::function<std::optional<ui::ColourValue>(ui::ColourValue initial)>;

// The context-menu commands of the caption's effects; each writes the caption's effects.
void toggleOutline(Context &ctx);
void chooseOutlineColour(Context &ctx, const ColourChooser &choose);
void setOutlineWidth(Context &ctx, ui::OutlineWidth width);
void toggleShadow(Context &ctx);

} // namespace editor
