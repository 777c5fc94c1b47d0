#!/usr/bin/env bash
# Sanitizer runs: an AddressSanitizer + UndefinedBehaviorSanitizer build runs the unit tests and
# a short end-to-end run through every scene; a ThreadSanitizer build runs a start-up with the
# loader thread. Leak reports from inside system libraries are suppressed (tests/sanitize/lsan.supp
# says why, entry by entry); any other report fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIMBREL_SANITIZE=ON >/dev/null
cmake --build "$root/build-asan" -j"$jobs"
cmake -S "$root" -B "$root/build-tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIMBREL_TSAN=ON >/dev/null
cmake --build "$root/build-tsan" -j"$jobs" --target nimbrel

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitize/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="suppressions=$root/tests/sanitize/tsan.supp:halt_on_error=0"

ctest --test-dir "$root/build-asan" --output-on-failure -LE 'e2e|gl' -E '^data_'
cd "$root/tests/e2e"
NIMBREL_DATA="$root/data" NIMBREL_E2E_OUT="$root/build-asan/e2e-out" \
NIMBREL_ASAN_BIN="$root/build-asan/runtime/nimbrel" NIMBREL_TSAN_BIN="$root/build-tsan/runtime/nimbrel" \
  /usr/bin/python3 -m unittest -v test_sanitized
