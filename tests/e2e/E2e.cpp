// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "E2e.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>

namespace e2e {

// Waits at most twenty seconds; exitCode, when given, gets -1 if the process did not exit
// normally, and the result is whatever it wrote, trimmed of surrounding whitespace and the final
// newline.
QString run(const QString &program, const QStringList &arguments, int *exitCode)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(20000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QImage clipboardPng()
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                          QStringLiteral("-t"), QStringLiteral("image/png"), QStringLiteral("-o")});
    // A failed start, a wait over twenty seconds or a nonzero exit code gives a null image, as
    // does output that does not decode as PNG.
    if (!xclip.waitForFinished(20000) || xclip.exitCode() != 0)
        return {};
    return QImage::fromData(xclip.readAllStandardOutput(), "PNG");
}

QImage copiedPicture(QSize expected)
{
    QImage copied;
    // Up to 100 tries 100 ms apart, stopping as soon as the size matches; a null image counts as
    // 0×0, so an expected 0×0 returns at once without asking the clipboard.
    for (int tries = 0; tries < 100 && copied.size() != expected; ++tries) {
        copied = clipboardPng();
        if (copied.size() != expected)
            QThread::msleep(100);
    }
    return copied;
}

HelperWindow::HelperWindow(const QString &program, const QStringList &arguments, const QString &windowName)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The helper runs on X11 through the xcb platform, since xdotool finds windows only on the X
    // server.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    m_process.setProcessEnvironment(environment);
    m_process.start(program, arguments);
    // xdotool reads --name as a regular expression; the anchors make the whole name match, so a
    // window whose name merely contains windowName is not taken.
    const QString exactName = QLatin1Char('^') + windowName + QLatin1Char('$');
    // Polls up to 200 times 50 ms apart, about ten seconds; if the window never appears m_shown
    // stays false and the process runs on until the destructor kills it.
    for (int i = 0; i < 200 && !m_shown; ++i) {
        m_shown = !run(QStringLiteral("xdotool"),
                       {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), exactName})
                       .isEmpty();
        if (!m_shown)
            QThread::msleep(50);
    }
}

HelperWindow::~HelperWindow()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

void dragWithMouse(QPoint from, QPoint to)
{
    const auto moveTo = [](QPoint p) {
        run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
    };
    moveTo(from);
    // The pause lets the pointer settle at from before the button goes down there.
    QThread::msleep(200);
    run(QStringLiteral("xdotool"), {QStringLiteral("mousedown"), QStringLiteral("1")});
    // Waiting after the press, before any move, lets the source take the press at its starting
    // point.
    QThread::msleep(300);
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i) {
        // Linear steps: from (10,10) to (130,70), step 3 is (10,10) + (120,60)·3/12 = (40,25);
        // step 12 lands exactly on to.
        moveTo(from + (to - from) * i / kSteps);
        QThread::msleep(50);
    }
    // One more small move over the target lets it answer the last position.
    moveTo(to + QPoint(1, 1));
    QThread::msleep(200);
    moveTo(to);
    // The pause before the release gives the target time to take the last position before the
    // drop.
    QThread::msleep(300);
    run(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QStringLiteral("1")});
}

EditorProcess::EditorProcess(const Launch &launch)
{
    // The editor's home is a fresh temporary folder holding an empty Desktop folder.
    QDir(m_home.path()).mkpath(QStringLiteral("Desktop"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR all point into the temporary home, so what the
    // editor writes there goes with the test; XDG_DESKTOP_DIR is dropped so the caller's value
    // cannot reach the editor.
    environment.insert(QStringLiteral("HOME"), m_home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path() + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
    environment.remove(QStringLiteral("XDG_DESKTOP_DIR"));
    m_process.setProcessEnvironment(environment);
    if (!launch.workingDirectory.isEmpty())
        m_process.setWorkingDirectory(launch.workingDirectory);
    // An empty Launch::binary runs the editor built with these tests.
    m_process.start(launch.binary.isEmpty() ? QStringLiteral(ZANVO_BINARY) : launch.binary, launch.arguments);
    // If the program does not start within ten seconds, m_windowId stays empty and started()
    // reports false.
    if (!m_process.waitForStarted(10000))
        return;
    // Generous: a loaded machine or a sanitizer build starts slowly.
    for (int i = 0; i < 600 && m_windowId.isEmpty(); ++i) {
        const QString ids = run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                            QStringLiteral("--name"), QStringLiteral("^ZanvoV4$")});
        // Only the first id xdotool prints is kept; an empty output keeps the loop polling, up to
        // 600 times 50 ms apart, about thirty seconds.
        m_windowId = ids.section(QLatin1Char('\n'), 0, 0);
        if (m_windowId.isEmpty())
            QThread::msleep(50);
    }
    // windowfocus --sync waits until the focus has moved, so keys sent later by key() reach this
    // window.
    if (!m_windowId.isEmpty())
        run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), m_windowId});
}

EditorProcess::~EditorProcess()
{
    // The kill is skipped when the editor has already ended, as after waitForExit.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void EditorProcess::key(const QString &keys)
{
    // --delay 30 puts 30 ms between keystrokes.
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30"), keys});
}

void EditorProcess::click(int clientX, int clientY)
{
    // The coordinates are relative to the editor window's top left, so the click does not depend
    // on where the window lies on the screen.
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("--window"), m_windowId, QString::number(clientX),
         QString::number(clientY), QStringLiteral("click"), QStringLiteral("1")});
}

int EditorProcess::waitForExit(int milliseconds)
{
    // -1000 means still running after the wait, -1 a crash or kill, anything else the editor's own
    // exit code.
    if (!m_process.waitForFinished(milliseconds))
        return -1000;
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

WindowGeometry geometryOf(const QString &windowId)
{
    // The --shell output is KEY=VALUE lines; only X, Y, WIDTH and HEIGHT are read, so "WIDTH=683"
    // sets width to 683, other keys are ignored and a field missing from the output stays 0.
    const QString shell =
        run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), windowId});
    WindowGeometry g;
    for (const QString &line : shell.split(QLatin1Char('\n'))) {
        const QString key = line.section(QLatin1Char('='), 0, 0);
        const int value = line.section(QLatin1Char('='), 1).toInt();
        if (key == QLatin1String("X"))
            g.left = value;
        else if (key == QLatin1String("Y"))
            g.top = value;
        else if (key == QLatin1String("WIDTH"))
            g.width = value;
        else if (key == QLatin1String("HEIGHT"))
            g.height = value;
    }
    return g;
}

} // namespace e2e
