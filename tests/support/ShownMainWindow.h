// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/Controls.h"
#include "ui/PictureBox.h"
#include "ui/Platform.h"
#include "ui/Window.h"

#include <QByteArray>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

// The window's controls by their role.
inline ui::Controls controlsOf(const ui::Window &window)
{
    return *ui::Controls::resolve(window);
}

// Loads the editor's main window and shows it, with the picture (when given) stretched
// over the picture area, so that it fills everything behind the caption. Fails the test
// when the window does not load or never shows: call it through ASSERT_NO_FATAL_FAILURE.
inline void showMainWindow(std::unique_ptr<ui::Window> &window, const QByteArray &picture = {})
{
    ui::preparePlatform();
    QString why;
    window = ui::Window::load(ui::mainWindowDefinition(), &why);
    ASSERT_NE(window, nullptr) << why.toStdString();
    if (!picture.isEmpty()) {
        ui::PictureBox &box = controlsOf(*window).pictureArea;
        box.setPicture(picture);
        box.setDisplayMode(int(ui::DisplayMode::Stretch));
    }
    window->mainWidget().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window->mainWidget()));
}
