#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every text the code marks for translation has its English translation:
# lupdate, run over the sources into a copy of the translation file, finds
# no text that the file lacks and leaves no entry unfinished.
#   translations_complete_test.sh LUPDATE SOURCE_FOLDER TS_FILE
set -euo pipefail
lupdate=$1
sources=$2
ts=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$ts" "$work/copy.ts"
"$lupdate" -silent -recursive -no-obsolete -locations none "$sources" -ts "$work/copy.ts" \
    >"$work/lupdate.log" 2>&1 || { cat "$work/lupdate.log"; exit 1; }

unfinished=$(grep -c 'type="unfinished"' "$work/copy.ts" || true)
if [[ $unfinished -ne 0 ]]; then
    echo "FAIL: $unfinished texts have no English translation in $ts:"
    grep -B2 'type="unfinished"' "$work/copy.ts" | grep '<source>' | sed 's/^ */  /'
    echo "(bring the file up to date with: cmake --build BUILD --target update_translations)"
    exit 1
fi
# Entries whose text the code no longer has are dropped by the update: the
# file in the repository must not keep them either.
if ! cmp -s "$ts" "$work/copy.ts"; then
    echo "FAIL: $ts is not up to date with the code:"
    diff -u "$ts" "$work/copy.ts" | head -40
    exit 1
fi
echo "all texts translated"
