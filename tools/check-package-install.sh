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
#   4. apt-get purge and autoremove leave no file of the package and the
#      same set of installed packages as before.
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
xdotool key --window "$window" alt+F4
wait "${pids[-1]}" || true
unset 'pids[-1]'

echo "=== 4. purge"
in_root dpkg-query -L pitchap | sort -r >"$root/tmp/files"
in_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q --autoremove pitchap >/dev/null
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
echo "package check: install, --version, window with icon, purge: all passed"
