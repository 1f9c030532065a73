/*
 * Turns a tree of MenuAction descriptions into window-wide shortcuts and a lazily built context
 * menu. The constructor gives each key sequence of each top-level entry its own QShortcut on the
 * main window. attachTo sends a widget's context-menu request to popup, which builds the QMenu
 * once and shows it only when it has entries. addEntries walks the tree recursively, and each
 * action's enabled and checked state is re-read whenever the menu is about to show.
 */
#include "ui/ActionMenu.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>
#include <QWidget>

#include <utility>

namespace ui {
namespace {

void addEntries(QMenu &menu, const std::vector<MenuAction> &actions)
{
    for (const MenuAction &entry : actions) {
        // An entry without text is reached only by its shortcuts; the separator check comes after,
        // so it adds no separator either.
        if (entry.text.isEmpty())
            continue;
        if (entry.separatorBefore)
            menu.addSeparator();
        if (!entry.children.empty()) {
            // An entry with children becomes only a submenu title, so its own run and shortcuts
            // are not added to the menu.
            addEntries(*menu.addMenu(entry.text), entry.children);
            continue;
        }
        QAction *action = menu.addAction(entry.text);
        // The shortcut is shown beside the text; the window's QShortcut is what acts on it.
        if (!entry.shortcuts.isEmpty())
            action->setShortcuts(entry.shortcuts);
        // Limiting the action's keys to the menu widget keeps them from acting a second time
        // beside the window's QShortcut for the same sequence.
        action->setShortcutContext(Qt::WidgetShortcut);
        // Only entries with a checked callback get a check mark.
        action->setCheckable(bool(entry.checked));
        QObject::connect(action, &QAction::triggered, &menu, [run = entry.run] {
            if (run)
                run();
        });
        // Enabled and checked are read each time the menu opens.
        QObject::connect(&menu, &QMenu::aboutToShow, action,
                         [action, enabled = entry.enabled, checked = entry.checked] {
                             // An empty enabled callback counts as enabled.
                             action->setEnabled(!enabled || enabled());
                             if (checked)
                                 action->setChecked(checked());
                         });
    }
}

} // namespace

ActionMenu::ActionMenu(QWidget &main, std::vector<MenuAction> actions)
    : QObject(&main), m_main(main), m_actions(std::move(actions))
{
    for (const MenuAction &entry : m_actions) {
        for (const QKeySequence &keys : entry.shortcuts) {
            auto *shortcut = new QShortcut(keys, &m_main);
            shortcut->setContext(Qt::WindowShortcut);
            // enabled is asked at each key press, so a disabled command's keys do nothing while
            // the main window stays active.
            connect(shortcut, &QShortcut::activated, this, [run = entry.run, enabled = entry.enabled] {
                if (run && (!enabled || enabled()))
                    run();
            });
        }
    }
}

void ActionMenu::attachTo(QWidget &target)
{
    target.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&target, &QWidget::customContextMenuRequested, this,
            [this, &target](const QPoint &pos) { popup(target.mapToGlobal(pos)); });
}

void ActionMenu::popup(const QPoint &globalPos)
{
    build();
    // If every entry is shortcut-only, the built menu is empty and nothing opens.
    if (!m_menu->isEmpty())
        m_menu->popup(globalPos);
}

void ActionMenu::build()
{
    if (m_menu)
        return;
    m_menu = new QMenu(&m_main);
    addEntries(*m_menu, m_actions);
}

} // namespace ui
