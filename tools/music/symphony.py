"""Composes the pond's symphony, a G minor movement for strings, winds, horns and timpani -> symph40.mid.

Form: two bars of accompaniment, the theme (8 bars) and its answer in B flat (6 bars), a ritardando
into a slower cantabile section (8 bars), the theme again, the answer back in G minor, and a cadence.
The first violins on MIDI channel 10 (dump channel 11) carry the theme in detached notes; that is the
voice the dancing lights follow. Deterministic: velocity shading comes from a fixed seed.
"""
import random
import sys

from orchestra import EIGHTH, PPQ, Chord, Part, Score, parse_line, pitch, voice_chord

BAR = 8 * EIGHTH
SEED = 40

# Channels (0-based; the dump prints them 1-based). 9 is GM percussion and stays unused.
(CH_PULSE, CH_PAD, CH_CELLI, CH_BASSES, CH_OBOE, CH_FLUTE, CH_HORNS, CH_BASSOON, CH_PIZZ, CH_THEME,
 CH_TIMPANI) = 0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12

# G harmonic minor, for the bass line's approach notes.
G_MINOR = [pitch(n + "0") % 12 for n in ("G", "A", "Bb", "C", "D", "Eb", "F#", "F")]

# One bar: (chords as "symbol" or "symbol:eighths ...", theme line in eighths, section, loudness 0..1).
INTRO = [
    ("Gm", "r:8", "A", 0.40),
    ("Gm", "r:4 D5 Eb5 D5 C#5", "A", 0.45),
]
THEME = [
    ("Gm", "D5 D5 G5 r Bb5 A5 G5 F#5"),
    ("Cm/Eb", "G5 G5 Eb5 r C5 D5 Eb5 C5"),
    ("D7", "F#5 A5 C6 r A5 C6 Bb5 A5"),
    ("Gm", "G5:2 D5 r Bb4 D5 G4:2"),
    ("Gm", "D5 D5 Eb5 D5 G5 G5 F5 Eb5"),
    ("Eb", "Eb5 G5 Bb5 r Ab5 G5 F5 Eb5"),
    ("Am7b5/C", "C5 Eb5 A5 r A5 G5 F#5 G5"),
    ("D", "A5:2 r D5 F#5 A5 D6:2"),
]
ANSWER = [  # in B flat major
    ("Bb", "D6 D6 Bb5 r F5 Bb5 D5 F5"),
    ("F7", "Eb5 Eb5 C5 r A4 C5 F5 Eb5"),
    ("Bb", "D5 F5 Bb5 r C6 Bb5 A5 G5"),
    ("Eb", "G5 G5 Eb5 r G5 Bb5 Eb6:2"),
]
RETURN = [  # back towards the dominant
    ("Cm:4 Am7b5/C:4", "Eb6 D6 C6 Bb5 A5 G5 F#5 G5"),
    ("D7", "A5:2 r F#5 A5 C6 Bb5 A5"),
]
RITARDANDO = [
    ("Eb", "G5:2 Bb5:2 G5:2 Eb5:2", "rit", 0.55),
    ("D", "F#5:2 A5:2 D5:4", "rit", 0.42),
]
CANTABILE = [
    ("Gm", "Bb4 r D5 r G5:3 F#5", 0.40),
    ("Cm", "G5:2 Eb5 r C5 C5 D5 Eb5", 0.45),
    ("F7", "F5:2 Eb5 r C5 A4 C5 Eb5", 0.50),
    ("Bb", "D5:2 C5 Bb4 r Bb4 D5 F5", 0.50),
    ("Eb", "G5:2 Bb5 r G5 Eb5 G5 Bb5", 0.60),
    ("Cm", "C6:2 G5 r Eb5 C5 Eb5 G5", 0.68),
    ("Am7b5/C", "A5:2 C6 r Eb5 Eb5 D5 C5", 0.62),
    ("D7", "A5:2 F#5 r D5 Eb5 D5 C#5", 0.70),
]
CADENCE = [
    ("Gm:2 D:2 Gm:2 Gm:2", "G5:2 F#5:2 G5:2 r:2", "end", 1.0),
    ("Gm", "G5:8", "end", 0.9),
]

