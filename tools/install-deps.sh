#!/usr/bin/env bash
# Installs every Debian 12 package the project needs and generates the
# locales its tests use. Run as root; otherwise prints the commands to run.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-charts-dev libqt6opengl6-dev   # the window (Charts needs the OpenGL module)
    qt6-svg-dev                                      # the chart saved as SVG
    fonts-liberation                                 # a metric twin of "Times New Roman"
    xvfb xdotool openbox                             # end-to-end window tests and screenshots
    libgtest-dev libgmock-dev libbenchmark-dev       # tests and benchmarks
    libeigen3-dev                                    # linear algebra of the closed-loop analysis
    clang libclang-rt-14-dev                         # libFuzzer targets
    locales
)
test_locales=(ru_RU de_DE fr_FR)

missing=()
for p in "${packages[@]}"; do
    if [[ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" != installed ]]; then
        missing+=("$p")
    fi
done

missing_locales=()
for l in "${test_locales[@]}"; do
    if ! locale -a 2>/dev/null | grep -qix "$l.utf8"; then missing_locales+=("$l"); fi
done

if [[ ${#missing[@]} -eq 0 && ${#missing_locales[@]} -eq 0 ]]; then
    exit 0
fi

apt_command="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
if [[ $(id -u) -ne 0 ]]; then
    echo "pitchap needs packages or locales that are not installed. As root, run:" >&2
    [[ ${#missing[@]} -gt 0 ]] && echo "  $apt_command" >&2
    for l in "${missing_locales[@]}"; do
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
for l in "${missing_locales[@]}"; do
    echo "Generating locale $l.UTF-8"
    localedef -i "$l" -c -f UTF-8 "$l.UTF-8" || true   # -c: warnings are not failures
done
