#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Zanvo developers
# SPDX-License-Identifier: GPL-3.0-or-later

# lintian on the packages scripts/package made: no error, no warning, and no information tag
# that is not overridden with its reason in debian/zanvo.lintian-overrides.
# Usage: package_lintian_test.sh PACKAGE_DIR VERSION
set -uo pipefail
folder=$1 version=$2
shopt -s nullglob
changes=("$folder"/zanvo_"$version"_*.changes)
if [ ${#changes[@]} -ne 1 ]; then
    echo "expected one zanvo_${version}_*.changes in $folder, found ${#changes[@]}"
    exit 1
fi
lintian --fail-on error,warning,info --display-info --show-overrides "${changes[0]}"
