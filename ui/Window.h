// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/Events.h"
#include "ui/WindowDefinition.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QObject;
class QWidget;

namespace ui {

class PointerRouter;

// The main window built from its definition, and the delivery of its controls' events to
// the bound handlers.
class Window {
public:
    // Builds the window hidden (events raised while building are not delivered); nothing
    // on a definition that does not fit, with the reason in error. The records the
    // definition points to must outlive the window.
    static std::unique_ptr<Window> load(const WindowDefinition &definition, QString *error = nullptr);
    ~Window();
    Window(const Window &) = delete;
    Window &operator=(const Window &) = delete;

    // Raises created, then shows the window centred on the primary screen.
    void open();
    // From here on no event is delivered.
    void beginEnding();
    // Runs writes whose events are not delivered: what they change needs no handler.
    void withoutDelivery(const std::function<void()> &writes);

    // Binds each event of a control (by the object itself) or of the main window to its
    // handler; false, with the reason in error, on a binding the definition does not allow
    // or an event bound twice.
    bool bind(const Bindings &bindings, QString *error = nullptr);

    QWidget &mainWidget() const { return *m_main; }
    // The control with this object name, as loading gave it; null when there is none.
    QObject *find(QStringView name) const;

    // Routes all pointer input to the main window until released.
    void capturePointer();
    void releasePointer();
    bool holdsCapture() const;

private:
    friend class PointerRouter;

    // Whether events reach their handlers: not while the window is built or while writes
    // that need no handler run, and never again once it is ending.
    enum class Delivery { Suspended, Open, Ended };

    explicit Window(const WindowDefinition &definition);
    bool build(QString *error);
    QWidget *widget(QStringView name) const;
    // A source is 0 for the main window and 1 + its index in the definition for a control.
    template <class H>
    const H *handler(int source, Event event) const;
    void raise(int source, Event event);
    void raisePointer(int source, Event event, const PointerArgs &args);
    void raiseText(int source, Event event, const QString &text);

    const WindowDefinition m_definition;
    std::unique_ptr<QWidget> m_main;
    QHash<QString, QObject *> m_controls;
    QHash<const QObject *, int> m_sources; // each control's source number
    // kEventCount slots per source, filled once when the window is loaded.
    std::vector<std::optional<AnyHandler>> m_handlers;
    PointerRouter *m_router = nullptr;
    Delivery m_delivery = Delivery::Suspended;
};

} // namespace ui
