#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package and checks it: what it holds, the launcher entry
# (desktop-file-validate), the software-centre metadata (appstreamcli),
# lintian (no errors; its warnings are shown), one version everywhere, and
# no RUNPATH in the programs.
#   tools/validate-package.sh         the way a packager would: a release build
#                                     in build/package, configured with nothing
#                                     but the build type, then "cpack -G DEB"
#   tools/validate-package.sh DIR     "cpack -G DEB" in the build folder DIR
#                                     (one with the window, such as build/dev,
#                                     whose programs differ from a release
#                                     build's only in the debug information
#                                     that the package strips)
set -euo pipefail
cd "$(dirname "$0")/.."

if (($# > 0)); then
    build=$1
    cmake --build "$build"
else
    build=build/package
    export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build"
fi
rm -f "$build"/pitchap_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/pitchap_*.deb)
deb=${debs[0]}
echo "built $deb"

root=$(mktemp -d "${TMPDIR:-/tmp}/pitchap-package-XXXXXX")
trap 'rm -rf "$root"' EXIT
dpkg-deb --extract "$deb" "$root"

passed=0
failed=0
check() {
    local what=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        echo "FAIL: $what"
        failed=$((failed + 1))
    fi
}

app_id=org.pitchap.pitchap
version=$(dpkg-deb --field "$deb" Version)
version=${version%-*}

holds_everything() {
    local f ok=0
    for f in bin/pitchap bin/pitchap-cli \
        share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
        share/icons/hicolor/scalable/apps/$app_id.svg share/icons/hicolor/256x256/apps/$app_id.png \
        share/man/man1/pitchap.1.gz share/man/man1/pitchap-cli.1.gz \
        share/doc/pitchap/README.md share/doc/pitchap/changelog.gz \
        share/doc/pitchap/copyright share/doc/pitchap/changelog.Debian.gz; do
        [[ -f "$root/usr/$f" ]] || { echo "missing: /usr/$f"; ok=1; }
    done
    return $ok
}
check "the package holds both programs and their desktop files" holds_everything

no_runpath() {
    ! readelf --dynamic "$root/usr/bin/pitchap" "$root/usr/bin/pitchap-cli" | grep -E 'RPATH|RUNPATH'
}
check "no RUNPATH in the installed programs" no_runpath

check "desktop-file-validate" desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
check "appstreamcli validate" appstreamcli validate --no-net --no-color \
    "$root/usr/share/metainfo/$app_id.metainfo.xml"

# The release list and the change log start with the version of project().
same_version_everywhere() {
    local cli metainfo changelog
    cli=$("$root/usr/bin/pitchap-cli" --version)
    metainfo=$(grep -m1 -o '<release version="[^"]*"' "$root/usr/share/metainfo/$app_id.metainfo.xml")
    changelog=$(grep -m1 -o '^## \[[0-9][^]]*\]' CHANGELOG.md)
    [[ "$cli" == "pitchap-cli $version" && "$metainfo" == "<release version=\"$version\"" &&
        "$changelog" == "## [$version]" ]] ||
        { echo "versions: package $version, $cli, $metainfo, CHANGELOG.md $changelog"; return 1; }
}
check "one version in the package, the programs, the metainfo and CHANGELOG.md" same_version_everywhere

# Errors fail the check; warnings are shown for the reader.
check "lintian (no errors)" lintian --fail-on error --tag-display-limit 0 "$deb"

echo "package: $passed passed, $failed failed"
((failed == 0))
