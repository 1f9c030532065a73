// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/EndOnSignal.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace app {
namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};
// The one thing a signal handler may safely do: write a byte to a pipe the loop watches.
int g_pipe[2] = {-1, -1};

extern "C" void onSignal(int)
{
    // errno is restored because write may change it, and the code the signal interrupted may be
    // about to read errno.
    const int saved = errno;
    const char byte = 1;
    // The pipe is non-blocking, so a full pipe makes this write fail instead of blocking the
    // handler; the bytes already waiting still wake the loop.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

void setHandler(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by the signal resume rather than fail with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

} // namespace

EndOnSignal::EndOnSignal(std::function<void()> end) : m_end(std::move(end))
{
    // Only the first live instance gets the pipe; a second one, or a failed pipe2, leaves the
    // object without a notifier and without handlers.
    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] {
        char bytes[16];
        // Draining every waiting byte means that several signals arriving together run end once
        // for this wake-up; on an empty non-blocking pipe, read returns -1 and the loop stops.
        while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
        }
        if (m_end)
            m_end();
    });
    setHandler(onSignal);
}

EndOnSignal::~EndOnSignal()
{
    if (!m_notifier)
        return;
    // The default handlers go back before the pipe is closed, so a signal arriving after this
    // point never writes to a closed descriptor.
    setHandler(SIG_DFL);
    m_notifier.reset();
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

} // namespace app
