// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>

namespace ui {

// Maps the faces the window definition names onto installed CJK faces, and gives every
// installed face without Chinese glyphs the Simplified Chinese faces as its first
// fallback, so Chinese text takes the mainland glyph forms whatever the locale.
void installFontSubstitutions();

// The system's default GUI font: a CJK-capable sans face at 9 points.
QFont defaultGuiFont();

} // namespace ui
