"""Prints a Standard MIDI File as the classic "mftext" text dump (absolute ticks per track, 1-based channels).

Usage: /usr/bin/python3 mftext.py piece.mid > piece.txt
"""
import sys

import mido

_TEXT_TYPES = {
    0x01: "Text Event", 0x02: "Copyright Notice", 0x03: "Sequence/Track Name",
    0x04: "Instrument Name", 0x05: "Lyric", 0x06: "Marker", 0x07: "Cue Point",
}
_SHARPS_FLATS = {  # mido key name -> (sharps or -flats, minor)
    "C": (0, 0), "G": (1, 0), "D": (2, 0), "A": (3, 0), "E": (4, 0), "B": (5, 0), "F#": (6, 0),
    "C#": (7, 0), "F": (-1, 0), "Bb": (-2, 0), "Eb": (-3, 0), "Ab": (-4, 0), "Db": (-5, 0),
    "Gb": (-6, 0), "Cb": (-7, 0),
    "Am": (0, 1), "Em": (1, 1), "Bm": (2, 1), "F#m": (3, 1), "C#m": (4, 1), "G#m": (5, 1),
    "D#m": (6, 1), "A#m": (7, 1), "Dm": (-1, 1), "Gm": (-2, 1), "Cm": (-3, 1), "Fm": (-4, 1),
    "Bbm": (-5, 1), "Ebm": (-6, 1), "Abm": (-7, 1),
}


def _event_text(msg):
    """The dump text of one message (without the time prefix), or None for events the dump skips."""
    t = msg.type
    if t == "note_on":
        return f"Note on, chan={msg.channel + 1} pitch={msg.note} vol={msg.velocity}"
    if t == "note_off":
        return f"Note off, chan={msg.channel + 1} pitch={msg.note} vol={msg.velocity}"
    if t == "polytouch":
        return f"Pressure, chan={msg.channel + 1} pitch={msg.note} press={msg.value}"
    if t == "control_change":
        return f"Parameter, chan={msg.channel + 1} c1={msg.control} c2={msg.value}"
    if t == "pitchwheel":
        value = msg.pitch + 8192
        return f"Pitchbend, chan={msg.channel + 1} lsb={value & 0x7F} msb={value >> 7}"
    if t == "program_change":
        return f"Program, chan={msg.channel + 1} program={msg.program}"
    if t == "aftertouch":
        return f"Channel pressure, chan={msg.channel + 1} pressure={msg.value}"
    if t == "set_tempo":
        return f"Tempo, microseconds-per-MIDI-quarter-note={msg.tempo}"
    if t == "time_signature":
        return (f"Time signature={msg.numerator}/{msg.denominator}  MIDI-clocks/click={msg.clocks_per_click}"
                f"  32nd-notes/24th-MIDI-clocks={msg.notated_32nd_notes_per_beat}")
    if t == "key_signature":
        sharps, minor = _SHARPS_FLATS[msg.key]
        return f"Key signature, sharp/flats={sharps}  minor={minor}"
    if t == "end_of_track":
        return "Meta event, end of track"
    if t == "sequence_number":
        return f"Meta event, sequence number = {msg.number}"
    if t in ("text", "copyright", "track_name", "instrument_name", "lyrics", "marker", "cue_marker"):
        text = getattr(msg, "name", None) if t in ("track_name", "instrument_name") else msg.text
        code = {"text": 1, "copyright": 2, "track_name": 3, "instrument_name": 4, "lyrics": 5,
                "marker": 6, "cue_marker": 7}[t]
        data = text.encode("latin-1", "replace")
        return (f"Meta Text, type=0x{code:02x} ({_TEXT_TYPES[code]})  leng={len(data)}\n"
                f"     Text <{text}>")
    return None


def dump(midi):
    """The whole dump as text."""
    lines = [f"Header format={midi.type} ntrks={len(midi.tracks)} division={midi.ticks_per_beat}"]
    for track in midi.tracks:
        lines.append("Track start")
        now = 0
        for msg in track:
            now += msg.time
            text = _event_text(msg)
            if text is not None:
                lines.append(f"Time={now}  {text}")
        lines.append("Track end")
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    sys.stdout.write(dump(mido.MidiFile(argv[1])))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
