#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Zanvo developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Every file of the tree says its licence and copyright (REUSE), checked by Debian's reuse.
# Usage: reuse_lint_test.sh SOURCE_DIR
set -uo pipefail
source=$1
# Without git, reuse cannot tell the build folders from the sources.
if ! git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "not a git checkout: skipped"
    exit 77
fi
if ! reuse --root "$source" lint; then
    echo
    echo "A file without the copyright and licence lines above: scripts/spdx-headers adds them;"
    echo "a picture or other file that cannot carry a comment goes into .reuse/dep5."
    exit 1
fi
