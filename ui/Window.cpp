// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Window.h"

#include "ui/Buttons.h"
#include "ui/ColourPicker.h"
#include "ui/DropTarget.h"
#include "ui/EditBox.h"
#include "ui/FontDialog.h"
#include "ui/GroupBox.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/PictureBox.h"
#include "ui/Slider.h"
#include "ui/TabControl.h"
#include "ui/TransparentLabel.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <span>

namespace ui {

// Examines every pointer message of the main window and its controls before
// the receiver processes it, and raises the pointer events of its target.
class PointerRouter : public QObject {
public:
    // The router is a child of the main widget, so it is deleted with it. Its references stay
    // valid while that widget lives.
    PointerRouter(Window &window, QWidget &main) : QObject(&main), m_window(window), m_main(main) {}

    void watch(QWidget *control) { control->installEventFilter(this); }

protected:
    // This filter always returns false, so every event still reaches its receiver: the router only
    // observes and raises handlers.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
            return false;
        // Filters are installed only on the main widget and on widgets passed to watch, so watched
        // is always a widget.
        auto *target = static_cast<QWidget *>(watched);
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint pos = mouse->position().toPoint();
        // An event a control ignored travels up to its container: it was not addressed there.
        if (!m_window.holdsCapture()) {
            // An event reaches a container when a control under the pointer ignored it. Walking up
            // from the widget under the pointer, any registered control found there means the
            // event was that control's, so nothing is raised for the container. While the window
            // holds the capture, this check is skipped and every event counts for the main window.
            QWidget *under = target->childAt(pos);
            for (QWidget *w = under; w && w != target; w = w->parentWidget()) {
                if (m_window.m_sources.contains(w))
                    return false;
            }
        }
        // The main window is source 0 and the control at definition index i is source i + 1. An
        // unregistered widget gets -1 and raises nothing.
        const int source = target == &m_main ? 0 : m_window.m_sources.value(target, -1);
        if (source < 0)
            return false;
        PointerArgs args{pos.x(), pos.y(), keyState(mouse->modifiers()), mouse->buttons().testFlag(Qt::LeftButton)};
        // Moves are raised whatever buttons are down. Presses and releases are raised only for the
        // left button, and other buttons raise nothing.
        if (type == QEvent::MouseMove)
            m_window.raisePointer(source, Event::MouseMoved, args);
        else if (mouse->button() == Qt::LeftButton)
            m_window.raisePointer(
                source, type == QEvent::MouseButtonPress ? Event::LeftButtonPressed : Event::LeftButtonReleased, args);
        return false;
    }

private:
    // Qt modifiers are OR'd into the handler's key bits, so Ctrl+Shift gives KeyCtrl | KeyShift.
    // Other modifiers are not reported.
    static int keyState(Qt::KeyboardModifiers modifiers)
    {
        return (modifiers.testFlag(Qt::ControlModifier) ? KeyCtrl : 0)
               | (modifiers.testFlag(Qt::ShiftModifier) ? KeyShift : 0)
               | (modifiers.testFlag(Qt::AltModifier) ? KeyAlt : 0);
    }

    Window &m_window;
    QWidget &m_main;
};

namespace {

// These are the events whose handlers take PointerArgs. bind uses this to check each handler's
// kind.
bool isPointerEvent(Event event)
{
    return event == Event::MouseMoved || event == Event::LeftButtonPressed || event == Event::LeftButtonReleased;
}

// The pixel size keeps the height at any resolution, and the record's weight is passed straight
// through as a QFont::Weight value.
QFont fontOf(const ControlFont &named)
{
    QFont font(named.face.toString());
    font.setPixelSize(named.pixelHeight);
    font.setWeight(QFont::Weight(named.weight));
    return font;
}

// Only boldness and face are carried over: a weight of 700 or more counts as bold, so 600 gives 0.
// The size is given separately, in pixels.
FontSettings fontSettingsOf(const ControlFont &named)
{
    FontSettings settings;
    settings.bold = named.weight >= 700 ? 1 : 0;
    settings.name = named.face.toString();
    return settings;
}

// Controls that paint their whole box hide what lies beneath them.
bool paintsItsWholeBox(ControlKind kind)
{
    return kind == ControlKind::Label || kind == ControlKind::PictureBox || kind == ControlKind::EditBox
           || kind == ControlKind::ListBox;
}

// The rows at the top of a group box above every opaque control laid over it: its own
// children and the siblings stacked above it. 0 when nothing covers it.
int titleRoom(std::span<const ControlRecord> controls, std::size_t box)
{
    // For example, take a group at top 10. A child at relative top 20 lands at 30, giving 20 rows.
    // A sibling listed earlier at top 40 gives 30 rows. The room is the smaller, 20.
    const ControlRecord &group = controls[box];
    const QRect area(group.left, group.top, group.width, group.height);
    int room = 0;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlRecord &other = controls[i];
        if (i == box || !paintsItsWholeBox(other.kind))
            continue;
        QRect over(other.left, other.top, other.width, other.height);
        // A child's coordinates are relative to the group, so they are moved into the coordinates
        // of the group's parent, where area lies.
        if (other.parent == group.name)
            over.translate(area.topLeft());
        else if (other.parent != group.parent || i > box)
            continue;
        // Controls that begin at or above the group's top are skipped, so only those starting
        // lower bound the room.
        if (!over.intersects(area) || over.top() <= area.top())
            continue;
        const int rows = over.top() - area.top();
        // A room of 0 means nothing has been found yet, so the first match sets it and later ones
        // can only lower it.
        room = room == 0 ? rows : std::min(room, rows);
    }
    return room;
}

} // namespace

