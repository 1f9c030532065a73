#include "app/Editor.h"

#include "editor/CaptionEffects.h"
#include "editor/Handlers.h"
#include "editor/Nudge.h"
#include "exchange/ClipboardPaste.h"
#include "exchange/DragOut.h"
#include "exchange/Handlers.h"
#include "exchange/PictureIn.h"
#include "exchange/SaveAs.h"
#include "exchange/SavedFolder.h"
#include "ui/ActionMenu.h"
#include "ui/Buttons.h"
#include "ui/Choosers.h"
#include "ui/Controls.h"
#include "ui/DropTarget.h"
#include "ui/EditBox.h"
#include "ui/Label.h"
#include "ui/PictureBox.h"
#include "ui/Slider.h"
#include "ui/TransparentLabel.h"
#include "ui/Window.h"

#include <QKeySequence>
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
}

Editor::~Editor()
{
    if (m_window)
        m_window->beginEnding();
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
    std::vector<ui::MenuAction> actions = recorded(menuActions());
    for (ui::MenuAction &nudge : nudgeActions())
        actions.push_back(std::move(nudge));
    m_actionMenu = new ui::ActionMenu(m_window->mainWidget(), std::move(actions));
    // What lies over the picture area offers the same menu as the area itself.
    for (QWidget *target : {static_cast<QWidget *>(&m_controls->pictureArea),
                            static_cast<QWidget *>(&m_controls->caption), static_cast<QWidget *>(&m_controls->mask)})
        m_actionMenu->attachTo(*target);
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
    if (!paths.isEmpty())
        exchange::fileDropped(m_exchange, ui::gotFileText(paths));
    m_history.settle();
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

// The commands beside the window's own controls, in the order the menu lists them.
std::vector<ui::MenuAction> Editor::menuActions()
{
    std::vector<ui::MenuAction> actions;
    actions.push_back({.text = QStringLiteral("粘贴图片"),
                       .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_V)},
                       .run = [this] { exchange::pastePicture(m_exchange); }});
    actions.push_back({.text = QStringLiteral("打开图片…"),
                       .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_O)},
                       .run = [this] { exchange::openPicture(m_exchange); }});
    actions.push_back({.text = QStringLiteral("另存为…"),
                       .shortcuts = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
                       .run = [this] { exchange::saveAsRequested(m_exchange, *m_saveAs); },
                       .separatorBefore = true});
    actions.push_back({.text = QStringLiteral("打开所在文件夹"),
                       .run = [this] { exchange::openSavedFolder(m_exchange); },
                       .enabled = [this] { return !m_exchange.savedPath.isEmpty(); }});
    actions.push_back({.text = QStringLiteral("撤销"),
                       .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_Z)},
                       .run = [this] { m_history.undo(); },
                       .enabled = [this] { return m_history.canUndo(); },
                       .separatorBefore = true});
    actions.push_back(
        {.text = QStringLiteral("重做"),
         .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
         .run = [this] { m_history.redo(); },
         .enabled = [this] { return m_history.canRedo(); }});

    editor::Context &ctx = m_context;
    const ui::TransparentLabel &caption = m_controls->caption;
    ui::MenuAction outline{QStringLiteral("文字描边"), {}, [&ctx] { editor::toggleOutline(ctx); }};
    outline.checked = [&caption] { return caption.effects().outline; };
    outline.separatorBefore = true;
    actions.push_back(std::move(outline));
    QWidget *main = &m_window->mainWidget();
    actions.push_back({QStringLiteral("描边颜色…"), {}, [&ctx, main] {
                           editor::chooseOutlineColour(ctx, [main](ui::ColourValue initial) {
                               return ui::askColour(main, initial, QStringLiteral("描边颜色"));
                           });
                       }});
    ui::MenuAction widths{QStringLiteral("描边粗细")};
    for (const auto &[text, width] : {std::pair{QStringLiteral("细"), ui::OutlineWidth::Thin},
                                      std::pair{QStringLiteral("中"), ui::OutlineWidth::Medium},
                                      std::pair{QStringLiteral("粗"), ui::OutlineWidth::Thick}}) {
        ui::MenuAction entry{text, {}, [&ctx, width] { editor::setOutlineWidth(ctx, width); }};
        entry.checked = [&caption, width] { return caption.effects().outlineWidth == width; };
        widths.children.push_back(std::move(entry));
    }
    actions.push_back(std::move(widths));
    ui::MenuAction shadow{QStringLiteral("文字阴影"), {}, [&ctx] { editor::toggleShadow(ctx); }};
    shadow.checked = [&caption] { return caption.effects().shadow; };
    actions.push_back(std::move(shadow));
    return actions;
}

// Alt+arrows move the overlay of the shown page by a pixel, with Shift by ten; a run of
// presses is one step to undo.
std::vector<ui::MenuAction> Editor::nudgeActions()
{
    struct Direction {
        Qt::Key key;
        int dx, dy;
    };
    static constexpr Direction kDirections[] = {
        {Qt::Key_Left, -1, 0}, {Qt::Key_Right, 1, 0}, {Qt::Key_Up, 0, -1}, {Qt::Key_Down, 0, 1}};
    std::vector<ui::MenuAction> actions;
    for (const Direction &d : kDirections) {
        for (const bool large : {false, true}) {
            const int step = large ? editor::kNudgeLargeStep : editor::kNudgeStep;
            const QKeySequence keys(large ? (Qt::ALT | Qt::SHIFT | d.key) : (Qt::ALT | d.key));
            ui::MenuAction nudge{.shortcuts = {keys}};
            nudge.run = [this, dx = d.dx * step, dy = d.dy * step] {
                m_history.record(QStringLiteral("nudge"), editor::History::Kind::Mergeable,
                                 [this, dx, dy] { editor::nudgeOverlay(m_context, dx, dy); });
            };
            actions.push_back(std::move(nudge));
        }
    }
    return actions;
}

// Every command, whoever adds it, is one step to undo when it changes what is shown.
std::vector<ui::MenuAction> Editor::recorded(std::vector<ui::MenuAction> actions)
{
    for (ui::MenuAction &action : actions) {
        action.children = recorded(std::move(action.children));
        if (!action.run)
            continue;
        const QString key = QStringLiteral("menu ") + action.text
                            + (action.shortcuts.isEmpty() ? QString() : action.shortcuts.first().toString());
        action.run = [this, key, run = std::move(action.run)] {
            m_history.record(key, editor::History::Kind::Single, run);
        };
    }
    return actions;
}

// Every handler, whoever binds it, is recorded: typing, slider moves and drag moves merge
// into one step per run; the window-created handler sets the start and is not undone.
ui::Bindings Editor::recorded(ui::Bindings bindings)
{
    using ui::Event;
    for (ui::Binding &binding : bindings) {
        if (binding.event == Event::Created) {
            if (auto *handler = std::get_if<ui::Handler>(&binding.handler))
                *handler = [this, inner = std::move(*handler)] { m_history.runUnrecorded(inner); };
            continue;
        }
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
        {QStringLiteral("列表框1"), Event::ItemSelected, plain(editor::templateSelected)},
        {QStringLiteral("选择夹1"), Event::PageChange, plain(editor::pageChanged)},
        {QStringLiteral("按钮1"), Event::Click, exchanged(exchange::copyClicked)},
        {QStringLiteral("按钮3"), Event::Click, exchanged(exchange::saveClicked)},
        {QStringLiteral("拖放对象1"), Event::GotFile,
         ui::TextHandler([&out](const QString &text) { exchange::fileDropped(out, text); })},
    };
}

} // namespace app