# B flat major scale degrees -> G harmonic minor, for the answer's return in the home key.
_TO_MINOR = {pitch(a + "0") % 12: (pitch(b + "0") % 12, pitch(b + "0") - pitch(a + "0"))
             for a, b in (("Bb", "G"), ("C", "A"), ("D", "Bb"), ("Eb", "C"), ("F", "D"), ("G", "Eb"),
                          ("A", "F#"))}
_CHORD_TO_MINOR = {"Bb": "Gm", "F7": "D7", "Eb": "Cm", "Cm": "Am7b5/C"}


def in_minor(line):
    """A line in B flat major moved down a third into G minor, degree by degree."""
    out = []
    for token in line.split():
        name, colon, length = token.partition(":")
        if name != "r":
            key = pitch(name)
            _, shift = _TO_MINOR[key % 12]
            shift = shift if shift <= 0 else shift - 12
            name = _name(key + shift)
        out.append(name + colon + length)
    return " ".join(out)


def _name(key):
    names = ["C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"]
    return f"{names[key % 12]}{key // 12 - 1}"


def form():
    """The movement as a list of bars (chords, theme line, section, loudness)."""
    bars = list(INTRO)
    bars += [(c, m, "A", 0.62 + 0.02 * i) for i, (c, m) in enumerate(THEME)]
    bars += [(c, m, "A", 0.75 + 0.03 * i) for i, (c, m) in enumerate(ANSWER)]
    bars += [(c, m, "A", 0.88) for c, m in RETURN]
    bars += RITARDANDO
    bars += [(c, m, "B", d) for c, m, d in CANTABILE]
    bars += [(c, m, "A2", 0.85) for c, m in THEME]
    bars += [(_CHORD_TO_MINOR[c], in_minor(m), "A2", 0.88 + 0.02 * i) for i, (c, m) in enumerate(ANSWER)]
    bars += [(c, m, "A2", 0.95) for c, m in RETURN]
    bars += CADENCE
    return bars


def chord_spans(symbols):
    """'Cm:4 D7:4' -> [(Chord, start eighth, length in eighths)]; a lone symbol fills the bar."""
    spans, at = [], 0
    for token in symbols.split():
        symbol, _, length = token.partition(":")
        length = int(length) if length else 8
        spans.append((Chord(symbol), at, length))
        at += length
    assert at == 8, symbols
    return spans


def tempo_map(score, bars):
    """Allegro at 132, a ritardando into the cantabile at 88, a tempo, and a broadening close."""
    rit = [120, 108, 98, 90, 84, 78, 74, 70]
    close = [120, 110, 100, 90]
    rit_seen = 0
    for index, (_, _, section, _) in enumerate(bars):
        start = index * BAR
        previous = bars[index - 1][2] if index else None
        if section in ("A", "A2") and previous != section:
            score.tempo(start, 132)
        elif section == "B" and previous != "B":
            score.tempo(start, 88)
        elif section == "rit":
            for beat in range(4):
                score.tempo(start + beat * 2 * EIGHTH, rit[rit_seen])
                rit_seen += 1
        elif section == "end" and previous != "end":
            for beat in range(4):
                score.tempo(start + beat * 2 * EIGHTH, close[beat])
        elif section == "end":
            score.tempo(start, 66)


