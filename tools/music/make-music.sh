#!/usr/bin/env bash
# Regenerates the pond's music: symph40.mid/.ogg/.txt and velmo.mid/.ogg, rendered with FluidR3 GM.
#   tools/music/make-music.sh        (needs tools/install-deps.sh --data)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
py=/usr/bin/python3
soundfont=/usr/share/sounds/sf2/FluidR3_GM.sf2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# render NAME.mid OUT.ogg SERIAL REVERB_ROOM: MIDI -> 22050 Hz stereo OGG Vorbis peaking at -1 dBFS.
render() {
  local mid=$1 ogg=$2 serial=$3 room=$4
  fluidsynth -ni -q -g 0.5 -O float -r 22050 \
    -o synth.chorus.active=0 -o synth.reverb.room-size="$room" -o synth.reverb.level=0.7 \
    -o synth.reverb.width=0.8 -o synth.reverb.damp=0.35 \
    -F "$work/raw.wav" "$soundfont" "$mid" > /dev/null
  # Drop the silent tail, fade the last second, normalise the peak; -R keeps the dither repeatable.
  sox -R "$work/raw.wav" "$work/trimmed.wav" reverse silence 1 0.02 -65d reverse
  sox -R "$work/trimmed.wav" -b 16 "$work/final.wav" fade t 0 -0 1.0 gain -n -1.2
  oggenc -Q -q 3 --serial "$serial" -o "$ogg" "$work/final.wav"
  echo "$ogg: $(soxi -D "$ogg") s"
}

cd "$here"
"$py" symphony.py symph40.mid
"$py" velmo.py velmo.mid
mkdir -p "$root/data/sound/sinfo" "$root/data/sound/velmo"
"$py" mftext.py symph40.mid > "$root/data/sound/sinfo/symph40.txt"
render symph40.mid "$root/data/sound/sinfo/symph40.ogg" 4040 0.62
render velmo.mid "$root/data/sound/velmo/velmo.ogg" 5858 0.8
