// SPDX-FileCopyrightText: 2026 Zanvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Start.h"

int main(int argc, char **argv)
{
    return app::start(argc, argv);
}
