// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Actions.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <utility>

namespace ui {

// Platform bindings come first, then each extra key not already present, in order; for example,
// bindings [A] with others [A, B] give [A, B].
QList<QKeySequence> standardKeys(QKeySequence::StandardKey key, const QList<QKeySequence> &others)
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    for (const QKeySequence &other : others) {
        if (!keys.contains(other))
            keys.append(other);
    }
    return keys;
}

Actions::Actions(QWidget &main) : QObject(&main), m_main(main)
{
}

QAction &Actions::add(const QString &text, const QList<QKeySequence> &keys, std::function<void()> run)
{
    // The action is a child of this object, which is where find looks for it.
    auto *action = new QAction(text, this);
    action->setShortcuts(keys);
    connect(action, &QAction::triggered, this, [run = std::move(run)] {
        if (run)
            run();
    });
    // A shortcut acts while the main window is active, wherever its focus is.
    m_main.addAction(action);
    // Text-less actions keep their shortcuts but get no menu entry.
    if (!text.isEmpty())
        m_filling->push_back({action, {}, {}});
    return *action;
}

void Actions::addSeparator()
{
    // An Entry with no action and no submenu text is drawn as a separator by addEntries.
    m_filling->push_back({});
}

void Actions::addSubmenu(const QString &text, const std::function<void()> &fill)
{
    m_filling->push_back({nullptr, text, {}});
    // While fill runs, add, addSeparator and addSubmenu append to the new submenu's list;
    // restoring outer afterwards lets submenus nest to any depth.
    std::vector<Entry> *outer = std::exchange(m_filling, &m_filling->back().entries);
    fill();
    m_filling = outer;
}

QAction *Actions::find(const QString &text) const
{
    // Only direct children are searched, and the first action whose text matches exactly is
    // returned.
    for (QAction *action : findChildren<QAction *>(Qt::FindDirectChildrenOnly)) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

void Actions::attachTo(QWidget &target)
{
    target.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&target, &QWidget::customContextMenuRequested, this,
            [this, &target](const QPoint &pos) { popup(target.mapToGlobal(pos)); });
}

void Actions::popup(const QPoint &globalPos)
{
    // The menu is built on the first popup, so entries added after that never reach it.
    if (!m_menu) {
        m_menu = new QMenu(&m_main);
        addEntries(*m_menu, m_entries);
    }
    if (!m_menu->isEmpty())
        m_menu->popup(globalPos);
}

void Actions::addEntries(QMenu &menu, const std::vector<Entry> &entries)
{
    // An entry is an action if it has one, otherwise a submenu if it has a title, and otherwise a
    // separator.
    for (const Entry &entry : entries) {
        if (entry.action)
            menu.addAction(entry.action);
        else if (!entry.submenu.isEmpty())
            addEntries(*menu.addMenu(entry.submenu), entry.entries);
        else
            menu.addSeparator();
    }
}

} // namespace ui
