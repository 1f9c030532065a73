// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BackgroundWork.h"

#include "ui/BackgroundJob.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <new>
#include <optional>
#include <string>

namespace {

// Holds the work until the test lets it go on, so that the job is surely still running.
struct Gate {
    // QSemaphore starts with no resources, so pass() blocks the worker until open() releases one,
    // and each open() lets exactly one pass() through.
    QSemaphore opened;
    void open() { opened.release(); }
    void pass() { opened.acquire(); }
};

class BackgroundJobTest : public ::testing::Test {
protected:
    // Every test ends by requiring finishBackgroundWork() to succeed, so a job one test leaves
    // running is expected to be finished before the next test starts.
    void TearDown() override { EXPECT_TRUE(finishBackgroundWork()); }

    // Shared by most tests: the dialog test checks this exact label text, and the one-minute delay
    // means only tests that set dialogAfterMs to 0 expect to see the dialog.
    static ui::JobFeedback quiet()
    {
        ui::JobFeedback feedback;
        feedback.label = QStringLiteral("正在读取图片…");
        feedback.dialogAfterMs = 60 * 1000; // no dialog unless a test wants one
        return feedback;
    }

    // Parent window handed to each job; the test about a window that goes away uses a local widget
    // instead.
    QWidget window;
};

TEST_F(BackgroundJobTest, TheWorkRunsOffTheInterfaceThreadAndItsResultIsAppliedOnIt)
{
    QThread *workThread = nullptr;
    QThread *applyThread = nullptr;
    int applied = 0;
    // run<int> takes the parent, the feedback, the work (given a JobProgress, returning the
    // result) and the apply callback that receives that result.
    ui::BackgroundJob::run<int>(
        window, quiet(),
        [&workThread](codec::JobProgress &) {
            workThread = QThread::currentThread();
            return 42;
        },
        [&](int result) {
            applyThread = QThread::currentThread();
            applied = result;
        });
    EXPECT_EQ(applied, 0) << "never before the event loop runs";
    // One job is counted as awaited until finishBackgroundWork is expected to run the work and
    // deliver its result through the event loop.
    EXPECT_EQ(ui::BackgroundJob::pending(), 1);
    ASSERT_TRUE(finishBackgroundWork());
    EXPECT_EQ(applied, 42);
    // The test runs on the interface thread, so the work must report another thread and apply must
    // report this one.
    EXPECT_NE(workThread, QThread::currentThread());
    EXPECT_EQ(applyThread, QThread::currentThread());
}

// Superseded work: its result is never applied, and what it made goes once it returns.
TEST_F(BackgroundJobTest, AnAbandonedJobAppliesNothingAndFreesItsResult)
{
    Gate gate;
    // weak_ptr observes the result without owning it, so expired() turns true only once every
    // shared_ptr to it, including the one the job got back, is gone.
    std::weak_ptr<int> made;
    bool applied = false;
    // QPointer turns null when the job object is deleted, which the test waits for after the work
    // returns.
    QPointer<ui::BackgroundJob> job = ui::BackgroundJob::run<std::shared_ptr<int>>(
        window, quiet(),
        [&gate, &made](codec::JobProgress &) {
            gate.pass();
            auto picture = std::make_shared<int>(7);
            made = picture;
            return picture;
        },
        [&applied](std::shared_ptr<int>) { applied = true; });
    ASSERT_TRUE(job);
    // Abandoned while the work still waits at the gate, so no result exists yet.
    job->abandon();
    EXPECT_EQ(ui::BackgroundJob::pending(), 0) << "nobody waits for it any more";
    // Abandoning drops the wait cursor at once, not when the work ends.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    gate.open();
    // Polls for up to 60000 ms until both the job object is deleted and the result has been freed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return job.isNull() && made.expired(); }, 60000));
    EXPECT_FALSE(applied);
}

TEST_F(BackgroundJobTest, WorkThatRunsOutOfMemoryGivesNoResult)
{
    std::optional<int> applied;
    ui::BackgroundJob::run<std::optional<int>>(
        window, quiet(), [](codec::JobProgress &) -> std::optional<int> { throw std::bad_alloc(); },
        [&applied](std::optional<int> result) { applied = result.value_or(-1); });
    ASSERT_TRUE(finishBackgroundWork());
    // The bad_alloc thrown in the work does not escape: apply still runs, with an empty optional,
    // giving -1.
    EXPECT_EQ(applied, -1);
}

TEST_F(BackgroundJobTest, TheWaitCursorShowsUntilTheResultIsApplied)
{
    Gate gate;
    ui::BackgroundJob::run<int>(
        window, quiet(),
        [&gate](codec::JobProgress &) {
            gate.pass();
            return 1;
        },
        [](int) { EXPECT_NE(QGuiApplication::overrideCursor(), nullptr); });
    // Set by run() itself, before any turn of the event loop.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    gate.open();
    ASSERT_TRUE(finishBackgroundWork());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// One row: name becomes the test-name suffix, onCancel is what the job does on cancel, applied is
// whether the result is still expected to reach apply.
struct CancelCase {
    const char *name;
    ui::JobFeedback::OnCancel onCancel;
    bool applied;
};

class CancelTest : public BackgroundJobTest, public ::testing::WithParamInterface<CancelCase> {};

// Work still running shows Qt's progress dialog, in Chinese, with its bar following the
// work; 取消 asks the work to stop, and either drops its result or still applies it.
TEST_P(CancelTest, TheDialogFollowsTheWorkAndItsCancelStopsIt)
{
    // reported tells the test progress has been reported; gate holds the work until cancel has
    // been clicked.
    Gate reported;
    Gate gate;
    // Atomic because the worker thread writes it while the test thread later reads it.
    std::atomic<bool> sawCancel{false};
    std::optional<bool> applied;
    ui::JobFeedback feedback = quiet();
    feedback.dialogAfterMs = 0;
    feedback.onCancel = GetParam().onCancel;
    QPointer<ui::BackgroundJob> job = ui::BackgroundJob::run<bool>(
        window, feedback,
        [&](codec::JobProgress &progress) {
            // A quarter done; the dialog's range is 0 to 1000, so its bar should read 25 * 1000 /
            // 100 = 250.
            codec::reportProgress(25, 100);
            reported.open();
            gate.pass();
            // Read only after the gate opens, which is after the click, so it records whether the
            // cancel reached the work.
            sawCancel = progress.cancelled();
            return true;
        },
        [&applied](bool result) { applied = result; });
    reported.pass();
    // The bar is updated asynchronously, so the test polls until the dialog exists and reads 250.
    ASSERT_TRUE(QTest::qWaitFor([&job] { return job && job->dialog() && job->dialog()->value() == 250; }, 60000));
    QProgressDialog *dialog = job->dialog();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->labelText(), QStringLiteral("正在读取图片…"));
    EXPECT_EQ(dialog->maximum(), 1000);
    // The dialog's only push button is taken to be its cancel button.
    QPushButton *cancel = dialog->findChild<QPushButton *>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("取消"));

