// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace ui {

// The keys of a standard command on this desktop, then the others given; the others alone
// where the desktop binds none.
QList<QKeySequence> standardKeys(QKeySequence::StandardKey key, const QList<QKeySequence> &others = {});

// Every command beside the window's own controls, each one QAction owned here. Each action
// is added to the main window, so that its shortcuts act anywhere in it (an edit box keeps
// the keys it uses for its text), and one with a text is listed in the context menu. The
// menu is built the first time it is asked for, so that start-up pays only for the actions.
class Actions : public QObject {
public:
    explicit Actions(QWidget &main);

    // A command after those added before, inside the submenu being filled if there is one;
    // with no text it has shortcuts only.
    QAction &add(const QString &text, const QList<QKeySequence> &keys, std::function<void()> run);
    // A line in the menu before the next entry.
    void addSeparator();
    // The entries that fill adds go into a submenu of this text.
    void addSubmenu(const QString &text, const std::function<void()> &fill);

    // The command with this text; null when there is none.
    QAction *find(const QString &text) const;

    // A right-click (or the menu key) on target opens the menu.
    void attachTo(QWidget &target);
    // Opens the menu at a global position; returns once it is shown.
    void popup(const QPoint &globalPos);
    // The menu once it has been built; null before.
    QMenu *menu() const { return m_menu; }

private:
    // An action, a submenu of entries, or (neither) a separator.
    struct Entry {
        QAction *action = nullptr;
        QString submenu;
        std::vector<Entry> entries;
    };
    static void addEntries(QMenu &menu, const std::vector<Entry> &entries);

    QWidget &m_main;
    std::vector<Entry> m_entries;
    std::vector<Entry> *m_filling = &m_entries;
    QMenu *m_menu = nullptr; // owned by the main window
};

} // namespace ui
