#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package and checks it: what it holds, the launcher entry
# (desktop-file-validate), the software-centre metadata (appstreamcli), the
# project file's MIME type (update-mime-database), lintian (no errors; its
# warnings are shown), one version everywhere, and no RUNPATH in the
# programs.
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
        share/mime/packages/$app_id.xml \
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

# The MIME package, built into a database of its own as the system's
# trigger builds it, makes *.pitchap a project file; the launcher entry
# opens that type and the metainfo names it, and only it.
project_type=application/x-pitchap-project
mime_type_known() {
    local data=$root/check-data ok=0 warnings
    local db=$data/mime
    mkdir -p "$db/packages"
    cp "$root/usr/share/mime/packages/$app_id.xml" "$db/packages/"
    # A file it cannot parse is only reported on stderr.
    warnings=$(XDG_DATA_DIRS=$data update-mime-database "$db" 2>&1) || { echo "$warnings"; return 1; }
    [[ -z $warnings ]] || { echo "update-mime-database: $warnings"; ok=1; }
    grep -qx "50:$project_type:\*\.pitchap" "$db/globs2" ||
        { echo "globs2: $(cat "$db/globs2")"; ok=1; }
    grep -qx "$project_type application/json" "$db/subclasses" ||
        { echo "subclasses: $(cat "$db/subclasses")"; ok=1; }
    grep -qax "\[50:$project_type\]" "$db/magic" || { echo "no magic for $project_type"; ok=1; }
    # The database itself is the system's to make, never the package's.
    local made
    made=$(cd "$root/usr/share/mime" && find . -type f ! -path './packages/*')
    [[ -z $made ]] || { echo "the package holds MIME database files: $made"; ok=1; }
    local desktop_types metainfo_types
    grep -qx 'Exec=pitchap %f' "$root/usr/share/applications/$app_id.desktop" ||
        { echo "the launcher entry does not pass the file: $(grep '^Exec=' "$root/usr/share/applications/$app_id.desktop")"; ok=1; }
    desktop_types=$(grep '^MimeType=' "$root/usr/share/applications/$app_id.desktop")
    metainfo_types=$(grep -o '<mediatype>[^<]*</mediatype>' "$root/usr/share/metainfo/$app_id.metainfo.xml")
    [[ $desktop_types == "MimeType=$project_type;" ]] || { echo "desktop entry: $desktop_types"; ok=1; }
    [[ $metainfo_types == "<mediatype>$project_type</mediatype>" ]] ||
        { echo "metainfo: $metainfo_types"; ok=1; }
    return $ok
}
check "the project file type: its MIME package, launcher entry and metainfo" mime_type_known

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
