#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds both programs (build/release/src/app/pitchap
# and build/release/src/cli/pitchap-cli) and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/src/app/pitchap "$@"
