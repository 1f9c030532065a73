// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/BackgroundJob.h"

#include <QTest>

// Runs the event loop until every background job (a decode, a save, a copy) has applied
// its result or been dropped: how tests wait for the work they started, without sleeping.
inline bool finishBackgroundWork(int timeoutMs = 60000)
{
    return QTest::qWaitFor([] { return ui::BackgroundJob::pending() == 0; }, timeoutMs);
}
