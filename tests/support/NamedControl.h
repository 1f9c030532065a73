// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/Window.h"

#include <QObject>
#include <QStringView>

#include <stdexcept>
#include <string>

// A control of a loaded window found by its object name, for tests whose tables name the
// controls as the window definition does; one that is missing or of another kind fails the
// test that asks for it.
template <class T = QWidget>
T &namedControl(const ui::Window &window, QStringView name)
{
    auto *control = dynamic_cast<T *>(window.find(name));
    if (!control)
        throw std::runtime_error("no control " + name.toString().toStdString() + " of the expected kind");
    return *control;
}
