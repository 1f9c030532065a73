// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/EditorState.h"

namespace app {
namespace {

// Empty until start-up stores a font, and emptied again by exitCleanup.
std::unique_ptr<ui::FontSettings> g_captionFont;
editor::DragState g_dragState;

} // namespace

std::unique_ptr<ui::FontSettings> newCaptionFont()
{
    auto font = std::make_unique<ui::FontSettings>();
    font->size = 9;
    font->name = QStringLiteral("宋体");
    return font;
}

std::unique_ptr<ui::FontSettings> &captionFont()
{
    return g_captionFont;
}

editor::DragState &dragState()
{
    return g_dragState;
}

void exitCleanup()
{
    // Resetting an empty pointer does nothing, so the explicit call and the Qt post routine may
    // both run.
    g_captionFont.reset();
}

} // namespace app
