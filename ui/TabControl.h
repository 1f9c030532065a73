// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/Control.h"

#include <QTabWidget>

namespace ui {

// Tabs and a frame; the pages own no controls.
class TabControl : public Control<QTabWidget> {
public:
    explicit TabControl(QWidget *parent);

    int currentTab() const { return currentIndex(); }
    // The next (1) or previous (-1) page, wrapping round; raises page-change as a click does.
    // The pages own no controls, so the page keys never reach the tab control on their own:
    // the window's actions call this.
    void stepPage(int step);
};

} // namespace ui
