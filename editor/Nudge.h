// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "editor/Context.h"

namespace editor {

// Pixels an overlay moves per key press: plain and with Shift held.
inline constexpr int kNudgeStep = 1;
inline constexpr int kNudgeLargeStep = 10;

// Moves the overlay the shown page works on (the caption on the first page, the mask on
// the second) by (dx, dy), left then top, within the limits a drag keeps to.
void nudgeOverlay(Context &ctx, int dx, int dy);

} // namespace editor
