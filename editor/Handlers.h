// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "editor/Context.h"
#include "ui/Events.h"

namespace editor {

// Template catalogue and selection.
void templateSelected(Context &ctx);

// Picture sizing and zoom.
inline constexpr double kZoomInFactor = 1.1;
// 1.1 × 0.9 = 0.99, so zooming in and then out scales the side by 0.99, not 1.
inline constexpr double kZoomOutFactor = 0.9;
int zoomedSide(int side, double factor);
void refreshSizeLabels(Context &ctx);
void zoomIn(Context &ctx);
void zoomOut(Context &ctx);

// Caption styling.
void captionTextChanged(Context &ctx);
void fontButtonClicked(Context &ctx);
void boldClicked(Context &ctx);
void fontSizeMoved(Context &ctx);
void captionColourChanged(Context &ctx);
void captionWidthMoved(Context &ctx);
void captionHeightMoved(Context &ctx);
void captionWidthTextChanged(Context &ctx);
void captionHeightTextChanged(Context &ctx);

// Overlay dragging.
void captionPressed(Context &ctx, const ui::PointerArgs &args);
// A press stores the pointer position as the grab offset and captures the pointer. pointerMoved
// then moves whichever overlay is being dragged, and buttonReleased ends both drags; it also runs
// when a move arrives with the left button already up.
void maskPressed(Context &ctx, const ui::PointerArgs &args);
void pointerMoved(Context &ctx, const ui::PointerArgs &args);
void buttonReleased(Context &ctx, const ui::PointerArgs &args);

// Mask controls.
void showMaskClicked(Context &ctx);
// The mask handlers copy the control's value straight onto the mask: shown 1 or 0, slider
// positions as width and height, and the picker's colour.
void hideMaskClicked(Context &ctx);
void maskWidthMoved(Context &ctx);
void maskHeightMoved(Context &ctx);
void maskColourChanged(Context &ctx);

// Tab switching.
void pageChanged(Context &ctx);

} // namespace editor
