// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/ClipboardPaste.h"

#include "exchange/X11ClipboardReader.h"
#include "ui/BusyCursor.h"

#include <QClipboard>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QMimeData>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include <chrono>

namespace exchange {
namespace {

// All the owner gets to answer a paste: a program that takes longer is not waited for.
constexpr std::chrono::milliseconds kPasteDeadline{2000};
// Pictures past this many bytes (a 64-megapixel picture as 32-bit BMP) are not taken
// from another program; a list of copied files is never near a mebibyte.
constexpr qint64 kMaxPastedPictureBytes = qint64{256} << 20;
constexpr qint64 kMaxPastedListBytes = qint64{1} << 20;

bool readsThroughQt()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    // This program's own clipboard is answered from memory, without asking the server.
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return !clipboard || clipboard->ownsClipboard();
}

} // namespace

qint64 maxPastedBytes(const QString &format)
{
    return format.startsWith(QLatin1String("image/")) ? kMaxPastedPictureBytes : kMaxPastedListBytes;
}

ClipboardPaste::ClipboardPaste(QObject *parent) : QObject(parent)
{
    // One for a read, one more for the read it supersedes while that one winds down.
    m_pool.setMaxThreadCount(2);
}

ClipboardPaste::~ClipboardPaste()
{
    giveUp();
    m_pool.waitForDone();
}

bool ClipboardPaste::reading() const
{
    return m_watcher != nullptr;
}

void ClipboardPaste::giveUp()
{
    // The worker sees the cancel within a fiftieth of a second and closes its connection.
    if (m_watcher)
        m_watcher->cancel();
    release();
}

void ClipboardPaste::release()
{
    if (m_watcher) {
        m_watcher->disconnect(this);
        m_watcher->deleteLater();
        m_watcher = nullptr;
    }
    m_done = nullptr;
    m_busy.reset();
}

void ClipboardPaste::read(const QStringList &formats, const ClipboardDone &done)
{
    giveUp();
    if (readsThroughQt()) {
        readSystemClipboard(formats, done);
        return;
    }
    QList<SelectionFormat> wanted;
    for (const QString &format : formats)
        wanted.append({format, maxPastedBytes(format)});
    m_done = done;
    m_busy = std::make_unique<ui::BusyCursor>();
    m_watcher = new QFutureWatcher<SelectionRead>(this);
    connect(m_watcher, &QFutureWatcherBase::finished, this, &ClipboardPaste::finished);
    m_watcher->setFuture(QtConcurrent::run(
        &m_pool,
        [](QPromise<SelectionRead> &promise, const QByteArray &display, const QList<SelectionFormat> &asked) {
            promise.addResult(
                readX11Clipboard(display, asked, kPasteDeadline, [&promise] { return promise.isCanceled(); }));
        },
        qgetenv("DISPLAY"), wanted));
}

void ClipboardPaste::finished()
{
    if (!m_watcher)
        return;
    const QFuture<SelectionRead> future = m_watcher->future();
    const ClipboardDone done = std::move(m_done);
    release();
    if (future.isCanceled() || future.resultCount() == 0 || !done)
        return;
    const SelectionRead result = future.result();
    if (result.outcome != SelectionOutcome::Read) {
        done(nullptr);
        return;
    }
    QMimeData data;
    data.setData(result.format, result.bytes);
    done(&data);
}

} // namespace exchange
