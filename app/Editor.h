#pragma once

#include "editor/Context.h"
#include "editor/History.h"
#include "exchange/Context.h"
#include "ui/Events.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace ui {
class ActionMenu;
class Window;
struct Controls;
struct MenuAction;
} // namespace ui

namespace exchange {
class ClipboardPaste;
class DragOut;
struct SaveAsSession;
} // namespace exchange

namespace app {

// The composition root: loads the main window with every event bound to its handler.
class Editor {
public:
    Editor(ui::FontSettings &captionFont, editor::DragState &drag);
    ~Editor();

    // Builds the window hidden; false (with the reason) when it cannot be loaded.
    bool load(QString *error = nullptr);
    // Raises created and shows the window.
    void open();
    // The files named on the command line, loaded as a drop of them would be.
    void openFiles(const QStringList &paths);

    ui::Window &window() const { return *m_window; }
    // The picture area's context menu and the window's shortcuts.
    ui::ActionMenu &actionMenu() const { return *m_actionMenu; }
    const ui::Controls &controls() const { return *m_controls; }
    editor::Context &context() { return m_context; }
    exchange::Context &exchangeContext() { return m_exchange; }
    // Undo and redo of the user's actions, recorded around every handler and command.
    editor::History &history() { return m_history; }
    exchange::SaveAsSession &saveAs() { return *m_saveAs; }
    exchange::DragOut &dragOut() const { return *m_dragOut; }

private:
    ui::Bindings bindings();
    std::vector<ui::MenuAction> menuActions();
    std::vector<ui::MenuAction> nudgeActions();
    ui::Bindings recorded(ui::Bindings bindings);
    std::vector<ui::MenuAction> recorded(std::vector<ui::MenuAction> actions);

    editor::Context m_context;
    exchange::Context m_exchange;
    editor::History m_history{m_context};
    std::unique_ptr<ui::Window> m_window;
    std::unique_ptr<ui::Controls> m_controls;
    ui::ActionMenu *m_actionMenu = nullptr; // owned by the main window
    std::unique_ptr<exchange::SaveAsSession> m_saveAs;
    exchange::DragOut *m_dragOut = nullptr; // owned by the main window
    // Last, so that a paste still being read goes before what its result would touch.
    std::unique_ptr<exchange::ClipboardPaste> m_paste;
};

// The window-created handler: puts the start values in place before the window shows.
void windowCreated(editor::Context &ctx);

} // namespace app
