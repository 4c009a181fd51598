#!/usr/bin/env bash
# Sets up, builds and starts the program on its embedded default database.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" base
"$top/scripts/build.sh" "$top/build" -DTAV_BUILD_TESTS=OFF
exec "$top/build/tavlorinken" "$@"
