#!/usr/bin/env bash
# flyt32 beside "rsync -a --update" both ways, on two generated trees in a temporary folder that is
# removed afterwards. Usage: run.sh <build folder> [files (20000)] [megabytes (2000)]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?build folder}" && pwd)
files=${2:-20000}
megabytes=${3:-2000}
flyt32="$build/src/sync/flyt32"
[ -x "$flyt32" ] || { echo "flyt32 not built in $build" >&2; exit 1; }
command -v rsync >/dev/null || { echo "rsync is not installed (scripts/packages.d/sync.txt)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/flyt32-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/home/share"
mkdir -p "$HOME"
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=offscreen

python3 "$here/maketrees.py" "$work/flyt" "$files" "$megabytes"
mkdir -p "$work/rsync"
cp -a "$work/flyt/A" "$work/flyt/B" "$work/rsync/"
sync
echo "trees: $files files, $(du -sh "$work/flyt" | cut -f1) for flyt32 and the same for rsync"

seconds() { local t0=$EPOCHREALTIME; "$@"; awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f", b - a }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
run_flyt32() { "$flyt32" "$work/flyt/A" "$work/flyt/B" -R -C 2>/dev/null; }
run_rsync() { rsync -a --update "$work/rsync/A/" "$work/rsync/B/" && rsync -a --update "$work/rsync/B/" "$work/rsync/A/"; }

f1=$(seconds run_flyt32)
r1=$(seconds run_rsync)
f2=$(seconds run_flyt32)
r2=$(seconds run_rsync)
diff -r "$work/flyt/A" "$work/rsync/A" >/dev/null && diff -r "$work/flyt/A" "$work/flyt/B" >/dev/null ||
    { echo "the results differ" >&2; exit 1; }
echo "copy run:      flyt32 $f1 s   rsync $r1 s   ratio $(ratio "$f1" "$r1")x"
echo "nothing to do: flyt32 $f2 s   rsync $r2 s   ratio $(ratio "$f2" "$r2")x"
