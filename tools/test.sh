#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test: the normal build,
# the AddressSanitizer + UndefinedBehaviorSanitizer build, and the fuzzers'
# regression corpora with short fuzzing runs; then builds the Debian package
# and checks it and the desktop files with their validators.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh --tests

echo "=== format ==="
tools/check-format.sh

for preset in dev asan fuzz; do
    echo "=== $preset build ==="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done

echo "=== package ==="
tools/validate-package.sh
