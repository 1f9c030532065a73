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
#include "ui/Controls.h"
#include "ui/DropTarget.h"
#include "ui/EditBox.h"
#include "ui/Label.h"
#include "ui/PictureBox.h"
#include "ui/Slider.h"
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

Editor::Editor(ui::FontSettings &captionFont, editor::DragState &drag)
    : m_saveAs(std::make_unique<exchange::SaveAsSession>())
{
    m_context.captionFont = &captionFont;
    m_context.drag = &drag;
    m_exchange.refreshSizeLabels = [this] { editor::refreshSizeLabels(m_context); };
    m_paste = std::make_unique<exchange::ClipboardPaste>();
    m_exchange.readClipboard = [this](const QStringList &formats, const exchange::ClipboardDone &done) {
        m_paste->read(formats, done);
    };
    // Inside the command that started it, this is part of the command's own step.
    m_exchange.applyLater = [this](const std::function<void()> &apply) {
        m_history.record(QStringLiteral("later"), editor::History::Kind::Single, apply);
    };
    m_writes.setMaxThreadCount(1);
    m_exchange.writes = &m_writes;
}

Editor::~Editor()
{
    if (m_window)
        m_window->beginEnding();
    finishWrites();
}

void Editor::finishWrites()
{
    // A save goes from step to step through the event loop (its picture is drawn on this
    // thread between the work before and after), so the loop runs until every save is done.
    while (ui::BackgroundJob::pendingBeforeExit() > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    m_writes.waitForDone();
}

bool Editor::load(QString *error)
{
    m_window = ui::Window::load(ui::mainWindowDefinition(), recorded(bindings()), error);
    if (!m_window)
        return false;
    std::optional<ui::Controls> controls = ui::Controls::resolve(*m_window, error);
    if (!controls) {
        m_window.reset();
        return false;
    }
    m_controls = std::make_unique<ui::Controls>(*controls);
    m_context.window = m_window.get();
    m_context.controls = m_controls.get();
    m_exchange.controls = m_controls.get();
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

void Editor::open()
{
    m_window->open();
    m_history.settle();
}

void Editor::openFiles(const QStringList &paths)
{
    exchange::loadFiles(m_exchange, paths, [this](const std::function<void()> &show) {
        if (m_history.canUndo())
            return m_exchange.applyLater(show);
        m_history.runUnrecorded(show);
    });
}

void windowCreated(editor::Context &ctx)
{
    const ui::Controls &c = ctx.ui();
    c.dropTarget.registerOn(&c.pictureArea);
    c.captionWidthBox.setText(QString::number(192));
    c.captionHeightBox.setText(QString::number(40));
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
    for (ui::Binding &binding : bindings) {
        const QString key = binding.control + QLatin1Char(' ') + QString::number(int(binding.event));
        const bool merges = binding.event == Event::TextChange || binding.event == Event::PositionChange
                            || binding.event == Event::MouseMoved;
        const auto kind = merges ? editor::History::Kind::Mergeable : editor::History::Kind::Single;
        editor::History &history = m_history;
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
    editor::Context &ctx = m_context;
    auto plain = [&ctx](void (*handler)(editor::Context &)) { return ui::Handler([&ctx, handler] { handler(ctx); }); };
    auto pointer = [&ctx](void (*handler)(editor::Context &, const ui::PointerArgs &)) {
        return ui::PointerHandler([&ctx, handler](const ui::PointerArgs &args) { handler(ctx, args); });
    };
    exchange::Context &out = m_exchange;
    auto exchanged = [&out](void (*handler)(exchange::Context &)) {
        return ui::Handler([&out, handler] { handler(out); });
    };
    return {
        {QString(), Event::Created, plain(windowCreated)},
        {QString(), Event::MouseMoved, pointer(editor::pointerMoved)},
        {QString(), Event::LeftButtonReleased, pointer(editor::buttonReleased)},
        {QStringLiteral("透明标签1"), Event::LeftButtonPressed, pointer(editor::captionPressed)},
        {QStringLiteral("标签6"), Event::LeftButtonPressed, pointer(editor::maskPressed)},
        {QStringLiteral("按钮2"), Event::Click, plain(editor::fontButtonClicked)},
        {QStringLiteral("按钮4"), Event::Click, plain(editor::zoomIn)},
        {QStringLiteral("按钮5"), Event::Click, plain(editor::zoomOut)},
        {QStringLiteral("选择框1"), Event::Click, plain(editor::boldClicked)},
        {QStringLiteral("单选框1"), Event::Click, plain(editor::showMaskClicked)},
        {QStringLiteral("单选框2"), Event::Click, plain(editor::hideMaskClicked)},
        {QStringLiteral("滑块条1"), Event::PositionChange, plain(editor::captionWidthMoved)},
        {QStringLiteral("滑块条2"), Event::PositionChange, plain(editor::captionHeightMoved)},
        {QStringLiteral("滑块条3"), Event::PositionChange, plain(editor::fontSizeMoved)},
        {QStringLiteral("滑块条4"), Event::PositionChange, plain(editor::maskWidthMoved)},
        {QStringLiteral("滑块条5"), Event::PositionChange, plain(editor::maskHeightMoved)},
        {QStringLiteral("颜色选择器1"), Event::ColourChange, plain(editor::captionColourChanged)},
        {QStringLiteral("颜色选择器2"), Event::ColourChange, plain(editor::maskColourChanged)},
        {QStringLiteral("编辑框1"), Event::TextChange, plain(editor::captionTextChanged)},
        {QStringLiteral("编辑框2"), Event::TextChange, plain(editor::captionWidthTextChanged)},
        {QStringLiteral("编辑框3"), Event::TextChange, plain(editor::captionHeightTextChanged)},
        // A template chosen while a dropped picture decodes is what the user wants now.
        {QStringLiteral("列表框1"), Event::ItemSelected, ui::Handler([&ctx, &out] {
             exchange::cancelLoading(out);
             editor::templateSelected(ctx);
         })},
        {QStringLiteral("选择夹1"), Event::PageChange, plain(editor::pageChanged)},
        {QStringLiteral("按钮1"), Event::Click, exchanged(exchange::copyClicked)},
        {QStringLiteral("按钮3"), Event::Click, exchanged(exchange::saveClicked)},
        {QStringLiteral("拖放对象1"), Event::GotFile,
         ui::TextHandler([&out](const QString &text) { exchange::fileDropped(out, text); })},
    };
}

} // namespace app