    // Clicked before the gate opens, so the work is still running when it is cancelled.
    cancel->click();
    EXPECT_TRUE(job->cancelled());
    gate.open();
    // Gone once its work has returned, whether or not its result was applied.
    ASSERT_TRUE(QTest::qWaitFor([&job] { return job.isNull(); }, 60000));
    EXPECT_TRUE(sawCancel);
    // Abandon expects no apply; Ask still expects the result applied.
    EXPECT_EQ(applied.has_value(), GetParam().applied);
}

// The name lambda gives each instance a readable suffix, Abandon or Ask, instead of an index.
INSTANTIATE_TEST_SUITE_P(OnCancel, CancelTest,
                         ::testing::Values(CancelCase{"Abandon", ui::JobFeedback::OnCancel::Abandon, false},
                                           CancelCase{"Ask", ui::JobFeedback::OnCancel::Ask, true}),
                         [](const ::testing::TestParamInfo<CancelCase> &row) { return std::string(row.param.name); });

TEST_F(BackgroundJobTest, WorkWithoutAMeasureShowsABusyBar)
{
    Gate gate;
    ui::JobFeedback feedback = quiet();
    feedback.dialogAfterMs = 0;
    QPointer<ui::BackgroundJob> job = ui::BackgroundJob::run<int>(
        window, feedback,
        [&gate](codec::JobProgress &) {
            gate.pass();
            return 0;
        },
        [](int) {});
    ASSERT_TRUE(QTest::qWaitFor([&job] { return job && job->dialog() && job->dialog()->isVisible(); }, 60000));
    // A range of 0 to 0 is how QProgressDialog shows a busy bar; this work never reports progress.
    EXPECT_EQ(job->dialog()->minimum(), 0);
    EXPECT_EQ(job->dialog()->maximum(), 0);
    gate.open();
    ASSERT_TRUE(finishBackgroundWork());
}

// The window the job belongs to goes while the work runs: nothing is applied to it.
TEST_F(BackgroundJobTest, AJobOfAWindowThatIsGoneAppliesNothing)
{
    Gate gate;
    bool applied = false;
    {
        // Destroyed at the end of the block while the work still waits at the gate.
        QWidget gone;
        ui::BackgroundJob::run<int>(
            gone, quiet(),
            [&gate](codec::JobProgress &) {
                gate.pass();
                return 1;
            },
            [&applied](int) { applied = true; });
    }
    // The window going away removes its job from the pending count and the wait cursor at once.
    EXPECT_EQ(ui::BackgroundJob::pending(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    gate.open();
    // Waits on the pool directly, then processes events once so any queued apply would have been
    // delivered.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_FALSE(applied);
}

} // namespace
