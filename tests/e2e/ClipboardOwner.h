// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace e2e {

// zanvo_clipboard_owner, a program that owns the X11 clipboard and answers as its
// arguments tell (well, never, or endlessly); started and waited for here, ended when
// this goes.
class ClipboardOwner {
public:
    explicit ClipboardOwner(const QStringList &arguments);
    ~ClipboardOwner();
    ClipboardOwner(const ClipboardOwner &) = delete;
    ClipboardOwner &operator=(const ClipboardOwner &) = delete;

    bool owns() const { return m_owns; }
    // What it printed so far: "request TARGET" for each request, "gone" when a window
    // that asked was destroyed, "lost" when another program took the clipboard.
    QStringList lines();
    // Waits up to about twenty seconds for the line; whether it came.
    bool waitFor(const QString &line);
    // The targets it was asked for, in order.
    QStringList requests();

private:
    QProcess m_process;
    QStringList m_lines;
    bool m_owns = false;
};

} // namespace e2e
