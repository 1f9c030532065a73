// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <chrono>
#include <functional>

namespace exchange {

// One format a read may take, and the most bytes of it that it accepts.
struct SelectionFormat {
    QString name; // a MIME type, as X11 programs name their targets
    qint64 maxBytes = 0;
};

enum class SelectionOutcome {
    Read,       // bytes hold the owner's data in format
    NoOwner,    // nothing is on the clipboard
    NotOffered, // the owner offers none of the formats asked for
    Refused,    // the owner refused a request or broke a transfer off
    TooLarge,   // the data is larger than its format accepts
    TimedOut,   // the owner did not finish before the deadline
    Cancelled,
    NoServer, // no X server could be reached
};

struct SelectionRead {
    SelectionOutcome outcome = SelectionOutcome::NoServer;
    QString format;
    QByteArray bytes;
};

// Reads the CLIPBOARD selection of an X server over a connection of its own (display: as
// $DISPLAY names one; empty for $DISPLAY itself), asking its owner for the list of targets
// once and then for the first of formats it offers, and for nothing more. Everything the
// owner does counts against one deadline, and incremental transfers against the byte cap
// as they arrive. Blocks the calling thread until the read ends, the deadline passes or
// cancelled (looked at every fiftieth of a second) says so: it belongs on a worker thread.
SelectionRead readX11Clipboard(const QByteArray &display, const QList<SelectionFormat> &formats,
                               std::chrono::milliseconds deadline, const std::function<bool()> &cancelled = {});

} // namespace exchange
