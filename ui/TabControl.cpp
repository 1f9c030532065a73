// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/TabControl.h"

#include <QTabBar>

namespace ui {

TabControl::TabControl(QWidget *parent) : Control<QTabWidget>(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // The frame takes no focus, but the tabs do: the arrow keys then turn the pages.
    tabBar()->setFocusPolicy(Qt::TabFocus);
    connect(this, &QTabWidget::currentChanged, this, [this] { raiseEvent(Event::PageChange); });
}

void TabControl::stepPage(int step)
{
    const int pages = count();
    if (pages < 2)
        return;
    setCurrentIndex(((currentIndex() + step) % pages + pages) % pages);
}

} // namespace ui
