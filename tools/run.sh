#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds both programs (build/release/src/app/pitchap
# and build/release/src/cli/pitchap-cli) and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
# The same test as the program's own, before it is started: with no display
# the window cannot open, but pitchap-cli has just been built.
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" &&
    " $* " != *" -platform "* && " $* " != *" --platform "* ]]; then
    echo "pitchap: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set);" \
        "pitchap-cli designs and simulates from a shell: build/release/src/cli/pitchap-cli" >&2
    exit 1
fi
exec build/release/src/app/pitchap "$@"
