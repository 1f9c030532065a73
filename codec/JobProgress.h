// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <atomic>

namespace codec {

// How far work running off the interface thread has come, and whether the user asked it
// to stop. The worker writes it, the interface thread reads it: every member is atomic.
class JobProgress {
public:
    // done of total steps (rows, bytes, frames); a total of 0 means no measure is known.
    void report(qint64 done, qint64 total)
    {
        m_total.store(total, std::memory_order_relaxed);
        m_done.store(done, std::memory_order_relaxed);
    }
    qint64 done() const { return m_done.load(std::memory_order_relaxed); }
    qint64 total() const { return m_total.load(std::memory_order_relaxed); }

    void cancel() { m_cancelled.store(true, std::memory_order_relaxed); }
    bool cancelled() const { return m_cancelled.load(std::memory_order_relaxed); }

private:
    std::atomic<qint64> m_done{0};
    std::atomic<qint64> m_total{0};
    std::atomic<bool> m_cancelled{false};
};

// The progress of the job the calling thread works for, so that a decoder deep in a call
// reports without every signature carrying it; null outside a job.
JobProgress *currentJob();

// Makes the job current on this thread for the scope's life.
class JobScope {
public:
    explicit JobScope(JobProgress *job);
    ~JobScope();
    JobScope(const JobScope &) = delete;
    JobScope &operator=(const JobScope &) = delete;

private:
    JobProgress *m_previous;
};

// Reports to the current job, if there is one.
inline void reportProgress(qint64 done, qint64 total)
{
    if (JobProgress *job = currentJob())
        job->report(done, total);
}

// Whether the current job was cancelled: its result will be thrown away, so stopping
// early only saves time and memory.
inline bool jobCancelled()
{
    const JobProgress *job = currentJob();
    return job && job->cancelled();
}

} // namespace codec
