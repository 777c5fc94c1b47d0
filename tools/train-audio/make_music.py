#!/usr/bin/python3
"""Writes longtrain.mid, the tunnel ride's music, as a Standard MIDI File.

D minor, 4/4, an accelerando from 120 to 148 beats per minute that follows the
train.  Low strings drive a 3+3+2 ostinato of short eighths, timpani and low
drums push it on, violas join at 23 s, and from about 37 s a horn motif takes
over; the full brass carries it up an octave in the climax from 51 s, which
peaks around one minute in, where the scene fades the music out as the train
plunges.  The track ends on a D minor chord at 69 s.

Nothing is random: the same file comes out every time.

    /usr/bin/python3 make_music.py OUT.mid
"""
import sys

import mido

TPB = 480                       # ticks per beat
EIGHTH = TPB // 2
BAR = 4 * TPB
NBARS = 40

# Channels and General MIDI programs (0-based).
CH_BASS, CH_PIZZ, CH_VIOLA, CH_PAD, CH_TREM = 0, 1, 2, 3, 4
CH_HORN, CH_BONE, CH_TIMP, CH_TUBA, CH_DRUM = 5, 6, 7, 8, 9
CH_BRASS, CH_CELLO, CH_SPIC = 10, 11, 12
PROGRAMS = {
    CH_BASS: 43,   # contrabass
    CH_PIZZ: 45,   # pizzicato strings: the bite of the spiccato ostinato
    CH_VIOLA: 41,  # viola
    CH_PAD: 48,    # string ensemble
    CH_TREM: 44,   # tremolo strings
    CH_HORN: 60,   # French horns
    CH_BONE: 57,   # trombones
    CH_TIMP: 47,   # timpani
    CH_TUBA: 58,   # tuba
    CH_BRASS: 61,  # brass section
    CH_CELLO: 42,  # cello
    CH_SPIC: 41,   # violas in the cellos' register: the bowed body of the ostinato
}
# name, pan (0 left .. 127 right), reverb send
MIX = {
    CH_BASS: ("Contrabass", 60, 40),
    CH_PIZZ: ("Ostinato", 48, 45),
    CH_VIOLA: ("Violas", 84, 50),
    CH_PAD: ("Strings", 56, 70),
    CH_TREM: ("Tremolo", 76, 70),
    CH_HORN: ("Horns", 44, 75),
    CH_BONE: ("Trombones", 88, 65),
    CH_TIMP: ("Timpani", 64, 55),
    CH_TUBA: ("Tuba", 70, 50),
    CH_DRUM: ("Drums", 64, 45),
    CH_BRASS: ("Brass", 58, 70),
    CH_CELLO: ("Cellos", 72, 55),
    CH_SPIC: ("Ostinato bowed", 70, 45),
}

# GM percussion keys
KICK, FLOOR_LO, FLOOR_HI, TOM_LO, SNARE, CRASH, CRASH2 = 35, 41, 43, 45, 38, 49, 57

# Harmony per bar: (root in the cello's octave, chord quality, ostinato upper
# neighbour in semitones above the root).  Sections:
#   A 1-4 intro, B 5-12 ostinato, C 13-20 violas and toms,
#   D 21-28 horn motif, E 29-36 climax, F 37-40 coda.
D3, C3, BB2, A2, G2 = 50, 48, 46, 45, 43
DM = (D3, "min", 8)
BB = (BB2, "maj", 9)
GM = (G2, "min", 10)
AM = (A2, "maj", 8)
CM = (C3, "maj", 9)
HARMONY = ([DM] * 4 +                       # A
           [DM, DM, BB, AM] * 2 +           # B
           [DM, BB, GM, AM] * 2 +           # C
           [DM, BB, GM, AM] * 2 +           # D
           [DM, CM, BB, AM] * 2 +           # E
           [DM, DM, AM, DM])                # F
assert len(HARMONY) == NBARS


def section(bar):
    """Section letter of a bar (0-based)."""
    b = bar + 1
    if b <= 4:
        return "A"
    if b <= 12:
        return "B"
    if b <= 20:
        return "C"
    if b <= 28:
        return "D"
    if b <= 36:
        return "E"
    return "F"


def intensity(bar):
    """0..1, rising through the piece; the coda keeps the peak."""
    return min(1.0, 0.45 + 0.55 * bar / 35.0)


