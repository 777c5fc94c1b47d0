#!/usr/bin/env bash
# Makes docs/preview.webp, the README's animated preview: four seconds of each scene recorded
# with the demo's --record on the virtual clock, joined and encoded by ffmpeg as an animated
# WebP (no sound). Deterministic for one build and renderer; needs Xvfb and ffmpeg.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/build/runtime/nimbrel"
cmake --build "$root/build" --target nimbrel >/dev/null
tmp=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$tmp"' EXIT

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1

# Demo seconds of each piece, named for its scene: the title's box, the ride under a torch, the
# dancers, the face, the credits; a scene of the help's timeline without a piece here gets four
# seconds from its middle, in its place on the timeline.
pieces=("title 13 17" "tunnel 78 82" "pond 137 141" "pond 176 180" "credits 215 219")
timeline=$("$bin" --help | sed -n 's/^Demo time: \(.*\)\.$/\1/p' | tr ',' '\n' |
  sed -n 's/^ *\([a-z]*\) \([0-9.]*\)-\([0-9.]*\) s$/\1 \2 \3/p')
while read -r name start end; do
  printf '%s\n' "${pieces[@]}" | grep -q "^$name " ||
    pieces+=("$name $(awk -v a="$start" -v b="$end" 'BEGIN { m = (a + b) / 2; print m - 2, m + 2 }')")
done <<<"$timeline"
mapfile -t ranges < <(printf '%s\n' "${pieces[@]}" | sort -k2,2g | cut -d' ' -f2-)
inputs=()
for i in "${!ranges[@]}"; do
  read -r from to <<<"${ranges[$i]}"
  (cd "$root/data" && DISPLAY=$display SDL_AUDIODRIVER=dummy \
    "$bin" --size 480x360 --fps 15 --from "$from" --to "$to" --record "$tmp/$i.mkv" >/dev/null)
  inputs+=(-i "$tmp/$i.mkv")
done
n=${#ranges[@]}
filter=""
for ((i = 0; i < n; i++)); do filter+="[$i:v]"; done
ffmpeg -nostdin -hide_banner -loglevel error -y "${inputs[@]}" \
  -filter_complex "${filter}concat=n=$n:v=1:a=0,scale=400:300:flags=area[v]" -map "[v]" \
  -c:v libwebp_anim -lossless 0 -quality 90 -preset picture -loop 0 "$root/docs/preview.webp"
ls -l "$root/docs/preview.webp"
