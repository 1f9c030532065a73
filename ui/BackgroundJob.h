// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "codec/JobProgress.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QProgressDialog;
class QThreadPool;
class QTimer;
class QWidget;
template <typename T>
class QFutureWatcher;

namespace ui {

class BusyCursor;

// What the user sees of a job while it runs.
struct JobFeedback {
    QString label;           // the progress dialog's text, "正在读取图片…"
    bool cancellable = true; // the dialog offers 取消
    // What 取消 does: Abandon drops the result, as a newer job does with an older one;
    // Ask only asks the work to stop, and the result (which tells whether it stopped)
    // is still applied: a save that had begun writing then reports where it went.
    enum class OnCancel { Abandon, Ask } onCancel = OnCancel::Abandon;
    bool waitCursor = true;
    int dialogAfterMs = 500; // work that ends sooner shows no dialog
    // Work the program lets end before it quits, however the window went: a save.
    bool finishBeforeExit = false;
};

// Heavy work run off the interface thread, its result applied on it. The work runs on a
// pool thread with the job's progress current (codec::currentJob), so that a decoder
// deep inside reports how far it is and stops early once cancelled. `finished` runs on
// the interface thread after the work has returned, unless the job was abandoned
// first. Work still running after a moment shows a progress dialog over the window
// (not modal: the window keeps answering) and the wait cursor. The job belongs to the
// window: a window that is gone applies nothing. It deletes itself once its work has
// returned, which frees what the work held.
class BackgroundJob : public QObject {
public:
    using Work = std::function<void(codec::JobProgress &)>;

    // pool: where the work runs; the global pool when null.
    static QPointer<BackgroundJob> start(QWidget &window, JobFeedback feedback, Work work,
                                         std::function<void()> finished, QThreadPool *pool = nullptr);

    // The work returns a T, which is moved into apply. Work that runs out of memory
    // (std::bad_alloc) or throws gives a default T: no picture, a failed save.
    template <typename T, typename W, typename A>
    static QPointer<BackgroundJob> run(QWidget &window, JobFeedback feedback, W work, A apply,
                                       QThreadPool *pool = nullptr)
    {
        auto result = std::make_shared<T>();
        return start(
            window, std::move(feedback),
            [result, work = std::move(work)](codec::JobProgress &progress) {
                try {
                    *result = work(progress);
                } catch (const std::exception &) {
                    *result = T();
                }
            },
            [result, apply = std::move(apply)] { apply(std::exchange(*result, T())); }, pool);
    }

    ~BackgroundJob() override;

    // Asks the work to stop and drops its result: `finished` never runs. The dialog and
    // the wait cursor go at once; the memory goes when the work returns.
    void abandon();
    // Asks the work to stop; `finished` still runs when it returns.
    void cancel();
    bool cancelled() const;
    // The progress dialog once it shows; null before and after.
    QProgressDialog *dialog() const;

    // Jobs whose result is still to come: tests wait for none.
    static int pending();
    // Of those, the ones to finish before the program quits (finishBeforeExit).
    static int pendingBeforeExit();

private:
    BackgroundJob(QWidget &window, JobFeedback feedback, std::function<void()> finished);
    void workReturned();
    void showDialog();
    void updateDialog();
    void settle(); // no longer pending: the dialog and the cursor go

    QWidget &m_window;
    JobFeedback m_feedback;
    std::function<void()> m_finished;
    std::shared_ptr<codec::JobProgress> m_progress;
    std::unique_ptr<BusyCursor> m_cursor;
    QFutureWatcher<void> *m_watcher = nullptr;
    QTimer *m_dialogTimer = nullptr;
    QPointer<QProgressDialog> m_dialog;
    bool m_pending = true;
    bool m_abandoned = false;
};

} // namespace ui
