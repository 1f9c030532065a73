// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Editor.h"

#include "editor/Handlers.h"
#include "exchange/ClipboardPaste.h"
#include "exchange/DragOut.h"
#include "exchange/Handlers.h"
#include "exchange/SaveAs.h"
#include "ui/Actions.h"
#include "ui/BackgroundJob.h"
#include "ui/Buttons.h"
#include "ui/ColourPicker.h"
#include "ui/ControlNames.h"
#include "ui/Controls.h"
#include "ui/DropTarget.h"
#include "ui/EditBox.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/PictureBox.h"
#include "ui/Slider.h"
#include "ui/TabControl.h"
#include "ui/TransparentLabel.h"
#include "ui/Window.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <utility>
#include <variant>

namespace app {

// The context keeps pointers to the caller's font and drag state, so both must outlive the editor.
// The exchange hooks capture this, so they must not outlive it either.
Editor::Editor(ui::FontSettings &captionFont, editor::DragState &drag)
    : m_saveAs(std::make_unique<exchange::SaveAsSession>())
{
    m_context.captionFont = &captionFont;
    m_context.drag = &drag;
    m_exchange.refreshSizeLabels = [this] { editor::refreshSizeLabels(m_context); };
    m_paste = std::make_unique<exchange::ClipboardPaste>();
    // Clipboard reads go through m_paste, which is declared last and so is destroyed first.
    m_exchange.readClipboard = [this](const QStringList &formats, const exchange::ClipboardDone &done) {
        m_paste->read(formats, done);
    };
    // Inside the command that started it, this is part of the command's own step.
    m_exchange.applyLater = [this](const std::function<void()> &apply) {
        // Every deferred change is recorded under the one key "later" as a single step.
        m_history.record(QStringLiteral("later"), editor::History::Kind::Single, apply);
    };
    // A limit of one thread makes queued saves run one after another in the order they were
    // started.
    m_writes.setMaxThreadCount(1);
    m_exchange.writes = &m_writes;
}

// beginEnding runs only when load() got as far as a window; finishWrites runs in every case.
Editor::~Editor()
{
    if (m_window)
        m_window->beginEnding();
    finishWrites();
}

// WaitForMoreEvents blocks until an event arrives, so the loop sleeps instead of spinning. Only
// after the event-loop stage ends does waitForDone wait for whatever remains in the pool.
void Editor::finishWrites()
{
    // A save goes from step to step through the event loop (its picture is drawn on this
    // thread between the work before and after), so the loop runs until every save is done.
    while (ui::BackgroundJob::pendingBeforeExit() > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    m_writes.waitForDone();
}

// The steps go in order: window, controls, recorded bindings, then the context pointers, commands
// and drag-out. bindings() reads m_controls, so the controls must be stored before it is called.
// On each failure the window is released, leaving m_window null for the destructor.
bool Editor::load(QString *error)
{
    m_window = ui::Window::load(ui::mainWindowDefinition(), error);
    if (!m_window)
        return false;
    std::optional<ui::Controls> controls = ui::Controls::resolve(*m_window, error);
    if (!controls) {
        m_window.reset();
        return false;
    }
    m_controls = std::make_unique<ui::Controls>(*controls);
    if (!m_window->bind(recorded(bindings()), error)) {
        m_window.reset();
        return false;
    }
    m_context.window = m_window.get();
    m_context.controls = m_controls.get();
    m_exchange.controls = m_controls.get();
    // Both are parented to the main widget, which deletes them; the editor keeps only raw
    // pointers.
    m_actions = new ui::Actions(m_window->mainWidget());
    addCommands();
    // What lies over the picture area offers the same menu as the area itself.
    for (QWidget *target : {static_cast<QWidget *>(&m_controls->pictureArea),
                            static_cast<QWidget *>(&m_controls->caption), static_cast<QWidget *>(&m_controls->mask)})
        m_actions->attachTo(*target);
    m_dragOut = new exchange::DragOut(*m_controls, &m_window->mainWidget());
    m_dragOut->watch();
    return true;
}

// settle runs after open, because the window-created handler sets the state the history takes as
// its start.
void Editor::open()
{
    m_window->open();
    m_history.settle();
}

// If the user has already made a step, the loaded picture is applied as a step of its own through
// applyLater. Otherwise it runs unrecorded and becomes part of the starting state, so undo cannot
// remove it.
void Editor::openFiles(const QStringList &paths)
{
    exchange::loadFiles(m_exchange, paths, [this](const std::function<void()> &show) {
        if (m_history.canUndo())
            return m_exchange.applyLater(show);
        m_history.runUnrecorded(show);
    });
}

// The mask sliders are set from the mask's present size, so that the two agree from the start.
void windowCreated(editor::Context &ctx)
{
    const ui::Controls &c = ctx.ui();
    c.dropTarget.registerOn(&c.pictureArea);
    // The texts the definition gives the size boxes, written again: the writes raise
    // text-change, whose handlers bring the sliders to them.
    const ui::WindowDefinition &definition = ui::mainWindowDefinition();
    c.captionWidthBox.setText(definition.control(ui::names::captionWidthBox)->text.toString());
    c.captionHeightBox.setText(definition.control(ui::names::captionHeightBox)->text.toString());
    c.pictureArea.setDisplayMode(1);
    c.boldBox.setCheckedFlag(1);
    c.maskWidthSlider.setPosition(c.mask.width());
    c.maskHeightSlider.setPosition(c.mask.height());
}

// Every handler, whoever binds it, is recorded: typing, slider moves and drag moves merge
// into one step per run. The window-created handler sets the start, which the history takes
// as its first state once the window is open: nothing before that is a step.
ui::Bindings Editor::recorded(ui::Bindings bindings)
{
    using ui::Event;
    // The key is the control's object name, a space, and the event's number; a binding with no
    // control gets an empty name, so its key starts with the space. Each control and event pair
    // therefore gets its own key, and only runs on that pair merge.
    for (ui::Binding &binding : bindings) {
        const QString key = (binding.control ? binding.control->objectName() : QString()) + QLatin1Char(' ')
                            + QString::number(int(binding.event));
        const bool merges = binding.event == Event::TextChange || binding.event == Event::PositionChange
                            || binding.event == Event::MouseMoved;
        const auto kind = merges ? editor::History::Kind::Mergeable : editor::History::Kind::Single;
        editor::History &history = m_history;
        // Each handler is replaced by a wrapper of the same kind that takes the same arguments and
        // runs the original inside history.record under the binding's key and kind.
        std::visit(
            [&](auto &handler) {
                handler = [&history, key, kind, inner = std::move(handler)](const auto &...args) {
                    history.record(key, kind, [&] { inner(args...); });
                };
            },
            binding.handler);
    }
    return bindings;
}

ui::Bindings Editor::bindings()
{
    using ui::Event;
    const ui::Controls &c = *m_controls;
    editor::Context &ctx = m_context;
    // The adapters turn plain functions into the ui handler types. They capture the contexts by
    // reference, and those are members of the editor, so they live as long as it does.
    auto plain = [&ctx](void (*handler)(editor::Context &)) { return ui::Handler([&ctx, handler] { handler(ctx); }); };
    auto pointer = [&ctx](void (*handler)(editor::Context &, const ui::PointerArgs &)) {
        return ui::PointerHandler([&ctx, handler](const ui::PointerArgs &args) { handler(ctx, args); });
    };
    exchange::Context &out = m_exchange;
    auto exchanged = [&out](void (*handler)(exchange::Context &)) {
        return ui::Handler([&out, handler] { handler(out); });
    };
    return {
        {nullptr, Event::Created, plain(windowCreated)},
        {nullptr, Event::MouseMoved, pointer(editor::pointerMoved)},
        {nullptr, Event::LeftButtonReleased, pointer(editor::buttonReleased)},
        {&c.caption, Event::LeftButtonPressed, pointer(editor::captionPressed)},
        {&c.mask, Event::LeftButtonPressed, pointer(editor::maskPressed)},
        {&c.fontButton, Event::Click, plain(editor::fontButtonClicked)},
        {&c.zoomInButton, Event::Click, plain(editor::zoomIn)},
        {&c.zoomOutButton, Event::Click, plain(editor::zoomOut)},
        {&c.boldBox, Event::Click, plain(editor::boldClicked)},
        {&c.showMask, Event::Click, plain(editor::showMaskClicked)},
        {&c.hideMask, Event::Click, plain(editor::hideMaskClicked)},
        {&c.captionWidthSlider, Event::PositionChange, plain(editor::captionWidthMoved)},
        {&c.captionHeightSlider, Event::PositionChange, plain(editor::captionHeightMoved)},
        {&c.fontSizeSlider, Event::PositionChange, plain(editor::fontSizeMoved)},
        {&c.maskWidthSlider, Event::PositionChange, plain(editor::maskWidthMoved)},
        {&c.maskHeightSlider, Event::PositionChange, plain(editor::maskHeightMoved)},
        {&c.captionColour, Event::ColourChange, plain(editor::captionColourChanged)},
        {&c.maskColour, Event::ColourChange, plain(editor::maskColourChanged)},
        {&c.captionText, Event::TextChange, plain(editor::captionTextChanged)},
        {&c.captionWidthBox, Event::TextChange, plain(editor::captionWidthTextChanged)},
        {&c.captionHeightBox, Event::TextChange, plain(editor::captionHeightTextChanged)},
        // A template chosen while a dropped picture decodes is what the user wants now.
        {&c.templateList, Event::ItemSelected, ui::Handler([&ctx, &out] {
             // Loading is cancelled before the template is applied, so a decode that finishes
             // later does not replace the chosen template.
             exchange::cancelLoading(out);
             editor::templateSelected(ctx);
         })},
        {&c.tabs, Event::PageChange, plain(editor::pageChanged)},
        {&c.copyButton, Event::Click, exchanged(exchange::copyClicked)},
        {&c.saveButton, Event::Click, exchanged(exchange::saveClicked)},
        {&c.dropTarget, Event::GotFile,
         ui::TextHandler([&out](const QString &text) { exchange::fileDropped(out, text); })},
    };
}

} // namespace app
