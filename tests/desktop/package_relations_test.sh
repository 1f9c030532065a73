#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Zanvo developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Each package the project's build installs (scripts/packages.sh) is named by debian/control:
# in Build-Depends when the build uses it, in Depends when the editor does at run time. A
# library missing from Build-Depends would still build here, where it is installed, and
# fail where Debian builds packages, on a clean system.
# Usage: package_relations_test.sh SOURCE_DIR
set -uo pipefail
source=$1
source "$source/scripts/packages.sh"

# The package names of one field of debian/control, continuation lines included.
field() {
    awk -v name="$1:" '
        $1 == name { inside = 1; sub(/^[^:]*:/, ""); print; next }
        inside && /^[ \t]/ { print; next }
        /^#/ { next }
        { inside = 0 }' "$source/debian/control" |
        tr ',|' '\n\n' | sed -E 's/\(.*//; s/\[.*//; s/^[[:space:]]+//; s/[[:space:]]+$//' | grep -v '^$'
}
named=$(
    field Build-Depends
    field Depends
)

status=0
for package in "${ZANVO_BUILD_PACKAGES[@]}"; do
    case "$package" in
    g++ | make) continue ;; # build-essential, which Debian's builds always have
    esac
    if ! grep -qxF "$package" <<<"$named"; then
        echo "debian/control: $package is installed for the build but is neither a Build-Depends nor a Depends"
        status=1
    fi
done
exit $status
