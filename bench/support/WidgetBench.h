// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Offscreen.h"

#include "ui/Platform.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

namespace bench {

// Runs the registered benchmarks inside a widget application set up as the editor sets
// itself up. beforeExit runs while the application still exists, so that widgets made
// for the benchmarks can go before it.
inline int runWidgetBenchmarks(int argc, char **argv, const std::function<void()> &beforeExit = {})
{
    preferOffscreen();
    QApplication app(argc, argv);
    ui::preparePlatform();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeExit)
        beforeExit();
    return 0;
}

} // namespace bench
