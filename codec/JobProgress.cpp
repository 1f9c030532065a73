// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "codec/JobProgress.h"

namespace codec {
namespace {

thread_local JobProgress *t_current = nullptr;

} // namespace

JobProgress *currentJob()
{
    return t_current;
}

JobScope::JobScope(JobProgress *job) : m_previous(t_current)
{
    t_current = job;
}

JobScope::~JobScope()
{
    t_current = m_previous;
}

} // namespace codec
