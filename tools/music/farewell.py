"""Composes the credits' farewell, a calm G minor piece for strings, a cello and soft pads -> farewell.mid.

Thirteen bars of four seconds (60 bpm, 4/4): a pad and harp introduction, the cello's song in two
phrases over sustained strings, a quiet turn to the relative major and back, and a long closing
G minor chord from 44 s on, which the credits fade out under. Deterministic: velocity shading comes
from a fixed seed.
"""
import random
import sys

from orchestra import EIGHTH, PPQ, Part, Score, parse_line, pitch, voice_chord
from symphony import BAR, chord_spans

SEED = 204
BPM = 60

CH_CELLO, CH_STRINGS, CH_PAD, CH_BASS, CH_HARP, CH_VIOLINS = 0, 1, 2, 3, 4, 5

# One bar: (chords, cello line in eighths, loudness 0..1).
BARS = [
    ("Gm", "r:8", 0.40),
    ("Eb", "r:8", 0.44),
    ("Gm", "Bb3:2 D4:2 G4:4", 0.50),
    ("Cm", "G4:3 F4:1 Eb4:4", 0.54),
    ("Am7b5/C:4 D7:4", "Eb4:2 C4:2 A3:2 F#3:2", 0.56),
    ("Gm", "G3:6 r:2", 0.50),
    ("Eb", "Bb3:2 Eb4:2 G4:4", 0.58),
    ("Bb", "F4:3 D4:1 Bb3:4", 0.62),
    ("Cm", "C4:2 Eb4:2 G4:3 F4:1", 0.66),
    ("Dsus4:4 D:4", "G4:4 F#4:4", 0.60),
    ("Cm:4 D7:4", "Eb4:2 D4:2 C4:2 A3:2", 0.50),
    ("Gm", "G3:8", 0.44),
    ("Gm", "r:8", 0.38),  # the long last chord rings on
]
VIOLINS = range(6, 11)  # bars where the violins join the cello an octave higher, softly


def compose():
    rng = random.Random(SEED)
    score = Score("Farewell from the pond", key="Gm")
    score.tempo(0, BPM)

    cello = score.add(Part("Cello", CH_CELLO, 42, volume=108, pan=58, reverb=90))
    violins = score.add(Part("Violins, melody", CH_VIOLINS, 49, volume=70, pan=44, reverb=100))
    strings = score.add(Part("Strings, sustained", CH_STRINGS, 49, volume=84, pan=76, reverb=95))
    pad = score.add(Part("Warm pad", CH_PAD, 89, volume=92, pan=64, reverb=90, chorus=40))
    bass = score.add(Part("Basses", CH_BASS, 43, volume=80, pan=70, reverb=80))
    harp = score.add(Part("Harp", CH_HARP, 46, volume=80, pan=40, reverb=95))

    def vel(peak, loud, spread=3):
        return peak * (0.45 + 0.55 * loud) + rng.uniform(-spread, spread)

    last = len(BARS) - 2  # the closing chord: bar 12 and the held bar after it
    pad_voicing = string_voicing = None
    for index, (symbols, line, loud) in enumerate(BARS):
        bar = index * BAR
        loud_next = BARS[index + 1][2] if index + 1 < len(BARS) else 0.25
        for part in (cello, violins, strings, pad, bass):
            part.expression(bar, bar + BAR, 50 + 77 * loud, 50 + 77 * loud_next, steps=16)

        at = bar
        notes = parse_line(line)
        assert sum(length for _, length in notes) == BAR, line
        for key, length in notes:
            if key is not None:
                cello.note(at, length - 20, key, vel(96, loud))
                if index in VIOLINS:
                    violins.note(at, length - 20, key + 12, vel(72, loud))
            at += length

        if index > last:
            continue  # the closing chord is held from the bar before
        held = BAR if index == last else 0
        for chord, start8, length8 in chord_spans(symbols):
            start, length = bar + start8 * EIGHTH, length8 * EIGHTH + held
            pad_voicing = voice_chord(chord, pad_voicing, pitch("D3"), pitch("Bb4"), 4)
            for key in pad_voicing:
                pad.note(start, length - 10, key, vel(66, loud))
            bass.note(start, length - 10, chord.bass_in(pitch("D2")), vel(74, loud))
            if index >= 2:
                string_voicing = voice_chord(chord, string_voicing, pitch("G4"), pitch("D6"), 3)
                for key in string_voicing:
                    strings.note(start, length - 10, key, vel(64, loud))
            # Harp: a slow rising broken chord in quarters where the cello rests or holds.
            if index < 2 or index in (5, last):
                low = chord.bass_in(pitch("G2"))
                tones = [low] + chord.tones_in(low + 1, pitch("D5"))[:7]
                for q in range(length8 // 2):
                    harp.note(start + 2 * q * EIGHTH, 6 * EIGHTH, tones[q % len(tones)],
                              vel(56, loud) + (6 if q == 0 else 0))
    return score


def main(argv):
    path = argv[1] if len(argv) > 1 else "farewell.mid"
    score = compose()
    score.save(path, tail_ticks=3 * PPQ)  # 3 s of reverb after the last chord
    end = max(p.end_tick() for p in score.parts)
    print(f"{path}: {len(score.parts)} parts, music ends at {score.seconds_at(end):.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
