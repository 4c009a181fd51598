#!/bin/bash
# cmake --install into a temporary prefix: both programs, the launcher, the icon and the metainfo, each
# where the desktop looks for it, the launcher and the metainfo passing their validators.
# Arguments: cmake, the build folder, the application id, the version.
set -euo pipefail
cmake=$1 build=$2 id=$3 version=$4
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*"; exit 1; }
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
icon=$prefix/share/icons/hicolor/scalable/apps/$id.svg
for f in "$prefix/bin/tavlorinken" "$prefix/bin/flyt32"; do [ -x "$f" ] || fail "$f not installed"; done
for f in "$desktop" "$metainfo" "$icon"; do [ -f "$f" ] || fail "$f not installed"; done

desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate $metainfo"

# The launcher starts an installed program with the installed icon; the metainfo names the version.
grep -qx "Exec=tavlorinken" "$desktop" || fail "Exec is not the installed program"
grep -qx "Icon=$id" "$desktop" || fail "Icon is not the installed icon"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo release is not $version"
[ "$("$prefix/bin/tavlorinken" --version)" = "tavlorinken $version" ] || fail "installed tavlorinken --version"
[ "$("$prefix/bin/flyt32" --version)" = "flyt32 $version" ] || fail "installed flyt32 --version"
echo "installed and valid: $id $version"
