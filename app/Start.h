// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace app {

// The start routine: runs the whole life of the program and returns its exit code.
int start(int argc, char **argv);

} // namespace app
