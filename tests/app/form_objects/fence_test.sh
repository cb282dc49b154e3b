#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The main window's object model stays behind its fence: only the main
# window, the program and the tests that pin the model down include
# app/form_objects or name its classes. Everything else (the core, the
# command-line tool, the other windows, benchmarks, fuzzers) works with the
# core's typed functions.
# Usage: fence_test.sh <source root>
set -euo pipefail
root=$1
cd "$root"

allowed='^(src/app/form_objects|src/app/main_window|src/app/program|tests/app/form_objects|tests/app/main_window)/|^tests/app/window_test_support\.(h|cpp)$'
classes='\b(TController2?|TStorage2?)\b|app/form_objects/'

status=0
while IFS= read -r file; do
    if [[ ! $file =~ $allowed ]]; then
        grep -nE "$classes" "$file" | sed "s|^|$file:|"
        status=1
    fi
done < <(grep -rlE "$classes" src tests bench fuzz tools --include='*.h' --include='*.cpp' || true)

if ((status)); then
    echo "the main window's object model is used outside its fence (see above)" >&2
fi
exit $status
