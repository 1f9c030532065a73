// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ClipboardOwner.h"

#include <QDeadlineTimer>

namespace e2e {

// Starts the helper and blocks until it prints "owner"; when it ends or twenty seconds pass first,
// owns() is false and its standard error is logged.
ClipboardOwner::ClipboardOwner(const QStringList &arguments)
{
    m_process.start(QStringLiteral(ZANVO_CLIPBOARD_OWNER), arguments);
    m_owns = waitFor(QStringLiteral("owner"));
    if (!m_owns)
        qWarning("The clipboard owner did not take the clipboard: %s", m_process.readAllStandardError().constData());
}

ClipboardOwner::~ClipboardOwner()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

QStringList ClipboardOwner::lines()
{
    // Takes in what the pipe holds already; it prints each request before answering it.
    while (m_process.waitForReadyRead(0)) {
    }
    // Only whole lines are taken, so a line still being written waits for a later call; m_lines
    // keeps every line seen, so each result includes all earlier ones.
    while (m_process.canReadLine())
        m_lines << QString::fromUtf8(m_process.readLine()).trimmed();
    return m_lines;
}

bool ClipboardOwner::waitFor(const QString &line)
{
    const QDeadlineTimer deadline(20000);
    while (!lines().contains(line)) {
        // On timeout or exit the lines are read once more, so a line written just before the
        // process ended still counts.
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return lines().contains(line);
        m_process.waitForReadyRead(100);
    }
    return true;
}

QStringList ClipboardOwner::requests()
{
    QStringList targets;
    // Each "request TARGET" line yields TARGET, the text after its eight-character prefix;
    // "owner", "gone" and "lost" lines are skipped.
    for (const QString &line : lines())
        if (line.startsWith(QLatin1String("request ")))
            targets << line.mid(8);
    return targets;
}

} // namespace e2e
