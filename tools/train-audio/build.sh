#!/usr/bin/env bash
# Regenerates the tunnel ride's sound in data/sound/train/:
#   longtrain.ogg            the music (MIDI written here, rendered with FluidSynth)
#   train-0.ogg..train-200.ogg  the synthesised wheel clips
# and checks the result.  Needs: tools/install-deps.sh --data
#   tools/train-audio/build.sh            everything
#   tools/train-audio/build.sh music      only the music
#   tools/train-audio/build.sh clips      only the clips
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
out="$repo/data/sound/train"
py=/usr/bin/python3
sf2=/usr/share/sounds/sf2/FluidR3_GM.sf2
what=${1:-all}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

if [ "$what" = all ] || [ "$what" = music ]; then
  "$py" "$here/make_music.py" "$here/longtrain.mid"
  fluidsynth -ni -q -F "$tmp/render.wav" -r 22050 "$sf2" "$here/longtrain.mid" >/dev/null
  # 72.5 s with a 1.5 s fade at the end, peak at -1 dBFS, no dither (repeatable)
  sox -R "$tmp/render.wav" -D "$tmp/longtrain.wav" trim 0 72.5 fade t 0 72.5 1.5 gain -n -1
  oggenc -Q -q 3 -s 2026 -o "$out/longtrain.ogg" "$tmp/longtrain.wav"
  echo "longtrain.ogg: $(soxi -D "$out/longtrain.ogg") s"
fi

if [ "$what" = all ] || [ "$what" = clips ]; then
  "$py" "$here/make_clips.py" "$tmp/clips"
  # two encoders at a time: the machine is shared
  seq 0 200 | xargs -P 2 -I{} oggenc -Q -q 2 -s 5{} -o "$out/train-{}.ogg" "$tmp/clips/train-{}.wav"
  echo "train clips: $(du -cb "$out"/train-*.ogg | tail -1 | cut -f1) bytes"
fi

"$py" "$here/check_audio.py" "$out"
