#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as a user runs it: a real X display (Xvfb) with a window
# manager (openbox), keys pressed with xdotool, $HOME in a temporary folder.
#   end_to_end_test.sh PITCHAP SHA256SUMS VERSION
# SHA256SUMS holds the SHA-256 of the reference output files of every regime.
# Cases:
#   0. --version and --help print to standard output and exit 0 without a
#      display, so without a window;
#   1. pick a regime, close the window with Alt+F4: exit code 0, and both
#      files as the reference has them for that regime, under a locale with a
#      decimal point and one with a decimal comma;
#   2. close the window at once: exit code 217, no file;
#   3. Save fails on a field, the error report's "Завершить программу":
#      exit code 0 at once, no file (no exit-time run);
#   4. the window shows the desktop its icon and the class of its launcher entry;
#   5. a project on the command line, after one of Qt's own options: the
#      tuning window opens with the project's name in its title; a file that
#      is not a project is told in a message beside the main window.
# Keys are pressed only once the window that is to take them has the
# keyboard, Alt+F4 only once the window manager counts the window as its
# active one and no pop-up holds the keyboard; no key is pressed again in
# the hope that it then works. Every wait is for a condition, with a
# deadline generous enough for a loaded machine and sanitizers.
set -uo pipefail

pitchap=$1
reference_sums=$2
version=$3
wait_s=90

