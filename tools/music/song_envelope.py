"""Derives the face's singing from the song's sound: data/sound/velmo/velmo.ogg -> velmo-onsets.txt.

The song is decoded with sox (no dither, repeatable), and its loudness in the voice's band
(350..1400 Hz, the melody's A4..D6 and its first overtones) is followed in 5 ms steps. A sung
onset is where that loudness rises sharply: the rise over 20 ms (summed over the band's
frequencies, in log magnitude) is a local peak, stands above 1.8 times the median rise of the
second around it and above the 70th percentile of the whole song, and lies at least 300 ms from
a stronger onset. Each onset gets the face's peak intensity ("OhFactor"), 1.9 for the weakest
onset up to 2.1 for the strongest; the demo lets it decay from there by 0.005 per ms back to 1.

Output, one onset a line after a comment header: "<ms into the song> <peak>", ms ascending.
Deterministic: run it twice and the file is the same byte for byte.

    /usr/bin/python3 tools/music/song_envelope.py [SONG.ogg OUT.txt]
"""
import os
import subprocess
import sys

import numpy as np

RATE = 22050
HOP = 110  # 5 ms
SIZE = 1024
BAND = (350.0, 1400.0)
RISE_HOPS = 4  # 20 ms
NEIGHBOURHOOD_S = 1.0
LOCAL_RATIO = 1.8
GLOBAL_PERCENTILE = 70
SPACING_S = 0.3
PEAK_LOW, PEAK_HIGH = 1.9, 2.1


def decode(path):
    raw = subprocess.run(["sox", "-R", "-D", path, "-t", "raw", "-e", "floating-point", "-b", "32",
                          "-c", "1", "-r", str(RATE), "-"], capture_output=True, check=True).stdout
    return np.frombuffer(raw, dtype=np.float32).astype(np.float64)


def rise_curve(samples):
    """The band's loudness rise over 20 ms at each 5 ms step."""
    frames = 1 + (len(samples) - SIZE) // HOP
    window = np.hanning(SIZE)
    index = np.arange(SIZE)[None, :] + HOP * np.arange(frames)[:, None]
    spectrum = np.abs(np.fft.rfft(samples[index] * window, axis=1))
    freqs = np.fft.rfftfreq(SIZE, 1.0 / RATE)
    band = (freqs >= BAND[0]) & (freqs <= BAND[1])
    loud = np.log1p(100.0 * spectrum[:, band])
    rise = np.maximum(0.0, loud[RISE_HOPS:] - loud[:-RISE_HOPS]).sum(axis=1)
    return np.concatenate([np.zeros(RISE_HOPS), rise])


def onsets(rise):
    """(step, strength) of every sung onset, in time order."""
    k = int(NEIGHBOURHOOD_S * RATE / HOP)
    floor = np.percentile(rise, GLOBAL_PERCENTILE)
    candidates = []
    for i in range(1, len(rise) - 1):
        if not (rise[i] >= rise[i - 1] and rise[i] > rise[i + 1] and rise[i] > floor):
            continue
        if rise[i] > LOCAL_RATIO * np.median(rise[max(0, i - k):i + k]):
            candidates.append(i)
    chosen = []
    for i in sorted(candidates, key=lambda i: (-rise[i], i)):
        if all(abs(i - j) * HOP / RATE >= SPACING_S for j in chosen):
            chosen.append(i)
    return [(i, rise[i]) for i in sorted(chosen)]


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    song = sys.argv[1] if len(sys.argv) > 2 else os.path.join(root, "data/sound/velmo/velmo.ogg")
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "data/sound/velmo/velmo-onsets.txt")
    found = onsets(rise_curve(decode(song)))
    strengths = np.array([s for _, s in found])
    low, high = strengths.min(), strengths.max()
    with open(out, "w") as f:
        f.write("# velmo.ogg sung onsets: ms into the song, peak OhFactor (tools/music/song_envelope.py)\n")
        for step, strength in found:
            peak = PEAK_LOW + (PEAK_HIGH - PEAK_LOW) * (strength - low) / max(high - low, 1e-12)
            f.write("%d %.3f\n" % (int(round(step * HOP * 1000.0 / RATE)), peak))
    print("%s: %d onsets" % (out, len(found)))


if __name__ == "__main__":
    main()
