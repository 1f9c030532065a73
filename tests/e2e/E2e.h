// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace e2e {

// Runs a command to its end; its standard output, trimmed.
QString run(const QString &program, const QStringList &arguments, int *exitCode = nullptr);

// How to start the editor: by default the built binary, with no arguments.
struct Launch {
    QStringList arguments;
    QString binary;           // empty: the editor of this build
    QString workingDirectory; // empty: the test's own
};

// The editor started as a user would, with a home folder of its own.
class EditorProcess {
public:
    explicit EditorProcess(const Launch &launch = {});
    ~EditorProcess();

    bool started() const { return !m_windowId.isEmpty(); }
    const QString &windowId() const { return m_windowId; }
    QString home() const { return m_home.path(); }
    QProcess &process() { return m_process; }

    // Sends keys through the X server to the focused editor window.
    void key(const QString &keys);
    void click(int clientX, int clientY);
    // Waits for the process to end; its exit code, or −1000 when it did not end.
    int waitForExit(int milliseconds = 10000);

private:
    QTemporaryDir m_home;
    QProcess m_process;
    QString m_windowId;
};

// The picture another program gets when it asks the clipboard for a PNG; null when none.
QImage clipboardPng();
// Polls the clipboard for about ten seconds until its PNG has the expected size, as a copy
// reaches it a moment after the click; the picture it last held.
QImage copiedPicture(QSize expected);

// A helper program of the tests with a window of its own on the X server, named
// windowName; started and waited for here, killed when this goes.
class HelperWindow {
public:
    HelperWindow(const QString &program, const QStringList &arguments, const QString &windowName);
    ~HelperWindow();

    bool shown() const { return m_shown; }
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
    bool m_shown = false;
};

// Presses the left button at one screen point, moves in small steps to another and lets
// go there, so that whatever lies under the path sees the drag enter, move and drop.
void dragWithMouse(QPoint from, QPoint to);

struct WindowGeometry {
    int left = 0, top = 0, width = 0, height = 0;
};
WindowGeometry geometryOf(const QString &windowId);

} // namespace e2e
