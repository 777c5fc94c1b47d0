#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: unit tests, the data checks
# and the end-to-end suite (the real demo under Xvfb with Mesa's software renderer).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$(nproc)"
ctest --test-dir "$root/build" --output-on-failure "$@"
