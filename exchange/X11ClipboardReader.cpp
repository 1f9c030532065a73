// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/X11ClipboardReader.h"

#include <QByteArrayList>

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace exchange {
namespace {

using Clock = std::chrono::steady_clock;

struct FreeDeleter {
    void operator()(void *pointer) const { std::free(pointer); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// The longest a wait lasts before cancellation is looked at again.
constexpr std::chrono::milliseconds kCancelSlice{20};
// A target list this long names thousands of formats: no real owner offers that many.
constexpr qint64 kMaxTargetsBytes = 64 * 1024;
// A property is fetched in pieces of this many 32-bit units (4 MiB), so that a large one
// never lands in one reply.
constexpr uint32_t kPieceUnits = 1u << 20;

class Session {
public:
    Session(const QByteArray &display, Clock::time_point deadline, const std::function<bool()> &cancelled)
        : m_deadline(deadline), m_cancelled(cancelled)
    {
        int screenNumber = 0;
        m_connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber);
    }
    ~Session()
    {
        // Closing the connection destroys the window, so an owner still writing to it
        // gets an error and stops.
        if (m_connection)
            xcb_disconnect(m_connection);
    }
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    SelectionRead read(const QList<SelectionFormat> &formats);

private:
    bool open();
    xcb_atom_t atom(xcb_intern_atom_cookie_t cookie);
    std::optional<SelectionOutcome> stopped();
    template <typename Event, typename Wanted>
    Reply<Event> waitFor(uint8_t type, Wanted wanted);
    SelectionOutcome request(xcb_atom_t target);
    SelectionOutcome transfer(qint64 maxBytes, QByteArray *bytes);
    SelectionOutcome fetch(qint64 maxBytes, QByteArray *bytes);

    xcb_connection_t *m_connection = nullptr;
    Clock::time_point m_deadline;
    const std::function<bool()> &m_cancelled;
    SelectionOutcome m_waitOutcome = SelectionOutcome::TimedOut; // why the last wait failed
    xcb_window_t m_window = XCB_WINDOW_NONE;
    xcb_timestamp_t m_time = XCB_CURRENT_TIME;
    xcb_atom_t m_clipboard = XCB_ATOM_NONE;
    xcb_atom_t m_targets = XCB_ATOM_NONE;
    xcb_atom_t m_incr = XCB_ATOM_NONE;
    xcb_atom_t m_property = XCB_ATOM_NONE;
};

xcb_intern_atom_cookie_t internAtom(xcb_connection_t *connection, const QByteArray &name, bool onlyIfExists)
{
    return xcb_intern_atom(connection, onlyIfExists ? 1 : 0, static_cast<uint16_t>(name.size()), name.constData());
}

xcb_atom_t Session::atom(xcb_intern_atom_cookie_t cookie)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(m_connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::optional<SelectionOutcome> Session::stopped()
{
    if (xcb_connection_has_error(m_connection))
        return SelectionOutcome::NoServer;
    if (m_cancelled && m_cancelled())
        return SelectionOutcome::Cancelled;
    if (Clock::now() >= m_deadline)
        return SelectionOutcome::TimedOut;
    return std::nullopt;
}

// The next event of the type for which wanted holds; others are dropped. Null past the
// deadline, when cancelled or when the connection breaks; m_waitOutcome then says which.
// The deadline holds even against an owner that keeps events coming.
template <typename Event, typename Wanted>
Reply<Event> Session::waitFor(uint8_t type, Wanted wanted)
{
    for (;;) {
        if (const std::optional<SelectionOutcome> stop = stopped()) {
            m_waitOutcome = *stop;
            return nullptr;
        }
        if (xcb_generic_event_t *raw = xcb_poll_for_event(m_connection)) {
            Reply<xcb_generic_event_t> event(raw);
            // The top bit marks an event another client sent, as an owner sends its notify.
            if ((event->response_type & 0x7f) == type && wanted(*reinterpret_cast<const Event *>(event.get())))
                return Reply<Event>(reinterpret_cast<Event *>(event.release()));
            continue;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_deadline - Clock::now());
        pollfd socket{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        poll(&socket, 1, static_cast<int>(std::clamp(left, std::chrono::milliseconds(1), kCancelSlice).count()));
    }
}

bool Session::open()
{
    if (!m_connection || xcb_connection_has_error(m_connection))
        return false;
    const xcb_setup_t *setup = xcb_get_setup(m_connection);
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    if (!screens.rem)
        return false;
    const xcb_intern_atom_cookie_t clipboard = internAtom(m_connection, "CLIPBOARD", false);
    const xcb_intern_atom_cookie_t targets = internAtom(m_connection, "TARGETS", false);
    const xcb_intern_atom_cookie_t incr = internAtom(m_connection, "INCR", false);
    const xcb_intern_atom_cookie_t property = internAtom(m_connection, "ZANVO_PASTE", false);
    m_clipboard = atom(clipboard);
    m_targets = atom(targets);
    m_incr = atom(incr);
    m_property = atom(property);
    if (m_clipboard == XCB_ATOM_NONE || m_targets == XCB_ATOM_NONE || m_incr == XCB_ATOM_NONE
        || m_property == XCB_ATOM_NONE)
        return false;

    m_window = xcb_generate_id(m_connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    // Owners check the time of a request against the time they took the selection, so the
    // requests carry a real server time: the one of an empty write to the own window.
    xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, m_window, m_property, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(m_connection);
    const Reply<xcb_property_notify_event_t> stamp =
        waitFor<xcb_property_notify_event_t>(XCB_PROPERTY_NOTIFY, [this](const xcb_property_notify_event_t &e) {
            return e.window == m_window && e.atom == m_property;
        });
    if (!stamp)
        return false;
    m_time = stamp->time;
    xcb_delete_property(m_connection, m_window, m_property);
    return true;
}

// Asks the owner to convert the clipboard to target into the property.
SelectionOutcome Session::request(xcb_atom_t target)
{
    xcb_convert_selection(m_connection, m_window, m_clipboard, target, m_property, m_time);
    xcb_flush(m_connection);
    const Reply<xcb_selection_notify_event_t> notify = waitFor<xcb_selection_notify_event_t>(
        XCB_SELECTION_NOTIFY, [this, target](const xcb_selection_notify_event_t &e) {
            return e.requestor == m_window && e.selection == m_clipboard && e.target == target;
        });
    if (!notify)
        return m_waitOutcome;
    return notify->property == XCB_ATOM_NONE ? SelectionOutcome::Refused : SelectionOutcome::Read;
}

// Appends the property's value to bytes in pieces and deletes it (the server deletes it
// with the read of its last piece), as long as bytes stay within maxBytes.
SelectionOutcome Session::fetch(qint64 maxBytes, QByteArray *bytes)
{
    for (uint32_t offset = 0;;) {
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(m_connection, 1, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, offset, kPieceUnits);
        const Reply<xcb_get_property_reply_t> piece(xcb_get_property_reply(m_connection, cookie, nullptr));
        if (!piece)
            return SelectionOutcome::NoServer;
        const int length = xcb_get_property_value_length(piece.get());
        if (length < 0 || bytes->size() + length > maxBytes)
            return SelectionOutcome::TooLarge;
        bytes->append(static_cast<const char *>(xcb_get_property_value(piece.get())), length);
        if (piece->bytes_after == 0)
            return SelectionOutcome::Read;
        if (length % 4 != 0)
            return SelectionOutcome::Refused; // only the last piece may end off a 32-bit unit
        offset += static_cast<uint32_t>(length / 4);
        if (const std::optional<SelectionOutcome> stop = stopped())
            return *stop;
    }
}

// Takes the data the owner placed in the property after a request: whole, or piece by
// piece where the owner chose an incremental transfer.
SelectionOutcome Session::transfer(qint64 maxBytes, QByteArray *bytes)
{
    bytes->clear();
    // Its type and size first, so that data over the cap is never fetched.
    const Reply<xcb_get_property_reply_t> head(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1),
        nullptr));
    if (!head)
        return SelectionOutcome::NoServer;
    if (head->type == XCB_ATOM_NONE)
        return SelectionOutcome::Refused;
    if (head->type != m_incr) {
        const qint64 size = qint64{xcb_get_property_value_length(head.get())} + head->bytes_after;
        if (size > maxBytes)
            return SelectionOutcome::TooLarge;
        bytes->reserve(size);
        return fetch(maxBytes, bytes);
    }

    // An incremental transfer: its value is a lower bound of the size; deleting it asks
    // for the first piece, and each piece read and deleted asks for the next, until an
    // empty one ends it. The pieces are joined once whole, so that growing never holds
    // the data twice while pieces still arrive.
    if (xcb_get_property_value_length(head.get()) >= 4) {
        uint32_t lowerBound = 0;
        std::memcpy(&lowerBound, xcb_get_property_value(head.get()), sizeof lowerBound);
        if (head->format == 32 && qint64{lowerBound} > maxBytes)
            return SelectionOutcome::TooLarge;
    }
    xcb_delete_property(m_connection, m_window, m_property);
    xcb_flush(m_connection);
    QByteArrayList pieces;
    for (qint64 total = 0;;) {
        const Reply<xcb_property_notify_event_t> notify =
            waitFor<xcb_property_notify_event_t>(XCB_PROPERTY_NOTIFY, [this](const xcb_property_notify_event_t &e) {
                return e.window == m_window && e.atom == m_property && e.state == XCB_PROPERTY_NEW_VALUE;
            });
        if (!notify)
            return m_waitOutcome;
        QByteArray piece;
        if (const SelectionOutcome outcome = fetch(maxBytes - total, &piece); outcome != SelectionOutcome::Read)
            return outcome;
        xcb_flush(m_connection);
        if (piece.isEmpty()) {
            *bytes = pieces.join();
            return SelectionOutcome::Read;
        }
        total += piece.size();
        pieces.append(std::move(piece));
    }
}

SelectionRead Session::read(const QList<SelectionFormat> &formats)
{
    SelectionRead result;
    if (!m_connection || xcb_connection_has_error(m_connection))
        return result;
    // Atoms no program created cannot be on offer: they are looked up, never made.
    std::vector<xcb_intern_atom_cookie_t> cookies;
    for (const SelectionFormat &format : formats)
        cookies.push_back(internAtom(m_connection, format.name.toUtf8(), true));
    if (!open()) {
        result.outcome =
            m_waitOutcome == SelectionOutcome::Cancelled ? SelectionOutcome::Cancelled : SelectionOutcome::NoServer;
        return result;
    }
    std::vector<xcb_atom_t> wanted;
    for (const xcb_intern_atom_cookie_t cookie : cookies)
        wanted.push_back(atom(cookie));

    const Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, m_clipboard), nullptr));
    if (!owner || owner->owner == XCB_WINDOW_NONE) {
        result.outcome = owner ? SelectionOutcome::NoOwner : SelectionOutcome::NoServer;
        return result;
    }

    QByteArray targets;
    result.outcome = request(m_targets);
    if (result.outcome == SelectionOutcome::Read)
        result.outcome = transfer(kMaxTargetsBytes, &targets);
    if (result.outcome != SelectionOutcome::Read)
        return result;
    std::vector<xcb_atom_t> offered(static_cast<std::size_t>(targets.size()) / sizeof(xcb_atom_t));
    std::memcpy(offered.data(), targets.constData(), offered.size() * sizeof(xcb_atom_t));

    const auto chosen = std::find_if(wanted.begin(), wanted.end(), [&offered](xcb_atom_t atom) {
        return atom != XCB_ATOM_NONE && std::find(offered.begin(), offered.end(), atom) != offered.end();
    });
    if (chosen == wanted.end()) {
        result.outcome = SelectionOutcome::NotOffered;
        return result;
    }
    const SelectionFormat &format = formats.at(chosen - wanted.begin());
    result.outcome = request(*chosen);
    if (result.outcome == SelectionOutcome::Read)
        result.outcome = transfer(format.maxBytes, &result.bytes);
    if (result.outcome == SelectionOutcome::Read)
        result.format = format.name;
    else
        result.bytes.clear();
    return result;
}

} // namespace

SelectionRead readX11Clipboard(const QByteArray &display, const QList<SelectionFormat> &formats,
                               std::chrono::milliseconds deadline, const std::function<bool()> &cancelled)
{
    Session session(display, Clock::now() + deadline, cancelled);
    return session.read(formats);
}

} // namespace exchange
