// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Holds the CLIPBOARD_MANAGER selection on the X server, as a clipboard manager does, but
// never answers: enough for a program to see that a manager runs.
class ClipboardManagerStandIn {
public:
    ClipboardManagerStandIn();
    ~ClipboardManagerStandIn();
    ClipboardManagerStandIn(const ClipboardManagerStandIn &) = delete;
    ClipboardManagerStandIn &operator=(const ClipboardManagerStandIn &) = delete;

    bool holdsTheSelection() const { return m_holds; }

private:
    void *m_display = nullptr; // Display *, kept out of the header with Xlib's macros
    bool m_holds = false;
};
