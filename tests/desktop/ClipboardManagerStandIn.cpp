// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ClipboardManagerStandIn.h"

#include <X11/Xlib.h>

// Without an X display the object stays empty, and holdsTheSelection gives false.
ClipboardManagerStandIn::ClipboardManagerStandIn()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return;
    m_display = display;
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom manager = XInternAtom(display, "CLIPBOARD_MANAGER", False);
    // XSync makes the server handle the claim before the owner is read back. Another client may
    // keep the selection, hence the check.
    XSetSelectionOwner(display, manager, window, CurrentTime);
    XSync(display, False);
    m_holds = XGetSelectionOwner(display, manager) == window;
}

ClipboardManagerStandIn::~ClipboardManagerStandIn()
{
    // Closing the connection also destroys the window, which ends its ownership of the selection.
    if (m_display)
        XCloseDisplay(static_cast<Display *>(m_display));
}
