#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package the way a user meets it, on a clean Debian 12
# root that has nothing but a minimal base system (debootstrap
# --variant=minbase, made once in build/debian-base, copied afresh for each
# run):
#   1. apt-get install ./pitchap_*.deb brings in only what Depends names;
#   2. pitchap-cli --version runs;
#   3. the window starts on an Xvfb display of this machine (the X tools run
#      outside the root, so the root holds no test tools) and carries its
#      icon; OUT.png, if given, is a picture of the screen;
#   4. started with a project file on its command line (one that
#      pitchap-cli --save-project wrote), as the launcher entry starts it
#      for a double-clicked file, the window opens that project (its name in
#      a window's title); OUT-project.png is a picture of the screen;
#   5. xdg-mime, with what it reads the desktop's databases with, installed
#      into the root for this check only (whose packages' triggers then
#      build those databases as on a desktop system), knows a .pitchap file
#      (also one without its extension) as application/x-pitchap-project
#      and the launcher entry as the default application for it;
#   6. apt-get purge and autoremove leave no file of the package, the
#      databases no longer know the type, and once the packages step 5 added
#      are purged too, the set of installed packages is the one from before.
# Run as root, after tools/validate-package.sh, on a machine that reaches
# the Debian archive. Usage: tools/check-package-install.sh [DEB] [OUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."

deb=${1:-$(ls build/package/pitchap_*.deb | head -n 1)}
picture=${2:-}
base=build/debian-base
root=$PWD/build/debian-check

if [[ ! -x $base/usr/bin/apt-get ]]; then
    rm -rf "$base"
    debootstrap --variant=minbase bookworm "$base"
fi
rm -rf "$root"
cp -a "$base" "$root"

pids=()
mounts=()
stop() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount "${mounts[i]}" || true; done
}
trap stop EXIT

in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8 "$@"; }
fail() { echo "FAIL: $*"; exit 1; }

mount -t proc proc "$root/proc" && mounts+=("$root/proc")
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
in_root dpkg-query -W -f '${Package}\n' | sort >"$root/tmp/before"

echo "=== 1. install $(basename "$deb") into a minimal Debian 12 root"
in_root apt-get update -q >/dev/null
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "/tmp/$(basename "$deb")" >"$root/tmp/install.log" || { cat "$root/tmp/install.log"; fail "install"; }
in_root dpkg-query -W -f '${Package}\n' | sort >"$root/tmp/after"
echo "packages added: $(comm -13 "$root/tmp/before" "$root/tmp/after" | wc -l)" \
    "($(in_root dpkg-query -W -f '${Depends}' pitchap))"

echo "=== 2. pitchap-cli --version"
in_root pitchap-cli --version
[[ $(in_root pitchap-cli --version) == "pitchap-cli $(dpkg-deb -f "$deb" Version | sed 's/-[^-]*$//')" ]] ||
    fail "pitchap-cli --version"
[[ $(in_root pitchap-cli --preset 7 | grep '^mu ') == "mu                    4.57137344502238" ]] ||
    fail "pitchap-cli --preset 7"

echo "=== 3. the window under Xvfb"
mkdir -p "$root/tmp/.X11-unix" "$root/tmp/home"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" && mounts+=("$root/tmp/.X11-unix")
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$root/tmp/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -s $root/tmp/display ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$root/tmp/display")
# close_window WINDOW LOG: Alt+F4 to the window manager with WINDOW in front,
# as a user closes it (a key sent to the window itself would outlive it); the
# program started last ends then.
close_window() {
    timeout 30 xdotool windowactivate --sync "$1" || { cat "$2"; fail "cannot bring $1 to the front"; }
    xdotool key alt+F4
    for _ in $(seq 300); do kill -0 "${pids[-1]}" 2>/dev/null || break; sleep 0.1; done
    kill -0 "${pids[-1]}" 2>/dev/null && { cat "$2"; fail "the window did not end the program"; }
    wait "${pids[-1]}" || true
    unset 'pids[-1]'
}
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do xdotool get_num_desktops >/dev/null 2>&1 && break; sleep 0.1; done
in_root env DISPLAY="$DISPLAY" HOME=/tmp/home pitchap >"$root/tmp/pitchap.log" 2>&1 &
pids+=($!)
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^May, 2018$' | head -n 1) ||
    { cat "$root/tmp/pitchap.log"; fail "no window"; }
