// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A program that owns the X11 clipboard and answers requests for it as told, well or
// badly, so that tests can see how a paste copes with the program it pastes from.
//
//   zanvo_clipboard_owner silent                   never answers anything
//   zanvo_clipboard_owner list TYPE...             lists the types, never sends their data
//   zanvo_clipboard_owner serve TYPE=FILE...       sends each type's file, in one piece
//   zanvo_clipboard_owner endless TYPE [BOUND]     sends TYPE in pieces that never end
//                                                  (BOUND: the size it announces first)
//   zanvo_clipboard_owner stalled TYPE             announces TYPE in pieces, sends none
//
// It prints "owner" once it owns the clipboard, "request TARGET" for each request, "gone"
// when a window that asked is destroyed and "lost" when another program takes the
// clipboard, and runs until it is ended.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

Display *display = nullptr;

int ignoreErrors(Display *, XErrorEvent *)
{
    return 0; // a requestor that went away while it was being written to
}

void say(const std::string &line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string nameOf(Atom atom)
{
    char *name = XGetAtomName(display, atom);
    std::string result = name ? name : "";
    if (name)
        XFree(name);
    return result;
}

void notify(const XSelectionRequestEvent &request, Atom property)
{
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = property;
    reply.xselection.time = request.time;
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
}

std::string readFile(const std::string &path)
{
    std::string bytes;
    if (std::FILE *file = std::fopen(path.c_str(), "rb")) {
        char buffer[65536];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            bytes.append(buffer, got);
        std::fclose(file);
    }
    return bytes;
}

// An endless transfer: the property it writes to, and the piece it writes each time.
struct Endless {
    Window requestor = None;
    Atom property = None;
    Atom type = None;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    const std::string mode = argv[1];
    display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    XSetErrorHandler(ignoreErrors);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom targets = XInternAtom(display, "TARGETS", False);
    const Atom incr = XInternAtom(display, "INCR", False);

    std::vector<Atom> offered{targets};
    std::map<Atom, std::string> data;
    long bound = 1 << 20;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        if (mode == "endless" && i == 3) {
            bound = std::stol(argument);
            continue;
        }
        const std::string::size_type equals = argument.find('=');
        const Atom type = XInternAtom(display, argument.substr(0, equals).c_str(), False);
        offered.push_back(type);
        if (mode == "serve" && equals != std::string::npos)
            data[type] = readFile(argument.substr(equals + 1));
    }

    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    // The selection is taken at a real server time, that of an empty write to the window,
    // as well-behaved owners take it.
    XSelectInput(display, window, PropertyChangeMask);
    XChangeProperty(display, window, XA_WM_NAME, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent stamp;
    XWindowEvent(display, window, PropertyChangeMask, &stamp);
    XSetSelectionOwner(display, clipboard, window, stamp.xproperty.time);
    if (XGetSelectionOwner(display, clipboard) != window)
        return 1;
    say("owner");

    const std::vector<char> piece(256 * 1024, 'z');
    std::vector<Endless> transfers;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionClear) {
            say("lost");
            continue;
        }
        if (event.type == DestroyNotify) {
            say("gone");
            continue;
        }
        if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete) {
            for (const Endless &transfer : transfers)
                if (transfer.requestor == event.xproperty.window && transfer.property == event.xproperty.atom)
                    XChangeProperty(display, transfer.requestor, transfer.property, transfer.type, 8, PropModeReplace,
                                    reinterpret_cast<const unsigned char *>(piece.data()),
                                    static_cast<int>(piece.size()));
            XFlush(display);
            continue;
        }
        if (event.type != SelectionRequest)
            continue;
        const XSelectionRequestEvent &request = event.xselectionrequest;
        say("request " + nameOf(request.target));
        XSelectInput(display, request.requestor, StructureNotifyMask | PropertyChangeMask);
        if (mode == "silent") {
            XFlush(display);
            continue;
        }
        if (request.target == targets) {
            XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(offered.data()), static_cast<int>(offered.size()));
            notify(request, request.property);
        } else if (mode == "serve" && data.count(request.target)) {
            const std::string &bytes = data[request.target];
            XChangeProperty(display, request.requestor, request.property, request.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(bytes.data()), static_cast<int>(bytes.size()));
            notify(request, request.property);
        } else if ((mode == "endless" || mode == "stalled") && offered.size() > 1 && request.target == offered[1]) {
            XChangeProperty(display, request.requestor, request.property, incr, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(&bound), 1);
            if (mode == "endless")
                transfers.push_back({request.requestor, request.property, request.target});
            notify(request, request.property);
        } else if (mode != "list") {
            notify(request, None);
        }
        XFlush(display);
    }
}
