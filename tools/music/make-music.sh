#!/usr/bin/env bash
# Regenerates the title's theme (nightfall.mid/.ogg), the pond's music (symph40.mid/.ogg/.txt,
# velmo.mid/.ogg) and the credits' farewell (farewell.mid/.ogg), rendered with FluidR3 GM.
#   tools/music/make-music.sh        (needs tools/install-deps.sh --data)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
py=/usr/bin/python3
soundfont=/usr/share/sounds/sf2/FluidR3_GM.sf2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# render NAME.mid OUT.ogg SERIAL REVERB_ROOM [PEAK_DB]: MIDI -> 22050 Hz stereo OGG Vorbis whose
# peak is normalised to PEAK_DB (default -1.2 dBFS, about -1 dBFS after Vorbis).
render() {
  local mid=$1 ogg=$2 serial=$3 room=$4 peak=${5:--1.2}
  fluidsynth -ni -q -g 0.5 -O float -r 22050 \
    -o synth.chorus.active=0 -o synth.reverb.room-size="$room" -o synth.reverb.level=0.7 \
    -o synth.reverb.width=0.8 -o synth.reverb.damp=0.35 \
    -F "$work/raw.wav" "$soundfont" "$mid" > /dev/null
  # Drop the silent tail, fade the last second, normalise the peak; -R keeps the dither repeatable.
  sox -R "$work/raw.wav" "$work/trimmed.wav" reverse silence 1 0.02 -65d reverse
  sox -R "$work/trimmed.wav" -b 16 "$work/final.wav" fade t 0 -0 1.0 gain -n "$peak"
  oggenc -Q -q 3 --serial "$serial" -o "$ogg" "$work/final.wav"
  echo "$ogg: $(soxi -D "$ogg") s"
}

# render_to_cut NAME.mid OUT.ogg SERIAL REVERB_ROOM PEAK_DB CUT_S FADE_S: as render, for a piece
# that hands over at a scene's cut: cut at CUT_S, faded out (a quarter sine) over the FADE_S
# before it so it is silent there, then half a second of silence, the peak normalised to PEAK_DB.
render_to_cut() {
  local mid=$1 ogg=$2 serial=$3 room=$4 peak=$5 cut=$6 fade=$7
  fluidsynth -ni -q -g 0.5 -O float -r 22050 \
    -o synth.chorus.active=0 -o synth.reverb.room-size="$room" -o synth.reverb.level=0.7 \
    -o synth.reverb.width=0.8 -o synth.reverb.damp=0.35 \
    -F "$work/raw.wav" "$soundfont" "$mid" > /dev/null
  sox -R "$work/raw.wav" -b 16 "$work/final.wav" trim 0 "$cut" fade q 0 "$cut" "$fade" pad 0 0.5 \
    gain -n "$peak"
  oggenc -Q -q 3 --serial "$serial" -o "$ogg" "$work/final.wav"
  echo "$ogg: $(soxi -D "$ogg") s"
}

cd "$here"
"$py" nightfall.py nightfall.mid
"$py" symphony.py symph40.mid
"$py" velmo.py velmo.mid
"$py" farewell.py farewell.mid
mkdir -p "$root/data/sound/title" "$root/data/sound/sinfo" "$root/data/sound/velmo" "$root/data/sound/credits"
"$py" mftext.py symph40.mid > "$root/data/sound/sinfo/symph40.txt"
render symph40.mid "$root/data/sound/sinfo/symph40.ogg" 4040 0.62
render velmo.mid "$root/data/sound/velmo/velmo.ogg" 5858 0.8
"$py" song_envelope.py "$root/data/sound/velmo/velmo.ogg" "$root/data/sound/velmo/velmo-onsets.txt"
# The farewell is quieter than the tunnel and the pond: its peak 5 dB lower.
render farewell.mid "$root/data/sound/credits/farewell.ogg" 2045 0.8 -6.2
# The title's theme: silent at the title's end (32 s), where the tunnel's music starts; about as
# loud as the farewell (-19.5 LUFS over its 32 s).
render_to_cut nightfall.mid "$root/data/sound/title/nightfall.ogg" 3232 0.8 -4.5 32 3.5
