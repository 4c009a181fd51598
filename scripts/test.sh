#!/usr/bin/env bash
# Sets up everything the tests need, starts the throwaway servers on loopback, runs the whole suite
# with ctest, fuzzes the readers of outside input for a while, and stops the servers again.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" test
build="$top/build-test"
opts=(-DTAV_WERROR=ON -DTAV_SANITIZE=ON -DTAV_BUILD_TESTS=ON -DTAV_BUILD_BENCH=ON)
"$top/scripts/build.sh" "$build" "${opts[@]}"

stops=()
cleanup() { for s in "${stops[@]}"; do "$s" || true; done; }
trap cleanup EXIT
# Each service file defines <name>_start and <name>_stop and exports what the tests read.
for svc in "$top"/scripts/services/*.sh; do
    [ -e "$svc" ] || continue
    name=$(basename "$svc" .sh)
    # shellcheck source=/dev/null
    source "$svc"
    "${name}_start"
    stops+=("${name}_stop")
done

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 300
# The readers of outside input, fuzzed for a bounded time each (clang; only the libraries they link).
"$top/scripts/fuzz.sh" 15
