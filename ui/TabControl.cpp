#include "ui/TabControl.h"

#include <QKeySequence>
#include <QShortcut>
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

void TabControl::addPageShortcuts(QWidget &window)
{
    const struct {
        QKeySequence keys;
        int step;
    } shortcuts[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto &s : shortcuts) {
        auto *shortcut = new QShortcut(s.keys, &window);
        connect(shortcut, &QShortcut::activated, this, [this, step = s.step] { stepPage(step); });
    }
}

} // namespace ui
