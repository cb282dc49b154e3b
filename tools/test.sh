#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test: the normal build,
# the AddressSanitizer + UndefinedBehaviorSanitizer build, and the fuzzers'
# regression corpora with short fuzzing runs; then makes the Debian package
# from the normal build and checks it and the desktop files with their
# validators. At the end, also after a failure, it prints how long each
# stage took.
set -euo pipefail
cd "$(dirname "$0")/.."

stages=()
seconds=()
stage_start=$SECONDS
# stage NAME: the commands from here on are NAME's, up to the next stage.
stage() {
    end_stage
    echo "=== $1 ==="
    stages+=("$1")
    stage_start=$SECONDS
}
end_stage() {
    if ((${#seconds[@]} < ${#stages[@]})); then
        seconds+=($((SECONDS - stage_start)))
    fi
}
report_times() {
    end_stage
    echo "=== time per stage ==="
    local i
    for i in "${!stages[@]}"; do
        printf '%-12s %3d:%02d\n' "${stages[i]}" $((seconds[i] / 60)) $((seconds[i] % 60))
    done
    printf '%-12s %3d:%02d\n' total $((SECONDS / 60)) $((SECONDS % 60))
}
trap report_times EXIT

stage install
tools/install-deps.sh --tests

stage format
tools/check-format.sh

for preset in dev asan fuzz; do
    stage "$preset build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    stage "$preset tests"
    ctest --preset "$preset"
done

# The dev build holds everything the package installs: made from it, the
# package needs no release build of its own.
stage package
tools/validate-package.sh build/dev
