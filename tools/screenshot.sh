#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pictures the program after a Build: starts it on a virtual X display with a
# window manager, picks a flight regime, presses "Построить" and saves
#   OUT.png          the window's inside, 664 x 514, in the layout's coordinates;
#   OUT-desktop.png  the whole screen, the window with its title bar.
# Usage: tools/screenshot.sh [--markers] [--readout] [--list] [--menu]
#                            [--error TEXT] [--edit N=TEXT]... [--analysis] [--tuning] [--stored]
#                            [--tune-regimes] [--robust-per-regime] [--envelope]
#                            [--set RATIO=TEXT]... [--language en|ru]
#                            [OUT.png] [REGIME 0-7] [BUILD_DIR]
#        tools/screenshot.sh --project FILE.pitchap [OUT.png] [BUILD_DIR]
#        tools/screenshot.sh --refused FILE [OUT.png] [BUILD_DIR]
#   --markers      turns on "Показать характеристики" from the chart's context menu
#   --readout      leaves the pointer over the chart, which shows its readout
#   --list         leaves the regime list dropped down (see OUT-desktop.png)
#   --menu         then opens the chart's context menu with its submenu
#                  "Язык интерфейса / Interface language": OUT-menu-desktop.png;
#                  with --tuning, also the tuning window's menu "Проект":
#                  OUT-tuning-menu-desktop.png
#   --error T      then types T into C1 and presses "Построить": OUT-desktop.png
#                  shows the error report
#   --edit N=TEXT  after picking the regime, types TEXT into field EditN (1 … 5)
#                  before the Build, e.g. --edit 3=-2.83 for a diverging design
#   --analysis     also opens the analysis window (Ctrl+Shift+A) and pictures
#                  each of its sections: OUT-analysis-1.png … OUT-analysis-7.png
#                  (the last after a Monte Carlo run with the fields' defaults)
#   --tuning       also opens the tuning window (Ctrl+Shift+T) and pictures each
#                  of its chart tabs: OUT-tuning.png (the step response),
#                  OUT-tuning-2.png … OUT-tuning-5.png (poles, Bode, Nyquist,
#                  Nichols), then OUT-tuning-regimes.png (the regimes' chart and
#                  table), OUT-tuning-requirements.png, OUT-tuning-stored.png
#   --set R=TEXT   in the tuning window, types TEXT into the field of the gear
#                  ratio R (mu, iv, nu) first, e.g. --set iv=3.9
#   --envelope     with --tuning, turns on "Огибающая по разбросу" over the
#                  step response before its picture (after the --set values)
#   --tune-regimes with --tuning, then presses "Подобрать для всех режимов",
#                  saves OUT-tuning-all-regimes-running.png at once and, once it
#                  has had time to finish, OUT-tuning-all-regimes.png
#   --robust-per-regime
#                  with --tune-regimes, first picks "Робастно" with 40 draws
#                  per regime and "По режиму" beside the button: OUT-tuning-
#                  choice.png shows the choice; the run takes longer
#   --stored       starts with three stored designs of regime 0 in the user's
#                  settings: as designed, mu halved, iv tripled
#   --project F    starts the program as "pitchap F" (no regime, no Build):
#                  OUT-project.png is the tuning window with the project,
#                  OUT-project-desktop.png the screen with its title; then mu
#                  is changed and the main window closed:
#                  OUT-project-unsaved-desktop.png shows the question
#                  (answered "Отмена")
#   --refused F    starts the program as "pitchap F" for a file it refuses:
#                  OUT-refused-desktop.png shows the message
#   --language L   the windows in language L (en or ru; PITCHAP_LANGUAGE=L for
#                  the program); the keys pressed are the same in both
# Defaults: screenshot.png, regime 0, build/dev. Needs Xvfb, openbox and
# xdotool (tools/install-deps.sh installs them) and a built program.
set -euo pipefail

