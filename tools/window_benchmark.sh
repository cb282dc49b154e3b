#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the window benchmark offscreen and on a virtual X display (Xvfb), each
# at the screen scales 1, 1.7 and 2 (QT_SCALE_FACTOR), and prints its figures,
# one line each, the ratio to a bare repaint last.
# Usage: tools/window_benchmark.sh [BUILD_DIR]   (default build/bench, which
# builds bench/window_benchmark and bench/tuning_window_benchmark; needs Xvfb
# for the X runs)
set -euo pipefail

build=${1:-$(dirname "$0")/../build/bench}
benchmark=$build/bench/window_benchmark
[[ -x "$benchmark" ]] || { echo "window_benchmark: $benchmark is not built" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/pitchap-window-benchmark-XXXXXX")
xvfb=
stop() {
    if [[ -n $xvfb ]]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap stop EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

run() {
    local platform=$1 scale=$2 program=${3:-$benchmark}
    # QtTest's own lines (PASS, Totals, …) are not figures.
    QT_QPA_PLATFORM=$platform QT_SCALE_FACTOR=$scale "$program" 2>&1 |
        sed -n 's/^QINFO *: *[^ ]* //p'
}

for scale in 1 1.7 2; do run offscreen "$scale"; done
tuning=$build/bench/tuning_window_benchmark
[[ -x "$tuning" ]] || { echo "window_benchmark: $tuning is not built" >&2; exit 1; }
for scale in 1 2; do run offscreen "$scale" "$tuning"; done

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 300); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || { echo "window_benchmark: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")
for scale in 1 1.7 2; do run xcb "$scale"; done
