#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build,
# the AddressSanitizer + UndefinedBehaviorSanitizer build, and the fuzzers'
# regression corpora with short fuzzing runs.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh

for preset in dev asan fuzz; do
    echo "=== $preset build ==="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