for tool in Xvfb openbox xdotool xprop xwininfo sha256sum; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/pitchap-e2e-XXXXXX")
xvfb_pid=
openbox_pid=
app_pid=
stop() {
    for pid in $app_pid $openbox_pid $xvfb_pid; do
        # A process ended by the signal makes wait fail: that must not stop the clean-up.
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap stop EXIT

# Nothing may reach the real home folder: not the program, nor the X tools.
export HOME=$work/home
mkdir -p "$HOME"
export LC_ALL=C.UTF-8
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Waits until the command succeeds, at most wait_s seconds.
wait_for() {
    local deadline=$((SECONDS + wait_s))
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# 0. Without any display: a window could not even be tried.
information=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$pitchap" --version 2>&1)
code=$?
[[ $code == 0 && "$information" == "pitchap $version" ]] ||
    fail "--version: exit code $code, output \"$information\", expected \"pitchap $version\""
information=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$pitchap" -x --help 2>&1)
code=$?
[[ $code == 0 && "$information" == "Usage: pitchap "* ]] ||
    fail "--help: exit code $code, output \"$information\""

# The X server picks a free display and tells its number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for test -s "$work/display" || { cat "$work/xvfb.log"; echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=:$(cat "$work/display")

openbox --sm-disable >"$work/openbox.log" 2>&1 &
openbox_pid=$!
# Ready once it announces its desktops.
wait_for xdotool get_num_desktops || { echo "FAIL: openbox did not start"; exit 1; }

# Whether the window has the keyboard.
has_focus() { [[ "$(xdotool getwindowfocus)" == "$1" ]]; }

# Activates the window and waits until it has the keyboard.
take_keyboard() {
    timeout "$wait_s" xdotool windowactivate --sync "$1" && wait_for has_focus "$1"
}

# Starts the program and waits for its window to take the keyboard.
start_program() {
    rm -f "$HOME/123.txt" "$HOME/456.txt"
    "$pitchap" >"$work/pitchap.log" 2>&1 &
    app_pid=$!
    window=$(timeout "$wait_s" xdotool search --sync --onlyvisible --name '^May, 2018$' | head -n 1)
    [[ -n "$window" ]] || { fail "the window \"May, 2018\" did not appear"; return 1; }
    take_keyboard "$window" || { fail "the window did not take the keyboard"; return 1; }
}

# Waits for the program to end and sets code to its exit code.
wait_for_exit() {
    if ! wait_for bash -c "! kill -0 $app_pid"; then
        fail "the program did not end"
        describe_windows
        kill "$app_pid"
    fi
    wait "$app_pid"
    code=$?
    app_pid=
}

# Whether a key the window manager handles now reaches it as a key for the
# window: the window manager counts the window as its active one
# (_NET_ACTIVE_WINDOW, the window its Alt+F4 closes), the window has the
# keyboard, and the program shows no other window: a pop-up such as the
# regime list holds the keyboard, and the window manager never sees the key.
window_manager_takes_keys_for() {
    [[ "$(xdotool getactivewindow)" == "$1" && "$(xdotool getwindowfocus)" == "$1" &&
        "$(xdotool search --onlyvisible --pid "$app_pid")" == "$1" ]]
}

# What a failure needs to be understood: the window manager's active window,
# the keyboard's window and the program's windows shown (a pop-up is
# override-redirect).
describe_windows() {
    echo "  active window $(xdotool getactivewindow 2>&1), keyboard on $(xdotool getwindowfocus 2>&1), the program's window $window"
    local shown
    for shown in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
        echo "  shown: $shown \"$(xdotool getwindowname "$shown")\" $(xwininfo -id "$shown" | grep Override)"
    done
}

# Closes the window with Alt+F4, which the window manager turns into a close
# of its active window, once the key reaches it as a key for this window.
close_window() {
    if ! wait_for window_manager_takes_keys_for "$window"; then
        fail "the window manager does not take keys for the window"
        describe_windows
        kill "$app_pid"
        return 1
    fi
    xdotool key alt+F4
}

files_left() { ls "$HOME"/123.txt "$HOME"/456.txt 2>/dev/null; }

# 1. Regime 3, "H=6км, V=133,3м/c": from Build, Shift+Tab reaches the
# selector, and each Down selects the next item, the first Down item 0.
# Under a locale with a decimal point and under one with a decimal comma.
regime_and_close() {
    local locale=$1 separator=$2 kind=$3
    if ! locale -a 2>/dev/null | grep -qix "${locale/UTF-8/utf8}"; then
        fail "locale $locale is not installed (tools/install-deps.sh generates it)"
        return
    fi
    export LC_ALL=$locale
    if start_program; then
        xdotool key shift+Tab Down Down Down Down
        close_window
        wait_for_exit
        [[ "$code" == 0 ]] || fail "$locale, regime and close: exit code $code, expected 0"
        for file in 123.txt:report 456.txt:points; do
            local expected actual
            expected=$(awk -v name="preset3_${kind}_${file#*:}.txt" '$2 == name { print $1 }' \
                "$reference_sums")
            actual=$(sha256sum <"$HOME/${file%:*}" | cut -d' ' -f1)
            [[ -n "$expected" && "$actual" == "$expected" ]] ||
                fail "$locale, regime and close: ${file%:*} is not the reference preset3_${kind}_${file#*:}.txt"
        done
        grep -q "^c1 = 0${separator}879"$'\r'"\$" "$HOME/123.txt" ||
            fail "$locale: the report does not write C1 as 0${separator}879"
    fi
    export LC_ALL=C.UTF-8
}
regime_and_close C.UTF-8 . dot
regime_and_close ru_RU.UTF-8 , comma

# 2. Closed at once: the exit-time run fails on the empty C1.
if start_program; then
    close_window
    wait_for_exit
    [[ "$code" == 217 ]] || fail "close at once: exit code $code, expected 217"
    [[ -z "$(files_left)" ]] || fail "close at once: files written: $(files_left)"
fi

# 3. Regime 2, "x" typed into iv, Save: the error report; Tab moves from
# "Продолжить" to "Завершить программу", Space presses it.
if start_program; then
    xdotool key shift+Tab Down Down Down
    xdotool key Tab Tab Tab Tab Tab Tab Tab Tab ctrl+a x Tab Tab Tab space
    report=$(timeout "$wait_s" xdotool search --sync --onlyvisible --name '^pitchap$' | head -n 1)
    if [[ -n "$report" ]] && take_keyboard "$report"; then
        xdotool key Tab space
    else
        fail "end from error report: the error report did not appear or take the keyboard"
        kill "$app_pid"
    fi
    wait_for_exit
    [[ "$code" == 0 ]] || fail "end from error report: exit code $code, expected 0"
    [[ -z "$(files_left)" ]] || fail "end from error report: files written: $(files_left)"
fi

# 4. The icon, 256 x 256 pixels, and the window class that X11 desktops
# match against the launcher entry's StartupWMClass.
if start_program; then
    icon=$(xprop -id "$window" -notype 32c _NET_WM_ICON | cut -c 1-100)
    [[ "$icon" == "_NET_WM_ICON = 256, 256, "* ]] || fail "window icon: \"$icon\""
    class=$(xprop -id "$window" -notype WM_CLASS)
    [[ "$class" == 'WM_CLASS = "pitchap", "pitchap"' ]] || fail "window class: $class"
    close_window
    wait_for_exit
fi

# 5. "pitchap -platform xcb FILE": Qt takes its option, the program the file.
cat >"$work/Крыло 3.pitchap" <<'PROJECT'
{
  "format": "pitchap-project",
  "version": 1,
  "coefficients": {"C1": 0.762, "C2": 15.45, "C3": 2.83, "C4": 0.841, "C5": 0.309},
  "regime": 0,
  "ratios": {
    "mu": {"value": 2.67311085503143, "set_by_hand": false},
    "iv": {"value": 3.9, "set_by_hand": true},
    "nu": {"value": 0.600516597555499, "set_by_hand": false}
  },
  "tuned_coefficients": null,
  "requirements": {
    "overshoot_percent_max": 10,
    "settling_time_5_s_max": 15,
    "damping_ratio_min": 0.5,
    "phase_margin_deg_min": 45,
    "gain_margin_db_min": 6,
    "delay_margin_s_min": 0.1,
    "sensitivity_peak_max": 2,
    "peak_command_max": 10.4
  },
  "stored_designs": [],
  "regime_tuning": {"regimes": [0, 1, 2, 3, 4, 5, 6, 7], "result": null},
  "monte_carlo": {"spread_percent": 20, "samples": 10000, "seed": 1}
}
PROJECT
printf '{"format": "other", "version": 1}\n' >"$work/other.pitchap"
start_with() {
    "$pitchap" -platform xcb "$1" >"$work/pitchap.log" 2>&1 &
    app_pid=$!
}
end_program() {
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
    app_pid=
}
start_with "$work/Крыло 3.pitchap"
tuning=$(timeout "$wait_s" xdotool search --sync --onlyvisible \
    --name '^Крыло 3 — Настройка автопилота$' | head -n 1)
[[ -n "$tuning" ]] || fail "pitchap FILE: no tuning window titled with the project's name"
end_program
start_with "$work/other.pitchap"
message=$(timeout "$wait_s" xdotool search --sync --onlyvisible --name '^pitchap$' | head -n 1)
[[ -n "$message" ]] || fail "pitchap FILE: a file that is not a project is not told"
[[ -n "$(xdotool search --onlyvisible --name '^May, 2018$')" ]] ||
    fail "pitchap FILE: no main window beside the message"
end_program

if ((failures > 0)); then
    echo "--- program output"
    cat "$work/pitchap.log"
    exit 1
fi
echo "end-to-end: all cases passed"
