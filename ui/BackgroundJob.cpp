// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/BackgroundJob.h"

#include "ui/BusyCursor.h"

#include <QFutureWatcher>
#include <QProgressDialog>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace ui {
namespace {

// Count of jobs constructed and not yet settled. Each constructor adds one, and settle subtracts
// it once, because settle's m_pending guard lets the destructor, abandon and workReturned all call
// it. g_pendingBeforeExit counts the same way, but only jobs whose feedback has finishBeforeExit
// set.
int g_pending = 0;
int g_pendingBeforeExit = 0;

// The dialog's bar in steps, and how often it follows the work.
constexpr int kBarSteps = 1000;
constexpr int kBarUpdateMs = 100;

} // namespace

QPointer<BackgroundJob> BackgroundJob::start(QWidget &window, JobFeedback feedback, Work work,
                                             std::function<void()> finished, QThreadPool *pool)
{
    // Parenting the job to the window lets the window's destruction delete the job. The destructor
    // then cancels the work and settles. The returned QPointer turns null once the job is gone,
    // whether it was deleted that way or by its own deleteLater.
    auto *job = new BackgroundJob(window, std::move(feedback), std::move(finished)); // owned by the window
    job->m_watcher->setFuture(QtConcurrent::run(pool ? pool : QThreadPool::globalInstance(),
                                                [progress = job->m_progress, work = std::move(work)] {
                                                    // The scope makes this job's progress the current
                                                    // one only while work runs, so deeper code that
                                                    // looks it up finds this job.
                                                    const codec::JobScope scope(progress.get());
                                                    work(*progress);
                                                }));
    return job;
}

BackgroundJob::BackgroundJob(QWidget &window, JobFeedback feedback, std::function<void()> finished)
    : QObject(&window), m_window(window), m_feedback(std::move(feedback)), m_finished(std::move(finished)),
      m_progress(std::make_shared<codec::JobProgress>()), m_watcher(new QFutureWatcher<void>(this)),
      m_dialogTimer(new QTimer(this))
{
    // Counts rise here, before any work can return, so pending() never misses a job that has just
    // been started.
    ++g_pending;
    if (m_feedback.finishBeforeExit)
        ++g_pendingBeforeExit;
    if (m_feedback.waitCursor)
        m_cursor = std::make_unique<BusyCursor>();
    // The watcher is a child of the job. A job deleted while its work still runs gets no
    // workReturned call, and `finished` is then dropped.
    connect(m_watcher, &QFutureWatcherBase::finished, this, &BackgroundJob::workReturned);
    m_dialogTimer->setSingleShot(true);
    connect(m_dialogTimer, &QTimer::timeout, this, &BackgroundJob::showDialog);
    // A single shot that opens the dialog. Work that returns sooner settles first, and settle
    // stops this timer, so no dialog ever appears.
    m_dialogTimer->start(m_feedback.dialogAfterMs);
}

BackgroundJob::~BackgroundJob()
{
    // A window that goes while the work runs: the work is told, its result is dropped.
    m_progress->cancel();
    // When workReturned has already settled, this call does nothing, since settle runs only once.
    settle();
}

bool BackgroundJob::cancelled() const
{
    return m_progress->cancelled();
}

QProgressDialog *BackgroundJob::dialog() const
{
    return m_dialog;
}

int BackgroundJob::pending()
{
    return g_pending;
}

int BackgroundJob::pendingBeforeExit()
{
    return g_pendingBeforeExit;
}

void BackgroundJob::abandon()
{
    // m_abandoned keeps workReturned from applying anything. Clearing m_finished releases what it
    // captured at once, such as the result holder that run shares. The job object itself waits for
    // the work to return.
    m_abandoned = true;
    m_progress->cancel();
    m_finished = nullptr;
    settle();
}

void BackgroundJob::cancel()
{
    m_progress->cancel();
}

void BackgroundJob::workReturned()
{
    if (!m_abandoned && m_finished) {
        // Moving the callback out before calling it means it runs at most once. Its captures are
        // released when this scope ends.
        const std::function<void()> finished = std::exchange(m_finished, nullptr);
        finished();
    }
    // Settling after `finished` has run means pending() falls to zero only after the result has
    // been applied.
    settle();
    // deleteLater rather than delete, because this runs inside the signal of the watcher, which is
    // a child of this job.
    deleteLater();
}

void BackgroundJob::settle()
{
    // The guard makes a second settle a no-op. Without it the global counts would fall twice for
    // one job.
    if (!m_pending)
        return;
    m_pending = false;
    --g_pending;
    if (m_feedback.finishBeforeExit)
        --g_pendingBeforeExit;
    m_cursor.reset();
    m_dialogTimer->stop();
    if (m_dialog) {
        m_dialog->hide();
        // Not at once: this may run inside the dialog's own cancel signal.
        m_dialog->deleteLater();
    }
}

void BackgroundJob::showDialog()
{
    // A timeout already queued when settle ran still arrives here, and it must not open a dialog
    // for finished work.
    if (!m_pending)
        return;
    const QString cancelText = m_feedback.cancellable ? QStringLiteral("取消") : QString();
    m_dialog = new QProgressDialog(m_feedback.label, cancelText, 0, 0, &m_window); // owned by the window
    // An empty cancel text does not remove the button; only setting a null button does.
    if (!m_feedback.cancellable)
        m_dialog->setCancelButton(nullptr);
    m_dialog->setWindowTitle(m_window.windowTitle());
    // Not modal and not taking the focus: the window goes on answering the user.
    m_dialog->setWindowModality(Qt::NonModal);
    m_dialog->setAttribute(Qt::WA_ShowWithoutActivating);
    // With both auto options off, reaching the maximum neither resets nor hides the dialog; only
    // settle hides it.
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
    connect(m_dialog, &QProgressDialog::canceled, this, [this] {
        if (m_feedback.onCancel == JobFeedback::OnCancel::Abandon)
            abandon();
        else
            cancel();
    });
    updateDialog();
    m_dialog->show();
    // The same timer is reused. Dropping its old connection stops showDialog from running again,
    // and it now repeats every kBarUpdateMs to follow the work until settle stops it.
    m_dialogTimer->disconnect();
    m_dialogTimer->setSingleShot(false);
    connect(m_dialogTimer, &QTimer::timeout, this, &BackgroundJob::updateDialog);
    m_dialogTimer->start(kBarUpdateMs);
}

void BackgroundJob::updateDialog()
{
    if (!m_dialog)
        return;
    const qint64 total = m_progress->total();
    if (total <= 0) {
        m_dialog->setRange(0, 0); // a busy bar: no measure of the work is known
        return;
    }
    m_dialog->setRange(0, kBarSteps);
    // For done 3 of total 7: 3 * 1000 / 7 = 428 steps. A done above total, or below zero, is
    // clamped to 1000 or 0. The product is taken in qint64.
    m_dialog->setValue(int(std::clamp<qint64>(m_progress->done() * kBarSteps / total, 0, kBarSteps)));
}

} // namespace ui