def tempo_bpm(bar):
    return 120.0 + 28.0 * min(1.0, bar / 33.0)


def chord_tones(root, quality):
    third = 3 if quality == "min" else 4
    return [root % 12, (root + third) % 12, (root + 7) % 12]


def nearest(pc, centre):
    """The pitch of pitch class pc nearest to centre."""
    base = centre - 6
    return base + (pc - base) % 12


class Song:
    def __init__(self):
        self.events = {ch: [] for ch in list(PROGRAMS) + [CH_DRUM]}

    def note(self, ch, start, length, pitch, vel):
        vel = max(1, min(127, int(round(vel))))
        self.events[ch].append((start, 1, mido.Message("note_on", channel=ch, note=pitch, velocity=vel)))
        self.events[ch].append((start + length, 0, mido.Message("note_off", channel=ch, note=pitch, velocity=0)))

    def cc(self, ch, start, control, value):
        value = max(0, min(127, int(round(value))))
        self.events[ch].append((start, 0, mido.Message("control_change", channel=ch, control=control, value=value)))


def vel(bar, lo, hi):
    return lo + (hi - lo) * intensity(bar)


def write_ostinato(song):
    """Short eighths, pizzicato bite with a bowed layer, contrabass on the 3+3+2 accents."""
    for bar in range(NBARS):
        sec = section(bar)
        root, quality, upper = HARMONY[bar]
        t0 = bar * BAR
        if sec == "A":
            # a low pedal that swells towards the entry of the ostinato
            song.note(CH_BASS, t0, BAR - 20, root - 12, 80 + 8 * bar)
            continue
        if sec == "F" and bar == NBARS - 1:
            song.note(CH_BASS, t0, 2 * BAR, root - 12, 120)
            song.note(CH_PIZZ, t0, TPB, root - 12, 120)
            song.note(CH_PIZZ, t0, TPB, root, 120)
            continue
        pattern = [0, 0, 7, 0, 0, upper, 0, 7]
        if bar % 4 == 3:
            pattern = [0, 0, 7, 0, 12, 7, upper, 7]     # a lift into the next phrase
        for k, off in enumerate(pattern):
            accent = k in (0, 3, 6)
            v = vel(bar, 70, 112) + (14 if accent else 0)
            song.note(CH_PIZZ, t0 + k * EIGHTH, EIGHTH // 2, root + off, v)
            song.note(CH_SPIC, t0 + k * EIGHTH, EIGHTH // 2, root + off, v - 8)
            if accent:
                song.note(CH_BASS, t0 + k * EIGHTH, int(EIGHTH * (1.0 if k < 6 else 0.8)), root - 12, v - 4)
            elif sec in "DEF":
                song.note(CH_BASS, t0 + k * EIGHTH, EIGHTH // 2, root - 12, v - 22)


def write_violas(song):
    """Violas join in section C with a chord-tone line of eighths."""
    for bar in range(NBARS - 1):
        if section(bar) not in "CDEF":
            continue
        root, quality, _ = HARMONY[bar]
        r, th, fi = chord_tones(root, quality)
        line = [fi, r, th, r, fi, r, th, fi]
        t0 = bar * BAR
        centre = 60 if section(bar) in "CD" else 64
        for k, pc in enumerate(line):
            pitch = nearest(pc, centre + (2 if k in (2, 6) else 0))
            v = vel(bar, 58, 100) + (10 if k in (0, 3, 6) else 0)
            song.note(CH_VIOLA, t0 + k * EIGHTH, int(EIGHTH * 0.6), pitch, v)


def write_pads(song):
    """Sustained low strings: bass and fifth, later the full chord; tremolo from D on."""
    for bar in range(NBARS):
        sec = section(bar)
        root, quality, _ = HARMONY[bar]
        t0 = bar * BAR
        r, th, fi = chord_tones(root, quality)
        if bar == NBARS - 1:
            for p in (nearest(r, 38), nearest(r, 50), nearest(fi, 57), nearest(th, 62), nearest(r, 62)):
                song.note(CH_PAD, t0, 2 * BAR, p, 96)
            continue
        if sec == "A":
            song.note(CH_PAD, t0, BAR, nearest(r, 50), 72 + 8 * bar)
            if bar >= 2:
                song.note(CH_PAD, t0, BAR, nearest(fi, 57), 66 + 8 * bar)
            continue
        pitches = [nearest(r, 50), nearest(fi, 56)]
        if sec in "CDEF":
            pitches.append(nearest(th, 60))
        for p in pitches:
            song.note(CH_PAD, t0, BAR, p, vel(bar, 40, 92))
        if sec in "DEF":
            for p in (nearest(r, 62), nearest(th, 66), nearest(fi, 69)):
                song.note(CH_TREM, t0, BAR, p, vel(bar, 40, 92))
        if sec in "CD":
            # a slow cello counter-line on the chord's third
            song.note(CH_CELLO, t0, BAR, nearest(th, 55), vel(bar, 50, 85))


# The horn motif, as (beat offset in the bar, length in beats, pitch), one list per bar.
MOTIF_1 = [
    [(0, 1.5, 62), (1.5, 0.5, 57), (2, 1, 62), (3, 1, 65)],          # Dm
    [(0, 1.5, 65), (1.5, 0.5, 64), (2, 1, 62), (3, 1, 65)],          # Bb
    [(0, 1.5, 67), (1.5, 0.5, 65), (2, 1, 62), (3, 1, 58)],          # Gm
    [(0, 2, 57), (2, 1, 61), (3, 1, 64)],                            # A
]
MOTIF_2 = [
    [(0, 1.5, 62), (1.5, 0.5, 57), (2, 1, 62), (3, 1, 65)],          # Dm
    [(0, 1.5, 65), (1.5, 0.5, 67), (2, 1, 69), (3, 1, 70)],          # Bb
    [(0, 1.5, 74), (1.5, 0.5, 72), (2, 1, 70), (3, 1, 67)],          # Gm
    [(0, 2, 69), (2, 2, 73)],                                        # A, leading into the climax
]
CLIMAX_1 = [
    [(0, 1.5, 74), (1.5, 0.5, 69), (2, 1, 74), (3, 1, 77)],          # Dm
    [(0, 2, 76), (2, 1, 74), (3, 1, 72)],                            # C
    [(0, 1.5, 74), (1.5, 0.5, 72), (2, 1, 70), (3, 1, 65)],          # Bb
    [(0, 2, 69), (2, 1, 73), (3, 1, 76)],                            # A
]
CLIMAX_2 = [
    [(0, 1.5, 77), (1.5, 0.5, 76), (2, 1, 74), (3, 1, 69)],          # Dm
    [(0, 1.5, 76), (1.5, 0.5, 74), (2, 1, 72), (3, 1, 67)],          # C
    [(0, 2, 74), (2, 2, 77)],                                        # Bb
    [(0, 4, 76)],                                                    # A
]


def play_phrase(song, ch, first_bar, phrase, transpose, v0, v1, legato=0.92):
    for i, bar_notes in enumerate(phrase):
        bar = first_bar + i
        for beat, length, pitch in bar_notes:
            start = bar * BAR + int(beat * TPB)
            v = v0 + (v1 - v0) * (i / max(1, len(phrase) - 1)) + (8 if beat == 0 else 0)
            song.note(ch, start, int(length * TPB * legato), pitch + transpose, v)


def write_brass(song):
    # D: horns alone, then with trombones a sixth/octave below
    play_phrase(song, CH_HORN, 20, MOTIF_1, 0, 88, 96)
    play_phrase(song, CH_HORN, 24, MOTIF_2, 0, 96, 106)
    play_phrase(song, CH_BONE, 24, MOTIF_2, -12, 74, 88)
    # E: the climax, motif up an octave in the brass section, horns doubling below
    play_phrase(song, CH_BRASS, 28, CLIMAX_1, 0, 100, 110)
    play_phrase(song, CH_HORN, 28, CLIMAX_1, -12, 104, 112)
    play_phrase(song, CH_BRASS, 32, CLIMAX_2, 0, 110, 124)
    play_phrase(song, CH_HORN, 32, CLIMAX_2, -12, 112, 124)
    # low brass on the descending bass through E and F
    for bar in range(28, NBARS):
        root, quality, _ = HARMONY[bar]
        t0 = bar * BAR
        if bar == NBARS - 1:
            song.note(CH_TUBA, t0, 2 * BAR, root - 24, 110)
            for p in (50, 57, 62, 65):
                song.note(CH_BONE, t0, 2 * BAR, p, 100)
            for p in (62, 69, 74, 77):
                song.note(CH_BRASS, t0, 2 * BAR, p, 100)
            song.note(CH_HORN, t0, 2 * BAR, 62, 104)
            song.note(CH_HORN, t0, 2 * BAR, 65, 104)
            continue
        song.note(CH_TUBA, t0, int(1.5 * TPB), root - 24, vel(bar, 80, 112))
        song.note(CH_TUBA, t0 + 3 * EIGHTH, int(1.4 * TPB), root - 24, vel(bar, 70, 104))
        song.note(CH_TUBA, t0 + 6 * EIGHTH, int(0.9 * TPB), root - 24, vel(bar, 70, 104))
        if bar >= 36:
            # coda: brass stabs on the 3+3+2 accents
            r, th, fi = chord_tones(root, quality)
            for k in (0, 3, 6):
                for p in (nearest(r, 52), nearest(fi, 57), nearest(th, 62)):
                    song.note(CH_BONE, t0 + k * EIGHTH, int(EIGHTH * 0.9), p, 100)
                for p in (nearest(r, 64), nearest(th, 68), nearest(fi, 72)):
                    song.note(CH_BRASS, t0 + k * EIGHTH, int(EIGHTH * 0.9), p, 96)
    # a held horn chord in the coda's dominant bar
    song.note(CH_HORN, 38 * BAR, BAR, 61, 112)
    song.note(CH_HORN, 38 * BAR, BAR, 64, 112)


def timp_roll(song, start, length, pitch, v0, v1):
    """Timpani roll: 32nd notes with a crescendo."""
    step = TPB // 8
    n = length // step
    for i in range(n):
        song.note(CH_TIMP, start + i * step, step, pitch, v0 + (v1 - v0) * i / max(1, n - 1))


def drum_roll(song, start, length, key, v0, v1, step=TPB // 4):
    n = length // step
    for i in range(n):
        song.note(CH_DRUM, start + i * step, step // 2, key, v0 + (v1 - v0) * i / max(1, n - 1))


def write_percussion(song):
    for bar in range(NBARS):
        sec = section(bar)
        root, _, _ = HARMONY[bar]
        t0 = bar * BAR
        timp_root = nearest(root % 12, 40)        # timpani between A1 and G#2
        timp_fifth = nearest((root + 7) % 12, 40)
        if bar == NBARS - 1:
            song.note(CH_TIMP, t0, TPB, 38, 127)
            song.note(CH_DRUM, t0, TPB, KICK, 127)
            song.note(CH_DRUM, t0, TPB, CRASH, 120)
            song.note(CH_DRUM, t0, TPB, CRASH2, 110)
            song.note(CH_DRUM, t0, TPB, FLOOR_LO, 120)
            continue
        if sec == "A":
            song.note(CH_DRUM, t0, TPB, KICK, 70 + 8 * bar)
            song.note(CH_DRUM, t0 + 6 * EIGHTH, TPB, FLOOR_LO, 56 + 8 * bar)
            if bar == 3:
                timp_roll(song, t0, BAR, 38, 56, 110)
            continue
        # kick and timpani on the 3+3+2 accents
        for k in (0, 3, 6):
            song.note(CH_DRUM, t0 + k * EIGHTH, EIGHTH, KICK, vel(bar, 70, 118) + (8 if k == 0 else 0))
        timp_hits = [(0, timp_root)]
        if sec in "CDEF":
            timp_hits += [(3, timp_fifth), (6, timp_root)]
        if sec in "EF":
            timp_hits += [(1, timp_root), (4, timp_root), (7, timp_fifth)]
        for k, p in timp_hits:
            song.note(CH_TIMP, t0 + k * EIGHTH, EIGHTH, p, vel(bar, 72, 118) - (14 if k in (1, 4, 7) else 0))
        if sec == "B":
            song.note(CH_DRUM, t0 + 6 * TPB // 2, TPB, FLOOR_LO, vel(bar, 56, 80))
        if sec in "CDEF":
            # toms: low and high floor tom in eighths, accented with the ostinato
            for k in range(8):
                key = FLOOR_LO if k in (0, 3, 6) else FLOOR_HI
                v = vel(bar, 46, 96) + (14 if k in (0, 3, 6) else -6)
                song.note(CH_DRUM, t0 + k * EIGHTH, EIGHTH // 2, key, v)
        if sec in "DEF":
            song.note(CH_DRUM, t0 + TPB, TPB // 2, SNARE, vel(bar, 50, 96))
            song.note(CH_DRUM, t0 + 3 * TPB, TPB // 2, SNARE, vel(bar, 50, 96))
        if sec in "EF":
            # sixteenth toms on the last beat
            for i in range(4):
                song.note(CH_DRUM, t0 + 3 * TPB + i * TPB // 4, TPB // 8, TOM_LO if i < 2 else FLOOR_HI, 96 + 6 * i)
        # crashes at phrase starts
        if (bar + 1) in (13, 21, 25, 29, 33, 37):
            song.note(CH_DRUM, t0, TPB, CRASH, 90 + 3 * (bar - 12) // 2)
        # fills into the next section
        if (bar + 1) in (12, 20):
            drum_roll(song, t0 + 2 * TPB, 2 * TPB, SNARE, 40, 90)
        if (bar + 1) in (28, 32, 36):
            drum_roll(song, t0, BAR, SNARE, 50, 118, step=TPB // 6)
            timp_roll(song, t0 + 2 * TPB, 2 * TPB, timp_root, 80, 122)
        if bar == 38:
            timp_roll(song, t0, BAR, 45, 70, 127)
            drum_roll(song, t0, BAR, SNARE, 60, 124, step=TPB // 8)


def build():
    song = Song()
    write_ostinato(song)
    write_violas(song)
    write_pads(song)
    write_brass(song)
    write_percussion(song)

    mid = mido.MidiFile(type=1, ticks_per_beat=TPB)
    conductor = mido.MidiTrack()
    conductor.append(mido.MetaMessage("track_name", name="Longtrain", time=0))
    conductor.append(mido.MetaMessage("time_signature", numerator=4, denominator=4, time=0))
    conductor.append(mido.MetaMessage("key_signature", key="Dm", time=0))
    # tempo changes every beat: a smooth accelerando
    last = 0
    for beat in range(NBARS * 4):
        bpm = tempo_bpm(beat / 4.0)
        conductor.append(mido.MetaMessage("set_tempo", tempo=int(round(60e6 / bpm)), time=beat * TPB - last))
        last = beat * TPB
    # ring-out: the last event lies well after the final chord is released
    end = (NBARS + 2) * BAR - TPB
    conductor.append(mido.MetaMessage("end_of_track", time=end - last))
    mid.tracks.append(conductor)

    for ch in sorted(song.events):
        name, pan, reverb = MIX[ch]
        track = mido.MidiTrack()
        track.append(mido.MetaMessage("track_name", name=name, time=0))
        head = []
        if ch != CH_DRUM:
            head.append(mido.Message("program_change", channel=ch, program=PROGRAMS[ch]))
        volume = 127 if ch in (CH_HORN, CH_BRASS) else 100     # the tune stands out
        head += [mido.Message("control_change", channel=ch, control=7, value=volume),
                 mido.Message("control_change", channel=ch, control=10, value=pan),
                 mido.Message("control_change", channel=ch, control=91, value=reverb),
                 mido.Message("control_change", channel=ch, control=93, value=0)]
        for m in head:
            track.append(m.copy(time=0))
        # note-offs before note-ons at the same tick, then by pitch, for a stable order
        events = sorted(song.events[ch], key=lambda e: (e[0], e[1], getattr(e[2], "note", 0)))
        now = 0
        for tick, _, msg in events:
            track.append(msg.copy(time=tick - now))
            now = tick
        mid.tracks.append(track)
    return mid


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "longtrain.mid"
    mid = build()
    mid.save(out)
    # section start times, for the record
    t = 0.0
    times = []
    for bar in range(NBARS):
        times.append(t)
        for b in range(4):
            t += 60.0 / tempo_bpm(bar + b / 4.0)
    print("wrote %s: %.1f s of music, %.1f s with ring-out; sections A %.1f B %.1f C %.1f D %.1f E %.1f F %.1f s, final chord %.1f s"
          % (out, t, mid.length, times[0], times[4], times[12], times[20], times[28], times[36], times[39]))


if __name__ == "__main__":
    main()
