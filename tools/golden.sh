#!/usr/bin/env bash
# Renders the golden frames of the end-to-end test anew (tests/e2e/golden/*.png) with the demo's
# --shot under Xvfb. Run after a change that alters pixels on purpose, look at every picture,
# and commit them with the change.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "$root/build" --target nimbrel >/dev/null
cd "$root/tests/e2e"
NIMBREL_BIN="$root/build/runtime/nimbrel" NIMBREL_DATA="$root/data" \
NIMBREL_E2E_OUT="$root/build/e2e-out" /usr/bin/python3 golden.py --regenerate
