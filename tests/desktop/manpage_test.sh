#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Zanvo developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The manual page renders without a warning from man and groff, is the page of the editor's
# version, and documents every option that the editor's --help names.
# Usage: manpage_test.sh PAGE EDITOR
set -uo pipefail
page=$1 editor=$2
export LC_ALL=C.UTF-8 MANWIDTH=80

warnings=$(mktemp)
trap 'rm -f "$warnings"' EXIT
text=$(man --warnings -E UTF-8 -l "$page" 2>"$warnings") || {
    echo "man failed on $page"
    exit 1
}
if [ -s "$warnings" ]; then
    cat "$warnings"
    exit 1
fi

status=0
version=$("$editor" --version | awk '{ print $2 }')
if ! grep -qE "^\.TH .*\"Zanvo $version\"" "$page"; then
    echo "$page: its .TH line does not name Zanvo $version"
    status=1
fi
for option in $("$editor" --help | grep -oE -- '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,'); do
    if ! grep -qE -- "(^|[ ,])$option([ ,]|$)" <<<"$text"; then
        echo "$page: the option $option of --help is not described"
        status=1
    fi
done
exit $status
