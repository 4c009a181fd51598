#!/usr/bin/env bash
# Builds the fuzz targets with clang (only the libraries they link, with coverage and AddressSanitizer)
# and runs each one for a bounded time, starting from its corpus in fuzz/corpus/<name>; new inputs go to
# a scratch folder, so the corpus in the repository only changes by hand. A crash leaves its input as
# build-fuzz/fuzz/crash-* and ends the script with 1. Usage: fuzz.sh [seconds per target, default 15]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-15}
build="$top/build-fuzz"
CC=clang-14 CXX=clang++-14 cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTAV_BUILD_FUZZ=ON -DTAV_BUILD_TESTS=OFF -DTAV_WERROR=ON >/dev/null
cmake --build "$build" --target fuzzers --parallel "${TAV_JOBS:-$(nproc)}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for corpus in "$top"/fuzz/corpus/*/; do
    name=$(basename "$corpus")
    target="$build/fuzz/fuzz_$name"
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -artifact_prefix="$build/fuzz/")
    [ -e "$top/fuzz/$name.dict" ] && options+=(-dict="$top/fuzz/$name.dict")
    mkdir -p "$scratch/$name"
    if "$target" "${options[@]}" "$scratch/$name" "$corpus" >"$scratch/$name.log" 2>&1; then
        echo "fuzz_$name: ingen feil på $seconds s ($(grep -o 'Done [0-9]* runs' "$scratch/$name.log" | tail -1))"
    else
        echo "fuzz_$name: FEIL"
        tail -n 60 "$scratch/$name.log"
        status=1
    fi
done
exit $status