icon=$(xprop -id "$window" -notype 32c _NET_WM_ICON | cut -c 1-100)
echo "${icon:0:40}…"
[[ $icon == "_NET_WM_ICON = 256, 256, "* ]] || fail "window icon"
if [[ -n $picture && -x build/dev/tools/grab_screen ]]; then
    sleep 1
    build/dev/tools/grab_screen "$picture"
fi
close_window "$window" "$root/tmp/pitchap.log"

echo "=== 4. the window with a project on its command line"
project=/tmp/pitchap-check.pitchap
in_root pitchap-cli --preset 7 --save-project "$project" >/dev/null || fail "pitchap-cli --save-project"
in_root env DISPLAY="$DISPLAY" HOME=/tmp/home pitchap "$project" >"$root/tmp/pitchap-project.log" 2>&1 &
pids+=($!)
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^May, 2018$' | head -n 1) ||
    { cat "$root/tmp/pitchap-project.log"; fail "no window with a project"; }
project_window=$(timeout 30 xdotool search --sync --onlyvisible --name 'pitchap-check' | head -n 1) ||
    { cat "$root/tmp/pitchap-project.log"; fail "no window shows the project pitchap-check"; }
echo "window of the project: $(xdotool getwindowname "$project_window")"
if [[ -n $picture && -x build/dev/tools/grab_screen ]]; then
    sleep 1
    build/dev/tools/grab_screen "${picture%.png}-project.png"
fi
# Closing the main window ends the program, whatever other window is open.
close_window "$window" "$root/tmp/pitchap-project.log"

echo "=== 5. the file type, as xdg-mime sees it"
project_type=application/x-pitchap-project
check_tools=(xdg-utils libfile-mimeinfo-perl desktop-file-utils)
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "${check_tools[@]}" >"$root/tmp/tools.log" || { cat "$root/tmp/tools.log"; fail "install ${check_tools[*]}"; }
# All that came with them goes again by name: apt's autoremove would keep
# perl, which the base system's perl-base suggests.
in_root dpkg-query -W -f '${Package}\n' | sort >"$root/tmp/with-tools"
mapfile -t tool_packages < <(comm -13 "$root/tmp/after" "$root/tmp/with-tools")
echo "packages added for this check: ${#tool_packages[@]}"
cp "$root$project" "$root/tmp/without-extension"
query() { in_root env HOME=/tmp/home xdg-mime query "$@"; }
for f in "$project" /tmp/without-extension; do
    type=$(query filetype "$f")
    echo "xdg-mime query filetype $f: $type"
    [[ $type == "$project_type" ]] || fail "the type of $f"
done
default=$(query default "$project_type")
echo "xdg-mime query default $project_type: $default"
[[ $default == org.pitchap.pitchap.desktop ]] || fail "the default application of $project_type"

echo "=== 6. purge"
in_root dpkg-query -L pitchap | sort -r >"$root/tmp/files"
in_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q --autoremove pitchap >/dev/null
# The triggers of shared-mime-info and desktop-file-utils have taken the type
# out of their databases again.
type=$(query filetype "$project")
[[ $type != "$project_type" ]] || fail "$project is still $type after purge"
default=$(query default "$project_type" || true)
[[ -z $default ]] || fail "$project_type still opens with $default after purge"
[[ ! -e $root/usr/share/mime/${project_type}.xml ]] || fail "the MIME database still holds $project_type"
! grep -q "$project_type" "$root/usr/share/applications/mimeinfo.cache" ||
    fail "the launcher cache still names $project_type"
in_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q --autoremove "${tool_packages[@]}" >/dev/null
in_root dpkg-query -W -f '${Package}\n' | sort >"$root/tmp/purged"
cmp -s "$root/tmp/before" "$root/tmp/purged" || fail "installed packages differ after purge:
$(diff "$root/tmp/before" "$root/tmp/purged")"
left=0
while read -r f; do
    [[ -e $root$f || -L $root$f ]] || continue
    # Folders shared with other packages (/usr/share/man/man1, …) stay.
    [[ -d $root$f && $f != */pitchap ]] && continue
    echo "left: $f"
    left=$((left + 1))
done <"$root/tmp/files"
((left == 0)) || fail "files left after purge"
echo "package check: install, --version, window with icon, window with a project, file type," \
    "purge: all passed"
