#!/usr/bin/env bash
# Installs what is missing from Debian's packages. Usage: setup.sh [base|test]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lists=("$here/packages.d/base.txt")
if [ "${1:-base}" = test ]; then
    for f in "$here"/packages.d/*.txt; do
        [ "$f" = "$here/packages.d/base.txt" ] || lists+=("$f")
    done
fi
wanted=$(grep -hv '^\s*#' "${lists[@]}" | awk 'NF' | sort -u)
missing=()
for p in $wanted; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installerer: ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
