// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "exchange/Context.h"

#include <QObject>
#include <QStringList>
#include <QThreadPool>

#include <memory>

template <typename T>
class QFutureWatcher;

namespace ui {
class BusyCursor;
}

namespace exchange {

struct SelectionRead;

// Reads the system clipboard for a paste without the interface thread waiting for the
// program that owns it. On X11 a worker asks the owner over a connection of its own, with a
// deadline and a cap on the bytes taken; the clipboard this program owns itself, and every
// other platform, are read through Qt at once.
class ClipboardPaste : public QObject {
public:
    explicit ClipboardPaste(QObject *parent = nullptr);
    ~ClipboardPaste() override; // gives up a read still running

    // Hands what the clipboard holds in one of formats (the preferred first) to done, on
    // this thread: at once, or once read; null when it holds nothing. A new read supersedes
    // one still running, whose done is never called.
    void read(const QStringList &formats, const ClipboardDone &done);
    // A read is running on the worker.
    bool reading() const;

private:
    void finished();
    void giveUp();
    void release();

    // Its own thread, so that a paste never queues behind other background work.
    QThreadPool m_pool;
    QFutureWatcher<SelectionRead> *m_watcher = nullptr; // a child, while a read runs
    ClipboardDone m_done;
    std::unique_ptr<ui::BusyCursor> m_busy; // the paste is on its way
};

// The most bytes a paste accepts in a format: a picture's data, or a list of files.
qint64 maxPastedBytes(const QString &format);

} // namespace exchange
