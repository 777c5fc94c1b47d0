#!/usr/bin/env bash
# Installs what is missing, builds Nimbrel and plays it from data/ (ESC quits).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target nimbrel
cd "$root/data"
exec "$root/build/runtime/nimbrel" "$@"
