#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs each fuzzer for a bounded time (default 10 minutes each) on both
# cores, starting from its regression corpus. New interesting inputs go to
# build/fuzz/corpus-work/<target>; a crashing input is written there too and
# belongs in fuzz/corpus/<target> once its fault is fixed.
#   tools/fuzz.sh [seconds per fuzzer] [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
shift || true
targets=("$@")
[[ ${#targets[@]} -eq 0 ]] &&
    targets=(str_to_float float_round_trip design analysis samples_file batch_line command_line)

tools/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

for t in "${targets[@]}"; do
    work=build/fuzz/corpus-work/$t
    mkdir -p "$work"
    echo "=== fuzz_$t for $seconds s ==="
    build/fuzz/fuzz/fuzz_$t -max_total_time="$seconds" -jobs=2 -workers=2 \
        -artifact_prefix="$work/" -print_final_stats=1 "$work" "fuzz/corpus/$t" 2>&1 |
        grep -E "stat::number_of_executed_units|ERROR|SUMMARY|property violated" || true
done