Window::Window(const WindowDefinition &definition) : m_definition(definition)
{
}

// Ending delivery first means no handler runs while the widgets are torn down.
Window::~Window()
{
    beginEnding();
}

// When build fails, the partly built window is destroyed here and null is returned. Delivery
// becomes Open only after a successful build.
std::unique_ptr<Window> Window::load(const WindowDefinition &definition, QString *error)
{
    std::unique_ptr<Window> window(new Window(definition));
    if (!window->build(error))
        return nullptr;
    window->m_delivery = Delivery::Open;
    return window;
}

bool Window::build(QString *error)
{
    const WindowRecord &record = m_definition.window;
    m_main = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                                    | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                                                    | Qt::WindowCloseButtonHint);
    m_main->setWindowTitle(record.title.toString());
    m_main->setFixedSize(record.clientWidth, record.clientHeight);
    // With tracking on, the main window gets MouseMove even when no button is down.
    m_main->setMouseTracking(true);
    if (QFile::exists(record.icon.toString()))
        m_main->setWindowIcon(QIcon(record.icon.toString()));
    // The filter also goes on the main widget, whose pointer events are raised as source 0.
    m_router = new PointerRouter(*this, *m_main);
    m_main->installEventFilter(m_router);

    QHash<QString, const ControlRecord *> records;
    for (qsizetype index = 0; index < qsizetype(m_definition.controls.size()); ++index) {
        const ControlRecord &control = m_definition.controls[std::size_t(index)];
        // Source numbers follow definition order from 1, with 0 reserved for the main window,
        // which matches the layout of the handler table.
        const int source = int(index) + 1;
        const QString name = control.name.toString();
        // A duplicate name fails at once. Widgets made so far are children of the main widget and
        // go with it.
        if (records.contains(name)) {
            if (error)
                *error = QStringLiteral("duplicate control %1").arg(name);
            return false;
        }
        records.insert(name, &control);
        // Every widget is first created under the main widget, because a container may be listed
        // after its child. The second pass reparents them.
        QWidget *parent = m_main.get();
        QObject *object = nullptr;
        QWidget *widget = nullptr;
        auto sink = [this, source](Event event) { raise(source, event); };
        switch (control.kind) {
        case ControlKind::Label: {
            auto *label = new Label(parent);
            label->setCaption(control.text.toString());
            label->setBackgroundColour(control.colour);
            label->setWordWrap(control.wordWrap);
            widget = label;
            break;
        }
        case ControlKind::TransparentLabel: {
            auto *caption = new TransparentLabel(parent);
            caption->setText(control.text.toString());
            caption->setTextColour(control.colour);
            if (control.font)
                caption->setFontSettingsInPixels(fontSettingsOf(*control.font), control.font->pixelHeight);
            widget = caption;
            break;
        }
        case ControlKind::Button: {
            auto *button = new Button(parent);
            button->setCaption(control.text.toString());
            button->setEventSink(sink);
            widget = button;
            break;
        }
        case ControlKind::CheckBox: {
            auto *box = new CheckBox(parent);
            box->setText(control.text.toString());
            box->setEventSink(sink);
            widget = box;
            break;
        }
        case ControlKind::RadioButton: {
            auto *radio = new RadioButton(parent);
            radio->setText(control.text.toString());
            radio->setChecked(control.checked);
            radio->setEventSink(sink);
            widget = radio;
            break;
        }
        case ControlKind::EditBox: {
            auto *edit = new EditBox(parent, control.multiLine);
            edit->setEventSink(sink);
            edit->setText(control.text.toString());
            widget = edit;
            break;
        }
        case ControlKind::Slider: {
            auto *slider = new Slider(parent, control.slider.orientation);
            slider->setRange(control.slider.minimum, control.slider.maximum);
            slider->setPosition(control.slider.position);
            slider->setEventSink(sink);
            widget = slider;
            break;
        }
        case ControlKind::ListBox: {
            auto *list = new ListBox(parent);
            for (QStringView item : control.items)
                list->addItem(item.toString());
            list->setEventSink(sink);
            widget = list;
            break;
        }
        case ControlKind::PictureBox: {
            auto *picture = new PictureBox(parent);
            picture->setBackgroundColour(control.colour);
            widget = picture;
            break;
        }
        case ControlKind::GroupBox: {
            auto *group = new GroupBox(parent);
            group->setTitle(control.text.toString());
            group->setBackgroundColour(control.colour);
            widget = group;
            break;
        }
        case ControlKind::TabControl: {
            auto *tabs = new TabControl(parent);
            for (QStringView page : control.items)
                tabs->addTab(new QWidget(tabs), page.toString());
            tabs->setEventSink(sink);
            widget = tabs;
            break;
        }
        case ControlKind::ColourPicker: {
            auto *picker = new ColourPicker(parent);
            picker->setInitialColour(control.colour);
            picker->setEventSink(sink);
            widget = picker;
            break;
        }
        // These two are not positioned, watched by the router or raised in stacking order. They
        // are only registered by name and source.
        case ControlKind::FontDialog: object = new FontDialog(m_main.get()); break;
        case ControlKind::DropTarget: {
            auto *target = new DropTarget(m_main.get());
            target->setGotFileSink([this, source](const QString &text) { raiseText(source, Event::GotFile, text); });
            object = target;
            break;
        }
        }
        if (widget) {
            widget->setGeometry(control.left, control.top, control.width, control.height);
            // A transparent label already got its font in pixels through setFontSettingsInPixels,
            // so setFont is not applied to it.
            if (control.font && control.kind != ControlKind::TransparentLabel)
                widget->setFont(fontOf(*control.font));
            // The tab control's frame is no tab stop, but its tabs stay in the focus chain so
            // that the keyboard reaches the second page.
            if (!control.tabStop && control.kind != ControlKind::TabControl)
                widget->setFocusPolicy(Qt::NoFocus);
            m_router->watch(widget);
            object = widget;
        }
        object->setObjectName(name);
        m_controls.insert(name, object);
        // Both the router and bind look up a control's source number here.
        m_sources.insert(object, source);
    }

    for (const ControlRecord &control : m_definition.controls) {
        if (control.parent.isEmpty())
            continue;
        QWidget *child = widget(control.name);
        QWidget *container = widget(control.parent);
        if (!child || !container) {
            if (error)
                *error = QStringLiteral("control %1 has no container %2").arg(control.name, control.parent);
            return false;
        }
        // The move is repeated because the first geometry was in main-window coordinates, while
        // the definition gives a child's position relative to its container.
        child->setParent(container);
        child->move(control.left, control.top);
    }
    // The room is computed from the definition, not from the widgets, so it is the same whatever
    // the reparenting did.
    for (std::size_t i = 0; i < m_definition.controls.size(); ++i) {
        if (auto *group = dynamic_cast<GroupBox *>(widget(m_definition.controls[i].name)))
            group->setTitleRoom(titleRoom(m_definition.controls, i));
    }
    // The first listed lies on top: raise each sibling from the bottom up.
    for (auto it = m_definition.controls.rbegin(); it != m_definition.controls.rend(); ++it) {
        // Walking the list backwards raises the first-listed control last, so it ends on top. With
        // A and B listed, B is raised first, then A over it.
        if (QWidget *w = widget(it->name)) {
            w->raise();
            w->setVisible(it->visible);
        }
    }
    // There is one slot per source and event: (controls + 1) × kEventCount slots, where source s
    // and event e sit at s × kEventCount + e. All slots stay empty until bind fills them.
    m_handlers.assign((m_definition.controls.size() + 1) * std::size_t(kEventCount), std::nullopt);
    return true;
}

