"""Small score-building kit: pitch names, chords with voice leading, parts and a tempo map -> a Standard MIDI File."""
import itertools

import mido

PPQ = 480            # ticks per quarter note
EIGHTH = PPQ // 2    # the score's grid unit, in ticks

_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name):
    """MIDI key of a name like 'C4' (60), 'Bb3', 'F#5'."""
    step = _STEPS[name[0]]
    i = 1
    while i < len(name) and name[i] in "b#":
        step += -1 if name[i] == "b" else 1
        i += 1
    return 12 * (int(name[i:]) + 1) + step


_QUALITIES = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
    "dim": (0, 3, 6), "dim7": (0, 3, 6, 9), "m7b5": (0, 3, 6, 10), "maj7": (0, 4, 7, 11),
    "sus4": (0, 5, 7), "add9": (0, 4, 7, 14), "m6": (0, 3, 7, 9),
}


class Chord:
    """A chord symbol such as 'Gm', 'D7', 'Am7b5/C': pitch classes, root and bass pitch class."""

    def __init__(self, symbol):
        self.symbol = symbol
        body, _, bass = symbol.partition("/")
        root_len = 2 if len(body) > 1 and body[1] in "b#" else 1
        self.root = pitch(body[:root_len] + "0") % 12
        self.intervals = _QUALITIES[body[root_len:]]
        self.classes = [(self.root + i) % 12 for i in self.intervals]
        self.bass = pitch(bass + "0") % 12 if bass else self.root

    def third(self):
        return self.classes[1]

    def fifth(self):
        return self.classes[2]

    def tones_in(self, low, high):
        """All chord tones between the MIDI keys low and high, inclusive."""
        return [p for p in range(low, high + 1) if p % 12 in self.classes]

    def nearest(self, key, below=False):
        """The chord tone nearest to key (at or below it when below)."""
        best = None
        for p in range(key - 12, key + 13):
            if p % 12 in self.classes and (not below or p <= key):
                if best is None or abs(p - key) < abs(best - key):
                    best = p
        return best

    def bass_in(self, low):
        """The bass pitch class placed at or above the MIDI key low (within one octave)."""
        p = low
        while p % 12 != self.bass:
            p += 1
        return p


def voice_chord(chord, previous, low, high, voices):
    """A voicing of chord with the given number of voices in [low, high] that moves least from previous.

    Every voicing keeps the root and third and, with four or more voices, the seventh when there is one;
    voices stay at least a minor second apart and no more than an octave between neighbours."""
    tones = chord.tones_in(low, high)
    needed = {chord.root, chord.third()}
    if len(chord.classes) > 3 and voices >= 4:
        needed.add(chord.classes[3])
    best, best_cost = None, None
    for combo in itertools.combinations(tones, voices):
        classes = {p % 12 for p in combo}
        if not needed <= classes:
            continue
        if any(b - a > 12 for a, b in zip(combo, combo[1:])):
            continue
        if previous:
            cost = sum(abs(a - b) for a, b in zip(combo, previous))
        else:
            cost = abs(sum(combo) / voices - (low + high) / 2)
        cost += 0.5 * (voices - len(classes))  # prefer distinct pitch classes
        if best_cost is None or cost < best_cost:
            best, best_cost = combo, cost
    assert best is not None, f"no voicing of {chord.symbol} with {voices} voices in {low}..{high}"
    return list(best)


def parse_line(text, unit=EIGHTH):
    """Tokens like 'D5:2 G5 r Bb5' -> list of (MIDI key or None for a rest, duration in ticks)."""
    out = []
    for token in text.split():
        name, _, length = token.partition(":")
        ticks = round(float(length) * unit) if length else unit
        out.append((None if name == "r" else pitch(name), ticks))
    return out


class Part:
    """One instrument on one MIDI channel: its notes and controller events at absolute ticks."""

    def __init__(self, name, channel, program, volume=100, pan=64, reverb=60, chorus=0):
        self.name = name
        self.channel = channel
        self.events = []  # (tick, order, message); order puts note-offs before note-ons at one tick
        self.control(0, 0, 0)      # bank select: the General MIDI bank
        self.events.append((0, 1, mido.Message("program_change", channel=channel, program=program)))
        self.control(0, 7, volume)
        self.control(0, 10, pan)
        self.control(0, 91, reverb)
        self.control(0, 93, chorus)
        self.control(0, 11, 127)

    def control(self, tick, number, value):
        self.events.append((tick, 1, mido.Message("control_change", channel=self.channel,
                                                   control=number, value=int(max(0, min(127, value))))))

    def program(self, tick, program):
        self.events.append((tick, 1, mido.Message("program_change", channel=self.channel, program=program)))

    def note(self, tick, length, key, velocity):
        """A note of length ticks (at least 1) at tick with velocity 1..127."""
        velocity = int(max(1, min(127, round(velocity))))
        length = max(1, int(length))
        self.events.append((tick, 2, mido.Message("note_on", channel=self.channel, note=key, velocity=velocity)))
        self.events.append((tick + length, 0, mido.Message("note_off", channel=self.channel, note=key, velocity=0)))

    def expression(self, start, end, first, last, steps=16):
        """A linear expression (CC 11) ramp from first to last between two ticks."""
        for i in range(steps + 1):
            self.control(start + (end - start) * i // steps, 11, first + (last - first) * i / steps)

    def end_tick(self):
        return max(t for t, _, _ in self.events)


class Score:
    """A format-1 piece: a conductor track with metre, key and tempo map, then one track per part."""

    def __init__(self, title, numerator=4, denominator=4, key="Gm"):
        self.title = title
        self.metre = (numerator, denominator)
        self.key = key
        self.tempi = []   # (tick, bpm)
        self.parts = []

    def tempo(self, tick, bpm):
        self.tempi.append((tick, bpm))

    def add(self, part):
        self.parts.append(part)
        return part

    def seconds_at(self, tick):
        """Time in seconds of a tick through the tempo map."""
        seconds, last_tick, bpm = 0.0, 0, 120.0
        for t, b in sorted(self.tempi):
            if t >= tick:
                break
            seconds += (t - last_tick) * 60.0 / (bpm * PPQ)
            last_tick, bpm = t, b
        return seconds + (tick - last_tick) * 60.0 / (bpm * PPQ)

    def save(self, path, tail_ticks=0):
        """Writes the MIDI file; the conductor track runs tail_ticks past the last note-off so the render keeps the reverb."""
        midi = mido.MidiFile(type=1, ticks_per_beat=PPQ)
        end = max(p.end_tick() for p in self.parts) + tail_ticks
        conductor = [(0, 0, mido.MetaMessage("track_name", name=self.title)),
                     (0, 0, mido.MetaMessage("time_signature", numerator=self.metre[0],
                                             denominator=self.metre[1], clocks_per_click=24,
                                             notated_32nd_notes_per_beat=8)),
                     (0, 0, mido.MetaMessage("key_signature", key=self.key))]
        for tick, bpm in sorted(self.tempi):
            conductor.append((tick, 1, mido.MetaMessage("set_tempo", tempo=round(60_000_000 / bpm))))
        midi.tracks.append(_track(conductor, end))
        for part in self.parts:
            events = [(0, -1, mido.MetaMessage("track_name", name=part.name))] + part.events
            midi.tracks.append(_track(events, part.end_tick()))
        midi.save(path)
        return midi


def _track(events, end):
    track = mido.MidiTrack()
    now = 0
    for tick, _, message in sorted(events, key=lambda e: (e[0], e[1])):
        track.append(message.copy(time=tick - now))
        now = tick
    track.append(mido.MetaMessage("end_of_track", time=end - now))
    return track
