#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# pitchap where no display can be reached: one line on standard error that
# says so and names pitchap-cli, exit status 1, no abort and no core dump;
# --version and --help work all the same; a wrong interface language is
# wrong usage (exit status 2) all the same.
#   no_display_test.sh PITCHAP
set -uo pipefail
pitchap=$1
# No core file, whatever happens.
ulimit -c 0

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

# run [VAR=VALUE]... -- ARGS...: pitchap without a display (but for the
# variables given), into $out and $err, exit status in $code.
run() {
    local settings=()
    while [[ $1 != -- ]]; do
        settings+=("$1")
        shift
    done
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${settings[@]}" "$pitchap" "$@" \
        >"$out" 2>"$err"
    code=$?
}

# Not set, or set to nothing.
for variant in unset empty; do
    if [[ $variant == empty ]]; then
        run DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM= --
    else
        run --
    fi
    [[ $code == 1 ]] || fail "$variant display: exit status $code, not 1"
    [[ ! -s "$out" ]] || fail "$variant display: wrote to standard output: $(cat "$out")"
    [[ $(wc -l <"$err") == 1 ]] || fail "$variant display: not one line on standard error: $(cat "$err")"
    grep -q "display" "$err" || fail "$variant display: the line does not say display: $(cat "$err")"
    grep -q "pitchap-cli" "$err" || fail "$variant display: the line does not name pitchap-cli"
done

run -- --version
[[ $code == 0 && $(cat "$out") == "pitchap "* && ! -s "$err" ]] ||
    fail "--version: exit status $code, out '$(cat "$out")', err '$(cat "$err")'"

run -- --help
[[ $code == 0 && $(head -n 1 "$out") == "Usage: pitchap "* && ! -s "$err" ]] ||
    fail "--help: exit status $code, err '$(cat "$err")'"

# A language the program does not have is wrong usage, told before the
# missing display: one line naming what was given and what is accepted.
for given in "--language de" "--language=EN" "--language" "PITCHAP_LANGUAGE=fr"; do
    if [[ $given == PITCHAP_LANGUAGE=* ]]; then
        run "$given" --
    else
        # shellcheck disable=SC2086
        run -- $given
    fi
    [[ $code == 2 && ! -s "$out" && $(wc -l <"$err") == 1 ]] ||
        fail "$given: exit status $code, out '$(cat "$out")', err '$(cat "$err")'"
    grep -q "en (English) or ru (Russian)" "$err" || fail "$given: does not say what is accepted: $(cat "$err")"
done
# A language the program has goes on to the display check.
run PITCHAP_LANGUAGE=ru -- --language en
[[ $code == 1 ]] && grep -q "display" "$err" || fail "--language en: exit status $code, err '$(cat "$err")'"

((failures == 0)) && echo "no display: passed"
((failures == 0))