// Bindings are taken in order and binding stops at the first failure. Slots filled before it stay
// bound.
bool Window::bind(const Bindings &bindings, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    for (const Binding &binding : bindings) {
        const QString name = binding.control ? binding.control->objectName() : QStringLiteral("the main window");
        int source = 0;
        if (binding.control && binding.control != m_main.get()) {
            source = m_sources.value(binding.control, -1);
            if (source < 0)
                return fail(QStringLiteral("binding names no control of the window: %1").arg(name));
        }
        // A handler may be bound only to an event the definition lists for that source.
        const EventSet bound =
            source == 0 ? m_definition.window.events : m_definition.controls[std::size_t(source - 1)].events;
        if (!(bound & eventBit(binding.event)))
            return fail(QStringLiteral("the definition binds no such event of %1").arg(name));
        // The handler's kind must match the event: pointer events take a PointerHandler, GotFile
        // takes a TextHandler and every other event takes a plain Handler.
        const bool fits = isPointerEvent(binding.event)     ? std::holds_alternative<PointerHandler>(binding.handler)
                          : binding.event == Event::GotFile ? std::holds_alternative<TextHandler>(binding.handler)
                                                            : std::holds_alternative<Handler>(binding.handler);
        if (!fits)
            return fail(QStringLiteral("handler of the wrong kind for %1").arg(name));
        std::optional<AnyHandler> &slot =
            m_handlers[std::size_t(source) * std::size_t(kEventCount) + std::size_t(binding.event)];
        // Each source and event pair may be bound only once.
        if (slot)
            return fail(QStringLiteral("event of %1 bound twice").arg(name));
        slot = binding.handler;
    }
    return true;
}

