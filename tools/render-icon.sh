#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the 256 px PNG icon from the SVG one; run it after changing the
# SVG and commit both. Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
rsvg-convert --width 256 --height 256 --format png --output pitchap.png pitchap.svg
