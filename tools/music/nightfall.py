"""Composes the title's theme, a quiet G minor night piece for celesta, pads and strings -> nightfall.mid.

Eight bars of four seconds (60 bpm, 4/4), as long as the title: a pad and harp opening over a bass
that creeps down by semitones (G, F#, F, E: the night closing in), the celesta's tune from 8 s, a
soft choir joining it from 16 s, a turn through the dominant with its flat ninth, and a last bar
on a bare D major chord from 28 s that dies away, so the tunnel's D minor takes over at the cut
(32 s). make-music.sh fades the render out over its last seconds to silence at 32 s.
Deterministic: velocity shading comes from a fixed seed.
"""
import random
import sys

from orchestra import EIGHTH, PPQ, Part, Score, parse_line, pitch, voice_chord
from symphony import BAR, chord_spans

SEED = 32
BPM = 60

CH_CELESTA, CH_STRINGS, CH_PAD, CH_BASS, CH_HARP, CH_CHOIR = 0, 1, 2, 3, 4, 5

# One bar: (chords, celesta line in eighths, loudness 0..1).
BARS = [
    ("Gm", "r:4 D6:2 Bb5:2", 0.34),
    ("D/F#", "A5:4 r:2 F#5:2", 0.40),
    ("Gm7/F", "D5:3 G5:1 Bb5:2 A5:2", 0.48),
    ("Em7b5", "G5:2 Bb5:2 E5:4", 0.54),
    ("Ebmaj7", "Eb5:3 F5:1 G5:2 Bb5:2", 0.60),
    ("Cm6", "A5:3 G5:1 Eb5:2 C5:2", 0.64),
    ("D7", "D5:2 Eb5:2 F#5:2 A5:2", 0.56),
    ("D", "D5:6 r:2", 0.36),  # the bare chord the tunnel takes over from
]
HARP_BARS = (0, 1, 5)   # slow rising broken chords
CHOIR_BARS = (4, 5, 6)  # the choir hums the tune an octave lower


def compose():
    rng = random.Random(SEED)
    score = Score("Nightfall", key="Gm")
    score.tempo(0, BPM)

    celesta = score.add(Part("Celesta", CH_CELESTA, 8, volume=100, pan=52, reverb=110))
    choir = score.add(Part("Choir, hummed", CH_CHOIR, 53, volume=70, pan=76, reverb=110))
    strings = score.add(Part("Strings, sustained", CH_STRINGS, 49, volume=78, pan=80, reverb=100))
    pad = score.add(Part("Warm pad", CH_PAD, 89, volume=92, pan=64, reverb=95, chorus=40))
    bass = score.add(Part("Basses", CH_BASS, 43, volume=82, pan=60, reverb=85))
    harp = score.add(Part("Harp", CH_HARP, 46, volume=84, pan=40, reverb=100))

    def vel(peak, loud, spread=3):
        return peak * (0.45 + 0.55 * loud) + rng.uniform(-spread, spread)

    pad_voicing = string_voicing = None
    for index, (symbols, line, loud) in enumerate(BARS):
        bar = index * BAR
        loud_next = BARS[index + 1][2] if index + 1 < len(BARS) else 0.12
        for part in (celesta, choir, strings, pad, bass):
            part.expression(bar, bar + BAR, 50 + 77 * loud, 50 + 77 * loud_next, steps=16)

        at = bar
        notes = parse_line(line)
        assert sum(length for _, length in notes) == BAR, line
        for key, length in notes:
            if key is not None:
                celesta.note(at, length - 20, key, vel(92, loud))
                if index in CHOIR_BARS:
                    choir.note(at, length - 20, key - 12, vel(70, loud))
            at += length

        for chord, start8, length8 in chord_spans(symbols):
            start, length = bar + start8 * EIGHTH, length8 * EIGHTH
            pad_voicing = voice_chord(chord, pad_voicing, pitch("D3"), pitch("Bb4"), 4)
            for key in pad_voicing:
                pad.note(start, length - 10, key, vel(64, loud))
            bass.note(start, length - 10, chord.bass_in(pitch("C2")), vel(72, loud))
            if index >= 1:
                string_voicing = voice_chord(chord, string_voicing, pitch("G4"), pitch("D6"), 3)
                for key in string_voicing:
                    strings.note(start, length - 10, key, vel(60, loud))
            if index in HARP_BARS:
                low = chord.bass_in(pitch("G2"))
                tones = [low] + chord.tones_in(low + 1, pitch("D5"))[:7]
                for q in range(length8 // 2):
                    harp.note(start + 2 * q * EIGHTH, 6 * EIGHTH, tones[q % len(tones)],
                              vel(58, loud) + (6 if q == 0 else 0))
    return score


def main(argv):
    path = argv[1] if len(argv) > 1 else "nightfall.mid"
    score = compose()
    score.save(path, tail_ticks=PPQ)  # a second of reverb past the cut, which the fade takes
    end = max(p.end_tick() for p in score.parts)
    print(f"{path}: {len(score.parts)} parts, music ends at {score.seconds_at(end):.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
