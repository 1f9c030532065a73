#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QMenu;
class QPoint;
class QWidget;

namespace ui {

// One command the desktop's conventions reach beside the window's own controls: an
// entry of the context menu, window-wide shortcuts, or both.
struct MenuAction {
    QString text;                  // empty: shortcuts only, no menu entry
    QList<QKeySequence> shortcuts; // window-wide; an edit box keeps its own keys
    std::function<void()> run;
    std::function<bool()> enabled; // empty: always enabled
    std::function<bool()> checked; // set: a check mark that shows its result
    bool separatorBefore = false;
    std::vector<MenuAction> children; // non-empty: a submenu of these entries
};

// The context menu of the picture area (and of what lies over it) and the shortcuts of
// the main window. The menu is built the first time it is asked for, so that start-up
// pays only for the shortcuts.
class ActionMenu : public QObject {
public:
    ActionMenu(QWidget &main, std::vector<MenuAction> actions);

    // A right-click (or the menu key) on target opens the menu.
    void attachTo(QWidget &target);
    // Opens the menu at a global position; returns once it is shown.
    void popup(const QPoint &globalPos);
    // The menu once it has been built; null before.
    QMenu *menu() const { return m_menu; }

private:
    void build();

    QWidget &m_main;
    std::vector<MenuAction> m_actions;
    QMenu *m_menu = nullptr; // owned by the main window
};

} // namespace ui