def compose():
    rng = random.Random(SEED)
    bars = form()
    score = Score("Symphony in G minor")
    tempo_map(score, bars)

    theme = score.add(Part("Violins I", CH_THEME, 40, volume=118, pan=44, reverb=50))
    pulse = score.add(Part("Violas", CH_PULSE, 41, volume=84, pan=76, reverb=55))
    pad = score.add(Part("Violins II and violas, sustained", CH_PAD, 48, volume=82, pan=56, reverb=70))
    celli = score.add(Part("Celli", CH_CELLI, 42, volume=100, pan=88, reverb=55))
    basses = score.add(Part("Contrabasses", CH_BASSES, 43, volume=92, pan=98, reverb=60))
    pizz = score.add(Part("Contrabasses pizzicato", CH_PIZZ, 45, volume=96, pan=98, reverb=60))
    oboe = score.add(Part("Oboe", CH_OBOE, 68, volume=76, pan=62, reverb=65))
    flute = score.add(Part("Flute", CH_FLUTE, 73, volume=66, pan=58, reverb=65))
    horns = score.add(Part("Horns", CH_HORNS, 60, volume=70, pan=36, reverb=75))
    bassoon = score.add(Part("Bassoon", CH_BASSOON, 70, volume=72, pan=70, reverb=60))
    timpani = score.add(Part("Timpani", CH_TIMPANI, 47, volume=92, pan=64, reverb=70))

    def vel(peak, loud, spread=4):
        return peak * (0.45 + 0.55 * loud) + rng.uniform(-spread, spread)

    voicing = None
    oboe_key = pitch("D5")
    pad_held = {}  # key -> [start, velocity]: sustained pad notes, tied across identical chords

    def pad_flush(keep, at):
        for key in list(pad_held):
            if key not in keep:
                start, v = pad_held.pop(key)
                pad.note(start, at - start - 10, key, v)

    for index, (symbols, line, section, loud) in enumerate(bars):
        bar = index * BAR
        spans = chord_spans(symbols)
        next_bass = chord_spans(bars[index + 1][0])[0][0] if index + 1 < len(bars) else spans[0][0]

        # Dynamics for the sustained voices, ramping towards the next bar's level.
        loud_next = bars[index + 1][3] if index + 1 < len(bars) else loud * 0.8
        for part in (pad, horns, oboe, basses):
            part.expression(bar, bar + BAR, 70 + 57 * loud, 70 + 57 * loud_next, steps=8)

        # Theme: detached notes, a little longer in the cantabile.
        at = bar
        notes = parse_line(line)
        assert sum(length for _, length in notes) == BAR, line
        for position, (key, length) in enumerate(notes):
            if key is not None:
                short = 0.9 if section in ("B", "end") else (0.72 if length <= EIGHTH else 0.86)
                accent = 8 if (at - bar) % (2 * EIGHTH) == 0 else 0
                v = vel(104, loud, 3) + accent + (key - 74) * 0.5
                theme.note(at, length * short, key, v)
                if section == "A2" or section == "end":
                    flute.note(at, length * short, key, v - 18)
            at += length

        for chord, start8, length8 in spans:
            start = bar + start8 * EIGHTH
            length = length8 * EIGHTH
            voicing = voice_chord(chord, voicing, pitch("G3"), pitch("D5"), 4)

            # Sustained strings: tie notes that stay from chord to chord.
            pad_flush(set(voicing), start)
            for key in voicing:
                if key not in pad_held:
                    pad_held[key] = [start, vel(78, loud)]

            # Violas: repeated eighths on the inner voices in the allegro, broken chords in the cantabile.
            if section in ("A", "A2"):
                for e in range(length8):
                    v = vel(70, loud, 3) + (6 if e % 2 == 0 else 0)
                    for key in voicing[1:3]:
                        pulse.note(start + e * EIGHTH, EIGHTH * 0.8, key, v)
            elif section == "B":
                order = voicing + voicing[-2:0:-1]
                for e in range(length8):
                    pulse.note(start + e * EIGHTH, EIGHTH * 1.6 if e < length8 - 1 else EIGHTH * 0.9,
                               order[e % len(order)], vel(62, loud, 3))
            elif section == "rit" or (section == "end" and length8 == 2):
                for key in voicing[1:3]:
                    pulse.note(start, length * 0.85, key, vel(70, loud))

            # Bass line: celli in quarters with an approach note, basses pizzicato on the strong beats.
            bass = chord.bass_in(pitch("D2"))
            if section in ("A", "A2"):
                quarters = length8 // 2
                for q in range(quarters):
                    key = bass
                    if q == quarters - 1 and quarters == 4:
                        target = next_bass.bass_in(pitch("D2"))
                        key = approach(bass, target) if target != bass else bass + 7 - 12 * (bass + 7 > pitch("C3"))
                    celli.note(start + 2 * q * EIGHTH, 2 * EIGHTH * 0.8, key + 12 * (key < pitch("C2")),
                               vel(92, loud) + (6 if q == 0 else 0))
                    if q % 2 == 0:
                        pizz.note(start + 2 * q * EIGHTH, 2 * EIGHTH, bass - 12 if bass - 12 >= pitch("E1") else bass,
                                  vel(96, loud))
            elif section == "B":
                celli.note(start, length // 2 - 20, bass + 12, vel(80, loud))
                celli.note(start + length // 2, length // 2 - 20, chord.nearest(bass + 19), vel(74, loud))
                basses.note(start, length - 20, bass, vel(80, loud))
                bassoon.note(start, length // 2 - 20, bass + 12, vel(70, loud))
                bassoon.note(start + length // 2, length // 2 - 20, chord.nearest(bass + 16), vel(66, loud))
            else:  # ritardando and close: sustained basses
                celli.note(start, length - 20, bass + 12 * (bass < pitch("G2")), vel(90, loud))
                basses.note(start, length - 20, bass, vel(90, loud))
                if section == "end":
                    bassoon.note(start, length - 20, bass + 12, vel(84, loud))
                    pizz.note(start, length, bass - 12 if bass - 12 >= pitch("E1") else bass, vel(100, loud))

            # Oboe: a sustained inner line in the cantabile and at the cadences.
            if section in ("B", "rit", "end") or index in (4, 5, 8, 9, 14, 15):
                oboe_key = nearest_in(chord, oboe_key, pitch("F4"), pitch("C5") if section == "B" else pitch("D5"))
                oboe.note(start, length - 30, oboe_key, vel(86, loud))

            # Horns: root and fifth at the cadences and throughout the return.
            if section in ("A2", "rit", "end") or index in (0, 1, 4, 5, 8, 9, 14, 15):
                root = chord.bass_in(pitch("F3"))
                fifth = chord.nearest(root + 7)
                for key in (root, fifth if fifth > root else fifth + 12):
                    horns.note(start, length - 40, key, vel(80, loud))

        timpani_strokes(timpani, index, bar, section, spans, loud, vel)

    pad_flush(set(), len(bars) * BAR)
    return score


def approach(bass, target):
    """A scale note next to target on the side of bass, leading into the next chord's bass."""
    step = 1 if target > bass else -1
    key = target - step
    while key % 12 not in G_MINOR:
        key -= step
    return key


def nearest_in(chord, key, low, high):
    """The chord tone in [low, high] nearest to key."""
    return min(chord.tones_in(low, high), key=lambda p: (abs(p - key), p))


def timpani_strokes(timpani, index, bar, section, spans, loud, vel):
    """Tonic and dominant strokes at phrase ends; a roll under the last chord."""
    g, d = pitch("G2"), pitch("D2")

    def tonic_or_dominant(chord):
        return g if chord.root == g % 12 else (d if chord.root == d % 12 else None)

    first = tonic_or_dominant(spans[0][0])
    if section == "end":
        if len(spans) > 1:
            for chord, start8, _ in spans[:3]:
                key = tonic_or_dominant(chord)
                if key:
                    timpani.note(bar + start8 * EIGHTH, EIGHTH, key, vel(112, loud))
        else:
            strokes = 28
            for s in range(strokes):  # roll: a swell and a last accent
                swell = 0.6 + 0.4 * (s / strokes)
                timpani.note(bar + s * BAR // 32, BAR // 32, g, vel(80, loud * swell, 2))
            timpani.note(bar + 28 * BAR // 32, BAR // 8, g, vel(110, loud))
        return
    if first is None:
        return
    if index in (0, 4, 5, 9, 15) or (section == "A2" and index % 4 in (0, 1)):
        timpani.note(bar, EIGHTH, first, vel(100, loud))
        if index in (9, 15) or section == "A2":
            timpani.note(bar + 4 * EIGHTH, EIGHTH, first, vel(88, loud))
    if section == "rit" and first == d:
        for s in range(16):
            timpani.note(bar + s * BAR // 16, BAR // 16, d, vel(66, loud * (1 - s / 20), 2))


def main(argv):
    path = argv[1] if len(argv) > 1 else "symph40.mid"
    score = compose()
    score.save(path, tail_ticks=3 * PPQ)  # about 2.7 s of reverb at the closing tempo
    end = max(p.end_tick() for p in score.parts)
    print(f"{path}: {len(score.parts)} parts, music ends at {score.seconds_at(end):.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
