// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace ui {

// What the window layer needs of the desktop before any window is built:
// a fixed style, a CJK-capable default GUI font, the font substitutions, Qt's own
// dialogs and menus in Chinese, and the image readers' set-up.
void preparePlatform();

} // namespace ui
