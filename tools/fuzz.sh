#!/usr/bin/env bash
# Fuzzing: builds the libFuzzer targets of tests/fuzz with clang-14, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, then runs each for SECONDS (default 30) on a corpus
# seeded from data/, the unit-test fixtures and tests/fuzz/corpus/. Prints per target how long it
# ran and what it found; stops with exit 1 at the first finding (crash, sanitizer report, leak,
# broken invariant or hang), whose input it keeps in build-fuzz/artifacts/<target>/.
#   tools/fuzz.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
build="$root/build-fuzz"
targets=(note_track spline_file collada label_code)

cmake -S "$root/tests/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIMBREL_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14 >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

# Seeds from our own files, made afresh on every run (small excerpts of the big data files).
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds"/{note_track,spline_file,collada,label_code}
head -n 120 "$root/data/sound/sinfo/symph40.txt" >"$seeds/note_track/symph40-head.txt"
grep -m 80 -e Header -e Tempo -e 'Note on' "$root/data/sound/sinfo/symph40.txt" >"$seeds/note_track/symph40-notes.txt"
awk 'NR % 40 == 1' "$root/data/splinepoints.txt" >"$seeds/spline_file/splinepoints-every-40th.txt"
head -n 60 "$root/data/splinepoints.txt" >"$seeds/spline_file/splinepoints-head.txt"
# The fixtures hold the cart's layout (data/models/lore.dae, 92 KB, would slow the target twentyfold).
cp "$root"/tests/model/fixtures/*.dae "$seeds/collada/"
n=0
grep -ho '"[sm][0-9][^"]*"' "$root/runtime/SceneTable.h" "$root/runtime/SceneTable.cpp" | tr -d '"' | while IFS= read -r code; do
  n=$((n + 1)); printf '%s' "$code" >"$seeds/label_code/label-$n.txt"
done

export ASAN_OPTIONS="abort_on_error=0:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1"
summary=()
status=0
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  log="$build/logs/$target.log"
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
  dirs=("$corpus" "$seeds/$target")
  [ -d "$root/tests/fuzz/corpus/$target" ] && dirs+=("$root/tests/fuzz/corpus/$target")
  start=$(date +%s)
  if "$build/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
       -artifact_prefix="$artifacts/" "${dirs[@]}" >"$log" 2>&1; then
    found="nothing found"
  else
    found="FOUND: $(ls -t "$artifacts" | head -n 1) (log: $log)"
    status=1
  fi
  summary+=("$(printf '%-12s %5ds  %s' "$target" "$(( $(date +%s) - start ))" "$found")")
  [ "$status" -ne 0 ] && break
done

echo "fuzzing, $seconds s per target:"
printf '  %s\n' "${summary[@]}"
if [ "$status" -ne 0 ]; then
  tail -n 40 "$log" >&2
  exit 1
fi