void Window::open()
{
    // Created runs before the window is placed and shown, so its handler can write to controls
    // before they appear.
    raise(0, Event::Created);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect full = screen->geometry();
        const FramePosition place = centredFramePosition(full.width(), full.height(), m_definition.window);
        // The centred position is relative to the screen, so the screen's own origin is added for
        // screens that do not start at 0,0.
        m_main->move(full.left() + place.left, full.top() + place.top);
    }
    m_main->show();
    // The focus mark shows from the start, not only after the first Tab: a Space on the
    // control that has the focus at start must not change it unseen. Showing the window
    // clears the flag, so it is set after.
    m_main->setAttribute(Qt::WA_KeyboardFocusChange);
}

void Window::beginEnding()
{
    // Ended is never left: withoutDelivery restores Open only from Suspended.
    m_delivery = Delivery::Ended;
}

void Window::withoutDelivery(const std::function<void()> &writes)
{
    // When delivery is already suspended, as in a nested call, or has ended, the writes run as
    // they are and the state is left unchanged.
    if (m_delivery != Delivery::Open) {
        writes();
        return;
    }
    m_delivery = Delivery::Suspended;
    writes();
    // If the writes end delivery, that end stands: Open is restored only from Suspended.
    if (m_delivery == Delivery::Suspended)
        m_delivery = Delivery::Open;
}

QObject *Window::find(QStringView name) const
{
    // An unknown name gives null.
    return m_controls.value(name.toString());
}

QWidget *Window::widget(QStringView name) const
{
    // The result is null for an unknown name or for an object that is not a widget.
    return qobject_cast<QWidget *>(find(name));
}

void Window::capturePointer()
{
    // While the grab is held, all mouse events go to the main widget, and the router raises them
    // for the main window.
    m_main->grabMouse();
}

void Window::releasePointer()
{
    // The main widget releases the mouse only when it holds the grab itself, so a grab held by
    // another widget is left alone.
    if (holdsCapture())
        m_main->releaseMouse();
}

bool Window::holdsCapture() const
{
    return QWidget::mouseGrabber() == m_main.get();
}

template <class H>
const H *Window::handler(int source, Event event) const
{
    // No handler runs unless delivery is Open. The result is also null for a slot out of range, an
    // empty slot, or a handler of another kind, for which get_if gives null.
    if (m_delivery != Delivery::Open)
        return nullptr;
    const std::size_t at = std::size_t(source) * std::size_t(kEventCount) + std::size_t(event);
    if (at >= m_handlers.size() || !m_handlers[at])
        return nullptr;
    return std::get_if<H>(&*m_handlers[at]);
}

void Window::raise(int source, Event event)
{
    // When no handler is bound, nothing happens.
    if (const Handler *h = handler<Handler>(source, event))
        (*h)();
}

void Window::raisePointer(int source, Event event, const PointerArgs &args)
{
    if (const PointerHandler *h = handler<PointerHandler>(source, event))
        (*h)(args);
}

void Window::raiseText(int source, Event event, const QString &text)
{
    if (const TextHandler *h = handler<TextHandler>(source, event))
        (*h)(text);
}

} // namespace ui
