// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/Events.h"
#include "ui/Geometry.h"

#include <functional>
#include <utility>

namespace ui {

using EventSink = std::function<void(Event)>;

// The properties every visible control shares, over any Qt widget class.
template <class W>
class Control : public W {
public:
    using W::W;

    int left() const { return W::x(); }
    int top() const { return W::y(); }
    // Position and size go through the clamp helpers from Geometry before reaching the widget, and
    // the other coordinate is kept.
    void setLeft(int value) { W::move(clampCoordinate(value), W::y()); }
    void setTop(int value) { W::move(W::x(), clampCoordinate(value)); }
    void setWidth(int value) { W::resize(clampExtent(value), W::height()); }
    void setHeight(int value) { W::resize(W::width(), clampExtent(value)); }
    // Any non-zero flag shows the control; only 0 hides it.
    void setShown(int flag) { W::setVisible(flag != 0); }

    void setEventSink(EventSink sink) { m_sink = std::move(sink); }

protected:
    void raiseEvent(Event event) const
    {
        // With no sink set, an event is dropped without effect, so controls can raise events
        // before the window wires them up.
        if (m_sink)
            m_sink(event);
    }

private:
    EventSink m_sink;
};

} // namespace ui
