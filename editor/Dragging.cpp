// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/Handlers.h"

#include "ui/Controls.h"
#include "ui/Geometry.h"
#include "ui/Label.h"
#include "ui/PictureBox.h"
#include "ui/TransparentLabel.h"
#include "ui/Window.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cstdint>

namespace editor {
namespace {

// Taken wide: a pointer position and a grab offset from far apart must not overflow.
int offsetBy(int position, int grab)
{
    const std::int64_t difference = std::int64_t{position} - grab;
    return int(std::clamp<std::int64_t>(difference, -ui::kCoordinateLimit, ui::kCoordinateLimit));
}

QPoint clampedTo(const QRect &within, QPoint point)
{
    return {std::clamp(point.x(), within.left(), std::max(within.left(), within.right())),
            std::clamp(point.y(), within.top(), std::max(within.top(), within.bottom()))};
}

// The pointer as a drag uses it stays in the main window's client area, so the grabbed point
// of the caption never leaves the window and the caption can always be grabbed again.
void moveCaption(Context &ctx, QPoint pointer)
{
    const ui::Controls &c = ctx.ui();
    pointer = clampedTo(c.window.rect(), pointer);
    ui::TransparentLabel &caption = c.caption;
    caption.setLeft(offsetBy(pointer.x(), ctx.drag->captionGrabX));
    caption.setTop(offsetBy(pointer.y(), ctx.drag->captionGrabY));
}

// The mask lies inside the picture area, so its place is measured there: the pointer is
// mapped into the area first, which keeps the grabbed point under the pointer. The area
// clips the mask, so the grabbed point stays where the area shows within the window.
void moveMask(Context &ctx, QPoint pointer)
{
    const ui::Controls &c = ctx.ui();
    const QRect shown =
        QRect(c.pictureArea.mapTo(&c.window, QPoint(0, 0)), c.pictureArea.size()).intersected(c.window.rect());
    const QPoint inArea =
        c.pictureArea.mapFrom(&c.window, clampedTo(shown.isEmpty() ? c.window.rect() : shown, pointer));
    ui::Label &mask = c.mask;
    mask.setLeft(offsetBy(inArea.x(), ctx.drag->maskGrabX));
    mask.setTop(offsetBy(inArea.y(), ctx.drag->maskGrabY));
}

} // namespace

void captionPressed(Context &ctx, const ui::PointerArgs &args)
{
    ctx.drag->captionGrabX = args.x;
    ctx.drag->captionGrabY = args.y;
    ctx.window->capturePointer();
    ctx.drag->captionDragging = 1;
}

void maskPressed(Context &ctx, const ui::PointerArgs &args)
{
    ctx.drag->maskGrabX = args.x;
    ctx.drag->maskGrabY = args.y;
    ctx.window->capturePointer();
    ctx.drag->maskDragging = 1;
}

void pointerMoved(Context &ctx, const ui::PointerArgs &args)
{
    const DragState &drag = *ctx.drag;
    if (drag.captionDragging == 0 && drag.maskDragging == 0)
        return;
    // The button went up where no release reached us (the capture was taken away).
    if (!args.leftButtonHeld) {
        buttonReleased(ctx, args);
        return;
    }
    const QPoint pointer(args.x, args.y);
    if (drag.captionDragging != 0)
        moveCaption(ctx, pointer);
    if (drag.maskDragging != 0)
        moveMask(ctx, pointer);
}

void buttonReleased(Context &ctx, const ui::PointerArgs &)
{
    ctx.window->releasePointer();
    ctx.drag->captionDragging = 0;
    ctx.drag->maskDragging = 0;
}

} // namespace editor
