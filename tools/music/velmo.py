"""Composes the face's song, a slow wordless melody in D minor for solo voice, choir and soft pads -> velmo.mid.

Fourteen bars of four seconds: a harp and pad introduction, the voice alone, a swell in which the
melody climbs an octave over choir and strings (about 24 to 48 s, loudest near 40 s), and a quiet
close. Deterministic: velocity shading comes from a fixed seed.
"""
import random
import sys

from orchestra import EIGHTH, PPQ, Part, Score, parse_line, pitch, voice_chord
from symphony import BAR, chord_spans

SEED = 58
BPM = 60

CH_VOICE, CH_CHOIR, CH_PAD, CH_STRINGS, CH_BASS, CH_HARP, CH_DOUBLE = 0, 1, 2, 3, 4, 5, 6

# One bar: (chords, melody in eighths, loudness 0..1).
BARS = [
    ("Dm", "r:8", 0.45),
    ("Bb/D", "r:8", 0.48),
    ("Dm", "A4:4 D5:2 E5:2", 0.55),
    ("Bb", "F5:4 E5:2 D5:2", 0.58),
    ("Gm", "D5:3 C5:1 Bb4:4", 0.62),
    ("Asus4:4 A:4", "A4:2 D5:2 C#5:4", 0.66),
    ("Bb", "D5:2 F5:2 A5:4", 0.72),
    ("C", "G5:4 E5:2 G5:2", 0.80),
    ("Dm", "A5:6 G5:1 F5:1", 0.88),
    ("Bb", "Bb5:4 A5:2 G5:2", 0.93),
    ("Gm", "G5:2 Bb5:2 D6:4", 1.00),
    ("Asus4:4 A:4", "D6:4 C#6:4", 0.96),
    ("Bb", "F5:4 D5:4", 0.66),
    ("Dm", "E5:2 D5:6", 0.50),
]
SWELL = range(6, 12)  # the bars where choir and strings join fully


def compose():
    rng = random.Random(SEED)
    score = Score("Velmo, song of the pond", key="Dm")
    score.tempo(0, BPM)

    voice = score.add(Part("Voice", CH_VOICE, 53, volume=112, pan=64, reverb=90))
    double = score.add(Part("Choir, melody", CH_DOUBLE, 52, volume=84, pan=64, reverb=100))
    choir = score.add(Part("Choir", CH_CHOIR, 52, volume=86, pan=52, reverb=100))
    pad = score.add(Part("Warm pad", CH_PAD, 89, volume=96, pan=64, reverb=90, chorus=40))
    strings = score.add(Part("Strings", CH_STRINGS, 49, volume=80, pan=78, reverb=90))
    bass = score.add(Part("Basses", CH_BASS, 43, volume=86, pan=70, reverb=80))
    harp = score.add(Part("Harp", CH_HARP, 46, volume=90, pan=40, reverb=90))

    def vel(peak, loud, spread=3):
        return peak * (0.45 + 0.55 * loud) + rng.uniform(-spread, spread)

    pad_voicing = choir_voicing = string_voicing = None
    for index, (symbols, line, loud) in enumerate(BARS):
        bar = index * BAR
        loud_next = BARS[index + 1][2] if index + 1 < len(BARS) else 0.2
        for part in (voice, double, choir, pad, strings, bass):
            part.expression(bar, bar + BAR, 50 + 77 * loud, 50 + 77 * loud_next, steps=16)

        at = bar
        notes = parse_line(line)
        assert sum(length for _, length in notes) == BAR, line
        for key, length in notes:
            if key is not None:
                voice.note(at, length - 30, key, vel(100, loud))
                if index in SWELL:
                    double.note(at, length - 30, key - 12, vel(84, loud))
            at += length

        for chord, start8, length8 in chord_spans(symbols):
            start, length = bar + start8 * EIGHTH, length8 * EIGHTH
            pad_voicing = voice_chord(chord, pad_voicing, pitch("D3"), pitch("A4"), 4)
            for key in pad_voicing:
                pad.note(start, length - 10, key, vel(70, loud))
            bass.note(start, length - 10, chord.bass_in(pitch("D2")), vel(78, loud))
            if index >= 4:
                string_voicing = voice_chord(chord, string_voicing, pitch("F4") if index in SWELL else pitch("D4"),
                                             pitch("G5") if index in SWELL else pitch("D5"), 3)
                for key in string_voicing:
                    strings.note(start, length - 10, key, vel(76 if index in SWELL else 60, loud))
            if index in SWELL or index == 12:
                choir_voicing = voice_chord(chord, choir_voicing, pitch("A3"), pitch("A4"), 3)
                for key in choir_voicing:
                    choir.note(start, length - 10, key, vel(80, loud))

            # Harp: a rising broken chord in eighths, quiet, where the voice leaves room.
            if index < 6 or index >= 12:
                low = chord.bass_in(pitch("D3"))
                tones = [low] + [k for k in chord.tones_in(low + 1, pitch("A5"))][:7]
                for e in range(length8):
                    harp.note(start + e * EIGHTH, 3 * EIGHTH, tones[e % len(tones)],
                              vel(58, loud) + (6 if e == 0 else 0))

    return score


def main(argv):
    path = argv[1] if len(argv) > 1 else "velmo.mid"
    score = compose()
    score.save(path, tail_ticks=2 * PPQ)  # 2 s of reverb
    end = max(p.end_tick() for p in score.parts)
    print(f"{path}: {len(score.parts)} parts, music ends at {score.seconds_at(end):.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
