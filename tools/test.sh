#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: unit tests, the data checks,
# the end-to-end suite (the real demo under Xvfb with Mesa's software renderer), then the
# sanitizer runs (ASan+UBSan over the unit tests and every scene, TSan over the start-up).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$(nproc)"
ctest --test-dir "$root/build" --output-on-failure "$@"
"$root/tools/sanitize.sh"
"$root/tools/fuzz.sh" 30
