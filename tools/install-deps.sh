#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages the project needs. Run as root; otherwise
# prints the commands to run.
#   tools/install-deps.sh           what building and running both programs needs
#   tools/install-deps.sh --tests   that, plus the test, benchmark, fuzzing and
#                                   packaging tools and the locales the tests use
set -euo pipefail

packages=(
    cmake ninja-build make g++ pkg-config            # make: a plain "cmake -S . -B DIR" uses it
    lld                                              # the faster linker, used where installed
    help2man                                         # the manual pages, from --help
    qt6-base-dev qt6-charts-dev libqt6opengl6-dev   # the window (Charts needs the OpenGL module)
    qt6-svg-dev                                      # the chart saved as SVG
    qt6-tools-dev qt6-l10n-tools qt6-tools-dev-tools # the English texts (lupdate, lrelease)
    qt6-qpa-plugins                                  # the window on X11 and Wayland
    libeigen3-dev                                    # linear algebra
    libnlopt-cxx-dev                                 # derivative-free optimisation (tuning)
    nlohmann-json3-dev                               # the project file's JSON
    fonts-liberation                                 # a metric twin of "Times New Roman"
    fonts-dejavu-core                                # the design report's font (Cyrillic, ✓ ✗)
)
test_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev       # tests and benchmarks
    clang libclang-rt-14-dev clang-format            # libFuzzer targets, the format check
    xvfb xdotool openbox x11-utils                   # end-to-end window tests and screenshots
    dpkg-dev file lintian                            # the Debian package and its check
    debootstrap                                      # tools/check-package-install.sh
    desktop-file-utils appstream shared-mime-info    # the launcher entry's, metainfo's, MIME type's checks
    python3                                          # the scripts that recompute the tests' figures
    qpdf poppler-utils                               # the design report's PDF check
    locales
)
test_locales=()

case ${1:-} in
    "") ;;
    --tests)
        packages+=("${test_packages[@]}")
        test_locales=(ru_RU de_DE fr_FR)
        ;;
    *) echo "usage: tools/install-deps.sh [--tests]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
    if [[ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" != installed ]]; then
        missing+=("$p")
    fi
done

missing_locales=()
for l in ${test_locales[@]+"${test_locales[@]}"}; do
    if ! locale -a 2>/dev/null | grep -qix "$l.utf8"; then missing_locales+=("$l"); fi
done

if [[ ${#missing[@]} -eq 0 && ${#missing_locales[@]} -eq 0 ]]; then
    exit 0
fi

apt_command="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
if [[ $(id -u) -ne 0 ]]; then
    echo "pitchap needs packages or locales that are not installed. As root, run:" >&2
    [[ ${#missing[@]} -gt 0 ]] && echo "  $apt_command" >&2
    for l in ${missing_locales[@]+"${missing_locales[@]}"}; do
        echo "  localedef -i $l -c -f UTF-8 $l.UTF-8" >&2
    done
    exit 1
fi

if [[ ${#missing[@]} -gt 0 ]]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
for l in ${missing_locales[@]+"${missing_locales[@]}"}; do
    echo "Generating locale $l.UTF-8"
    localedef -i "$l" -c -f UTF-8 "$l.UTF-8" || true # -c: warnings are not failures
done
