// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "editor/Context.h"
#include "editor/History.h"
#include "exchange/Context.h"
#include "ui/Events.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <functional>
#include <memory>

class QAction;

namespace ui {
class Actions;
class Window;
struct Controls;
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
    // The files named on the command line, loaded as a drop of them would be; the picture
    // is where the user starts, not a step to undo, unless the user did something first.
    void openFiles(const QStringList &paths);
    // Waits for the saves still under way, however the window went; done before the
    // editor ends.
    void finishWrites();

    ui::Window &window() const { return *m_window; }
    // Every command beside the window's controls: the context menu and the shortcuts.
    ui::Actions &actions() const { return *m_actions; }
    const ui::Controls &controls() const { return *m_controls; }
    editor::Context &context() { return m_context; }
    exchange::Context &exchangeContext() { return m_exchange; }
    // Undo and redo of the user's actions, recorded around every handler and command.
    editor::History &history() { return m_history; }
    exchange::SaveAsSession &saveAs() { return *m_saveAs; }
    exchange::DragOut &dragOut() const { return *m_dragOut; }

private:
    ui::Bindings bindings();
    ui::Bindings recorded(ui::Bindings bindings);
    // The commands, one line each, in the order the menu lists them (Commands.cpp).
    void addCommands();
    // A command that is one step to undo when it changes what is shown; a run of commands
    // with the same merge key is one step.
    QAction &command(const QString &text, const QList<QKeySequence> &keys, std::function<void()> run,
                     const QString &mergeKey = {});
    // A command's check mark (or, with enabled, whether it can run) follows what is shown:
    // read again after every action, undo and redo.
    void follow(QAction &action, std::function<bool()> checked, std::function<bool()> enabled = {});

    editor::Context m_context;
    exchange::Context m_exchange;
    QThreadPool m_writes; // saves, one at a time in the order of the clicks
    editor::History m_history{m_context};
    std::unique_ptr<ui::Window> m_window;
    std::unique_ptr<ui::Controls> m_controls;
    ui::Actions *m_actions = nullptr; // owned by the main window
    std::unique_ptr<exchange::SaveAsSession> m_saveAs;
    exchange::DragOut *m_dragOut = nullptr; // owned by the main window
    // Last, so that a paste still being read goes before what its result would touch.
    std::unique_ptr<exchange::ClipboardPaste> m_paste;
};

// The window-created handler: puts the start values in place before the window shows.
void windowCreated(editor::Context &ctx);

} // namespace app
