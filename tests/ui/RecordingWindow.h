// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/Controls.h"
#include "ui/Platform.h"
#include "ui/Window.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A main window whose every bound event is recorded instead of handled.
struct Raised {
    // Object name of the control that raised the event; it is empty for events bound on the window
    // itself.
    QString control;
    ui::Event event;
    // pointer is filled only for mouse-move and left-button events, and text only for GotFile.
    ui::PointerArgs pointer;
    QString text;
};

// Loads the main window and binds a recording handler to every event the definition lists. When
// loading, resolving or binding fails, the reason is left in error. A failed load or bind leaves
// window null, and a failed resolve leaves controls empty.
class RecordingWindow {
public:
    RecordingWindow()
    {
        ui::preparePlatform();
        const ui::WindowDefinition &definition = ui::mainWindowDefinition();
        window = ui::Window::load(definition, &error);
        if (!window)
            return;
        if (const std::optional<ui::Controls> resolved = ui::Controls::resolve(*window, &error))
            controls.emplace(*resolved);
        ui::Bindings bindings;
        // The handlers capture this, so a RecordingWindow must stay where it was built for as long
        // as its window lives.
        auto add = [&](const QObject *control, ui::EventSet events) {
            const QString name = control ? control->objectName() : QString();
            // Walks every event value up to GotFile and binds only those whose bit is set in the
            // given set, each with the handler type that its kind expects.
            for (int e = 0; e <= int(ui::Event::GotFile); ++e) {
                const auto event = ui::Event(e);
                if (!(events & ui::eventBit(event)))
                    continue;
                if (event == ui::Event::MouseMoved || event == ui::Event::LeftButtonPressed
                    || event == ui::Event::LeftButtonReleased)
                    bindings.push_back(
                        {control, event, ui::PointerHandler([this, name, event](const ui::PointerArgs &a) {
                             raised.push_back({name, event, a, {}});
                             // onPointer lets a test act while the pointer event is still being
                             // delivered, after the event has been recorded.
                             if (onPointer)
                                 onPointer(name, event, a);
                         })});
                else if (event == ui::Event::GotFile)
                    bindings.push_back({control, event, ui::TextHandler([this, name, event](const QString &t) {
                                            raised.push_back({name, event, {}, t});
                                        })});
                else
                    bindings.push_back({control, event, ui::Handler([this, name, event] {
                                            raised.push_back({name, event, {}, {}});
                                        })});
            }
        };
        // A null control binds the window's own events, which are then recorded with an empty
        // name.
        add(nullptr, definition.window.events);
        for (const ui::ControlRecord &control : definition.controls)
            add(window->find(control.name), control.events);
        if (!window->bind(bindings, &error))
            window.reset();
    }

    int count(const QString &control, ui::Event event) const
    {
        int n = 0;
        for (const Raised &r : raised)
            n += r.control == control && r.event == event;
        return n;
    }

    std::unique_ptr<ui::Window> window;
    std::optional<ui::Controls> controls;
    std::vector<Raised> raised;
    std::function<void(const QString &, ui::Event, const ui::PointerArgs &)> onPointer;
    QString error;
};