markers=false
readout=false
list=false
menu=false
error_text=
edits=()
analysis=false
tuning=false
sets=()
stored=false
tune_regimes=false
robust_per_regime=false
envelope=false
project=
refused=
while [[ $# -gt 0 && $1 == --* ]]; do
    case $1 in
        --markers) markers=true ;;
        --readout) readout=true ;;
        --list) list=true ;;
        --menu) menu=true ;;
        --error) error_text=$2; shift ;;
        --analysis) analysis=true ;;
        --tuning) tuning=true ;;
        --set)
            [[ $# -ge 2 && $2 =~ ^(mu|iv|nu)=.+$ ]] || { echo "screenshot: --set mu|iv|nu=TEXT" >&2; exit 2; }
            sets+=("$2")
            shift
            ;;
        --stored) stored=true ;;
        --tune-regimes) tune_regimes=true ;;
        --robust-per-regime) robust_per_regime=true ;;
        --envelope) envelope=true ;;
        --project) project=$2; shift ;;
        --refused) refused=$2; shift ;;
        --language)
            [[ $# -ge 2 && $2 =~ ^(en|ru)$ ]] || { echo "screenshot: --language en|ru" >&2; exit 2; }
            export PITCHAP_LANGUAGE=$2
            shift
            ;;
        --edit)
            [[ $# -ge 2 && $2 =~ ^[1-5]=.+$ ]] || { echo "screenshot: --edit N=TEXT, N 1 … 5" >&2; exit 2; }
            edits+=("$2")
            shift
            ;;
        *) echo "screenshot: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done

# The windows' titles, which the keys below wait for, and the places of the
# tuning window's tabs on the tables' side ("Требования", "Проекты",
# "Режимы") and of its list "Номинально", whose texts' widths differ.
analysis_title="Анализ системы"
tuning_title="Настройка автопилота"
requirements_tab_x=980
stored_tab_x=1070
regimes_tab_x=1147
robust_list_x=481
if [[ ${PITCHAP_LANGUAGE:-} == en ]]; then
    analysis_title="System analysis"
    tuning_title="Autopilot tuning"
    requirements_tab_x=1095
    stored_tab_x=1184
    regimes_tab_x=1259
    robust_list_x=390
fi

out=${1:-screenshot.png}
if [[ -n $project || -n $refused ]]; then
    regime=0
    build=${2:-$(dirname "$0")/../build/dev}
    file=$(realpath -- "${project:-$refused}")
else
    regime=${2:-0}
    build=${3:-$(dirname "$0")/../build/dev}
fi
pitchap=$build/src/app/pitchap
grab=$build/tools/grab_screen
for program in "$pitchap" "$grab"; do
    [[ -x "$program" ]] || { echo "screenshot: $program is not built" >&2; exit 1; }
done
[[ "$regime" =~ ^[0-7]$ ]] || { echo "screenshot: the regime is 0 … 7" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/pitchap-screenshot-XXXXXX")
pids=()
stop() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        # A process ended by the signal makes wait fail: that must not stop the clean-up.
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap stop EXIT

# The program writes its files into $HOME when it closes: keep them here.
export HOME=$work
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
if $stored; then
    # The tuning window's list as its settings keep it: one design a line, the
    # name, C1 … C5, mu, iv, nu separated by tabs.
    mkdir -p "$HOME/.config/pitchap"
    c='0.762\t15.45\t2.83\t0.841\t0.309'
    printf '[tuning]\nstored_designs="%s\\n%s\\n%s\\n"\n' \
        "Как в расчете\\t$c\\t2.67311085503143\\t7.93389612307436\\t0.600516597555499" \
        "mu вдвое меньше\\t$c\\t1.336555427515715\\t7.93389612307436\\t0.600516597555499" \
        "iv втрое больше\\t$c\\t2.67311085503143\\t23.80168836922308\\t0.600516597555499" \
        >"$HOME/.config/pitchap/pitchap.conf"
fi

wait_for() {
    local deadline=$((SECONDS + 30))
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || { echo "screenshot: timed out: $*" >&2; exit 1; }
        sleep 0.1
    done
}

Xvfb -displayfd 3 -screen 0 1600x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
wait_for test -s "$work/display"
export DISPLAY=:$(cat "$work/display")
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
wait_for xdotool get_num_desktops

if [[ -n $project || -n $refused ]]; then
    "$pitchap" "$file" >/dev/null 2>&1 &
    pids+=($!)
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^May, 2018$' | head -n 1)
    if [[ -n $refused ]]; then
        # The message box is captioned with the program's name.
        timeout 30 xdotool search --sync --onlyvisible --name '^pitchap$' >/dev/null
        sleep 1
        "$grab" "${out%.png}-refused-desktop.png"
        echo "saved ${out%.png}-refused-desktop.png"
        exit 0
    fi
    # The project opens the tuning window, titled with the project's name.
    tuning_window=$(timeout 30 xdotool search --sync --onlyvisible --name " — $tuning_title\$" | head -n 1)
    xdotool windowactivate --sync "$tuning_window"
    xdotool mousemove 1270 1010
    sleep 2
    "$grab" "${out%.png}-project.png" "$tuning_window"
    "$grab" "${out%.png}-project-desktop.png"
    # The field of mu, right of its slider in the first row.
    xdotool mousemove --window "$tuning_window" 520 52 click --repeat 3 1
    xdotool type --delay 20 -- "2.5"
    xdotool key Return
    xdotool mousemove 1270 1010
    sleep 1
    xdotool windowactivate --sync "$window"
    xdotool key alt+F4
    timeout 30 xdotool search --sync --onlyvisible --name '^pitchap$' >/dev/null
    sleep 1
    "$grab" "${out%.png}-project-unsaved-desktop.png"
    xdotool key Escape
    echo "saved ${out%.png}-project{,-desktop,-unsaved-desktop}.png"
    exit 0
fi

"$pitchap" >/dev/null 2>&1 &
pids+=($!)
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^May, 2018$' | head -n 1)
xdotool windowactivate --sync "$window"

# From "Построить", Shift+Tab reaches the selector; the first Down picks item 0.
downs=()
for ((i = 0; i <= regime; i++)); do downs+=(Down); done
xdotool key shift+Tab "${downs[@]}" Tab
# From "Построить", Tab N times reaches EditN.
for edit in ${edits[@]+"${edits[@]}"}; do
    field=${edit%%=*}
    tabs=()
    backs=()
    for ((i = 0; i < field; i++)); do tabs+=(Tab); backs+=(shift+Tab); done
    xdotool key "${tabs[@]}" ctrl+a
    xdotool type --delay 20 -- "${edit#*=}"
    xdotool key "${backs[@]}"
done
xdotool key space
# Let the window repaint the chart.
sleep 1
# Escape answers an error report of the Build, if there is one, with
# "Продолжить"; in the window itself it runs no command.
xdotool key Escape
sleep 0.3

# The chart's place in the window: left 40, top 248, 475 x 256.
if $markers; then
    # The context menu at the middle of the chart, no item chosen yet; Down
    # passes over "Сбросить масштаб" (disabled: nothing is zoomed), so the
    # fourth Down reaches "Показать характеристики".
    xdotool mousemove --window "$window" 277 376 click 3
    sleep 0.5
    xdotool key Down Down Down Down Return
    sleep 0.5
fi
if $readout; then
    # Over the plot, a fifth of the way across: the readout of that sample.
    xdotool mousemove --window "$window" 170 330
    sleep 0.5
else
    # Away from the chart, which then shows no readout.
    xdotool mousemove --window "$window" 600 450
    sleep 0.3
fi

if [[ -n $error_text ]]; then
    # Focus is on "Построить": Tab reaches C1; its text is replaced, then Build.
    xdotool key Tab ctrl+a
    xdotool type --delay 1 -- "$error_text"
    xdotool key shift+Tab space
    sleep 1
elif $list; then
    # Shift+Tab from "Построить" reaches the selector; Alt+Down opens its list.
    xdotool key shift+Tab alt+Down
    sleep 0.5
fi

"$grab" "$out" "$window"
"$grab" "${out%.png}-desktop.png"
if [[ -n $error_text ]]; then
    xdotool key Escape
    sleep 0.3
elif $list; then
    xdotool key Escape
fi
if $menu; then
    # The context menu at the middle of the chart, no item chosen yet; Down
    # passes over "Сбросить масштаб" (disabled: nothing is zoomed), so the
    # fifth Down reaches the language's submenu, which Right opens.
    xdotool mousemove --window "$window" 277 376 click 3
    sleep 0.5
    xdotool key Down Down Down Down Down Right
    sleep 0.5
    "$grab" "${out%.png}-menu-desktop.png"
    echo "saved ${out%.png}-menu-desktop.png"
    xdotool key Escape Escape
    sleep 0.3
fi
if $analysis; then
    xdotool key ctrl+shift+a
    analysis_window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$analysis_title\$" | head -n 1)
    xdotool windowactivate --sync "$analysis_window"
    xdotool mousemove 1270 1010
    # Ctrl+Tab moves to the next section.
    for section in 1 2 3 4 5 6 7; do
        sleep 1
        if ((section == 7)); then
            # Tab from the section's tab reaches its first field, where
            # Return starts the run.
            xdotool key Tab Return
            sleep 8
        fi
        "$grab" "${out%.png}-analysis-$section.png" "$analysis_window"
        xdotool key ctrl+Tab
    done
    echo "saved ${out%.png}-analysis-1.png … ${out%.png}-analysis-7.png"
    xdotool windowactivate --sync "$window"
fi
if $tuning; then
    xdotool key ctrl+shift+t
    tuning_window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$tuning_title\$" | head -n 1)
    xdotool windowactivate --sync "$tuning_window"
    sleep 0.5
    # The window opens with the focus on the slider of mu; Tab reaches the
    # ratios' fields 1, 4 and 7 steps on (slider, field, reset per ratio).
    for set in ${sets[@]+"${sets[@]}"}; do
        case ${set%%=*} in mu) steps=1 ;; iv) steps=4 ;; nu) steps=7 ;; esac
        tabs=()
        backs=()
        for ((i = 0; i < steps; i++)); do tabs+=(Tab); backs+=(shift+Tab); done
        xdotool key "${tabs[@]}" ctrl+a
        xdotool type --delay 20 -- "${set#*=}"
        xdotool key Return "${backs[@]}"
    done
    # A click on the step response chart focuses it; Shift+Tab reaches the
    # envelope's check box over it, Shift+Tab again the chart tabs' bar,
    # where Right moves to the next tab.
    xdotool mousemove --window "$tuning_window" 400 500 click 1
    xdotool key shift+Tab
    if $envelope; then
        xdotool key space
        # The envelope is computed in the background.
        sleep 2
    fi
    xdotool key shift+Tab
    xdotool mousemove 1270 1010
    for tab in 1 2 3 4 5; do
        sleep 1
        name=${out%.png}-tuning-$tab.png
        ((tab == 1)) && name=${out%.png}-tuning.png
        "$grab" "$name" "$tuning_window"
        xdotool key Right
    done
    echo "saved ${out%.png}-tuning.png, ${out%.png}-tuning-2.png … ${out%.png}-tuning-5.png"
    # The last Right showed the regimes' chart, the last chart tab. The tabs'
    # places in the window (1480 x 860, under its menu bar) on the tables' side: "Требования",
    # "Проекты", "Режимы"; at 90 the step response's tab.
    tuning_tab() {
        xdotool mousemove --window "$tuning_window" "$1" 194 click 1
        sleep 0.5
    }
    sleep 1
    tuning_tab "$regimes_tab_x"
    "$grab" "${out%.png}-tuning-regimes.png" "$tuning_window"
    tuning_tab 90
    tuning_tab "$requirements_tab_x"
    "$grab" "${out%.png}-tuning-requirements.png" "$tuning_window"
    tuning_tab "$stored_tab_x"
    "$grab" "${out%.png}-tuning-stored.png" "$tuning_window"
    echo "saved ${out%.png}-tuning-{regimes,requirements,stored}.png"
    if $menu; then
        # The menu bar's only menu, "Проект", at its left end.
        xdotool mousemove --window "$tuning_window" 30 8 click 1
        sleep 0.5
        "$grab" "${out%.png}-tuning-menu-desktop.png"
        echo "saved ${out%.png}-tuning-menu-desktop.png"
        xdotool key Escape
        sleep 0.3
    fi
    if $tune_regimes; then
        # "Подобрать для всех режимов" beside "Сохранить…"; the tuning takes
        # a second or so (its bar and "Отменить" meanwhile: on a fast machine
        # the run may be over before the first picture), then the tab
        # "Режимы" shows its regimes.
        wait_s=20
        if $robust_per_regime; then
            # The list beside the button: "Робастно" under "Номинально";
            # Tab then reaches the spread, the draws and "Один набор", whose
            # next item is "По режиму".
            xdotool mousemove --window "$tuning_window" "$robust_list_x" 151 click 1
            sleep 0.5
            xdotool key Down Return Tab Tab ctrl+a
            xdotool type --delay 20 -- 40
            xdotool key Tab Down
            xdotool mousemove 1270 1010
            sleep 0.5
            "$grab" "${out%.png}-tuning-choice.png" "$tuning_window"
            wait_s=120
        fi
        xdotool mousemove --window "$tuning_window" 324 151 click 1
        xdotool mousemove 1270 1010
        sleep 0.3
        "$grab" "${out%.png}-tuning-all-regimes-running.png" "$tuning_window"
        sleep "$wait_s"
        "$grab" "${out%.png}-tuning-all-regimes.png" "$tuning_window"
        echo "saved ${out%.png}-tuning-all-regimes{-running,}.png"
    fi
    xdotool windowactivate --sync "$window"
fi
xdotool key alt+F4
echo "saved $out and ${out%.png}-desktop.png"
