#!/usr/bin/env bash
# Renders the golden frames of the end-to-end test anew (tests/e2e/golden/*.png) with the demo's
# --shot under Xvfb and rewrites only the references whose new picture fails the comparison of
# tests/e2e/golden.py (and adds missing ones), printing which it rewrote and why and which it
# kept; --all rewrites every reference. Run after a change that alters pixels on purpose, look
# at every rewritten picture, and commit them with the change.
#   tools/golden.sh [--all]
set -euo pipefail
case "${1-}" in
  ""|--all) ;;
  *) echo "usage: tools/golden.sh [--all]" >&2; exit 2 ;;
esac
root=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "$root/build" --target nimbrel >/dev/null
cd "$root/tests/e2e"
NIMBREL_BIN="$root/build/runtime/nimbrel" NIMBREL_DATA="$root/data" \
NIMBREL_E2E_OUT="$root/build/e2e-out" /usr/bin/python3 golden.py --regenerate "$@"
