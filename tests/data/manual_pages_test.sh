#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages as built: each renders with man, and lists every option
# its program's --help names.
#   manual_pages_test.sh PROGRAM PAGE [PROGRAM PAGE]...
set -uo pipefail
export LC_ALL=C.UTF-8 MANWIDTH=80 ASAN_OPTIONS=detect_leaks=0

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

while (($# >= 2)); do
    program=$1 page=$2
    shift 2
    name=$(basename "$program")
    if ! help=$("$program" --help); then
        fail "$name --help"
        continue
    fi
    # man maps the page's "\-" to "-"; col -b drops the bold and underline.
    if ! text=$(man -l "$page" 2>&1 | col -b) || [[ -z "$text" ]]; then
        fail "man -l $page"
        continue
    fi
    grep -q "^NAME" <<<"$text" || fail "$page has no NAME section"
    [[ "$text" == *"$name - "* ]] || fail "$page: NAME does not name $name"
    # Text that did not survive the page's encoding (the window's Cyrillic
    # labels) comes out as question marks.
    ! grep -n '??' <<<"$text" || fail "$page lost characters to its encoding"
    options=$(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u)
    [[ -n "$options" ]] || fail "$name --help names no option"
    for option in $options; do
        grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" <<<"$text" ||
            fail "$page lacks $option of $name --help"
    done
    echo "$page: $(wc -w <<<"$options") options"
done

((failures == 0))
