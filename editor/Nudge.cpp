// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/Nudge.h"

#include "ui/Controls.h"
#include "ui/Geometry.h"
#include "ui/Label.h"
#include "ui/TabControl.h"
#include "ui/TransparentLabel.h"

#include <algorithm>
#include <cstdint>

namespace editor {
namespace {

// Taken wide, as a drag does, so that a step from the limit cannot overflow.
int movedBy(int position, int step)
{
    const std::int64_t moved = std::int64_t{position} + step;
    return int(std::clamp<std::int64_t>(moved, -ui::kCoordinateLimit, ui::kCoordinateLimit));
}

template <class Overlay>
void nudge(Overlay &overlay, int dx, int dy)
{
    if (dx != 0)
        overlay.setLeft(movedBy(overlay.left(), dx));
    if (dy != 0)
        overlay.setTop(movedBy(overlay.top(), dy));
}

} // namespace

void nudgeOverlay(Context &ctx, int dx, int dy)
{
    const ui::Controls &c = ctx.ui();
    if (c.tabs.currentTab() == 1)
        nudge(c.mask, dx, dy);
    else
        nudge(c.caption, dx, dy);
}

} // namespace editor
