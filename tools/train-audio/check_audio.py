#!/usr/bin/python3
"""Checks the tunnel ride's sound files in data/sound/train/.

    /usr/bin/python3 check_audio.py [DIR]

- longtrain.ogg and train-0.ogg ... train-200.ogg exist and decode;
- all are 22050 Hz stereo; clips last 0.9 to 1.2 s, the music at least 70 s;
- levels: music peak near -1 dBFS, clips around -6 dBFS, both ends of every
  clip faded (no click where clips join);
- the music builds: 45-60 s is louder than its first 15 s, and it is not
  quiet where the scene fades it out;
- the clatter: wheel clacks, found by an envelope peak detector on the decoded
  samples, come faster from clip 0 to 200 (clips 0, 50, 100, 150, 200), clip 0
  holds at most one pair, clip 200 several pairs per second, and neighbouring
  clips do not all start their clacks at the same moment;
- the 201 clips together stay small.

Needs only sox (with soxi) and the standard library.  Prints every failure
and exits with 1 if there was one.
"""
import array
import math
import os
import subprocess
import sys

SR = 22050
COUNT = 201
MAX_CLIP_BYTES = 4 * 1024 * 1024

failures = []


def fail(msg):
    failures.append(msg)
    print("FAIL: " + msg)


def soxi(flag, paths):
    """One soxi query over many files; a list of strings, one per file."""
    r = subprocess.run(["soxi", flag] + paths, capture_output=True, text=True)
    if r.returncode != 0:
        return None
    return r.stdout.split()[:len(paths)]


def decode(path, effects=(), channels=2):
    """Decoded 32-bit float samples (interleaved when stereo), or None."""
    r = subprocess.run(["sox", path, "-t", "raw", "-e", "float", "-b", "32", "-c", str(channels), "-"]
                       + list(effects), capture_output=True)
    if r.returncode != 0:
        return None
    a = array.array("f")
    a.frombytes(r.stdout)
    if sys.byteorder != "little":
        a.byteswap()
    return a


def db(v):
    return 20 * math.log10(max(v, 1e-12))


def peak(a):
    return max(max(a), -min(a)) if len(a) else 0.0


def rms(a):
    return math.sqrt(sum(v * v for v in a) / len(a)) if len(a) else 0.0


def clack_onsets(path):
    """Times (s) of sharp transients in a clip: the 2 ms peak envelope of the
    mono signal above 1.5 kHz; an onset is a local maximum (within 30 ms)
    that reaches a quarter of the clip's maximum and at least three times
    the mean level 6 to 16 ms before it."""
    x = decode(path, effects=["sinc", "1500"], channels=1)
    if x is None:
        return None
    blk = int(0.002 * SR)
    nb = len(x) // blk
    env = [peak(x[b * blk:(b + 1) * blk]) for b in range(nb)]
    thr = 0.25 * max(env)
    onsets = []
    for b in range(nb):
        if env[b] < thr:
            continue
        if env[b] < max(env[max(0, b - 15):b + 16]):
            continue
        before = env[max(0, b - 8):max(0, b - 3)]
        base = sum(before) / len(before) if before else 0.0
        if env[b] < 3 * base:
            continue
        if onsets and (b - onsets[-1]) * blk < 0.030 * SR:
            continue
        onsets.append(b)
    return [b * blk / SR for b in onsets]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    d = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "data", "sound", "train")
    music = os.path.join(d, "longtrain.ogg")
    clips = [os.path.join(d, "train-%d.ogg" % i) for i in range(COUNT)]

    missing = [p for p in [music] + clips if not os.path.isfile(p)]
    for p in missing:
        fail("missing " + p)
    if missing:
        return

    # headers
    paths = [music] + clips
    rates = soxi("-r", paths)
    chans = soxi("-c", paths)
    durs = soxi("-D", paths)
    if rates is None or chans is None or durs is None:
        fail("soxi cannot read every file")
        return
    for p, r, c, dur in zip(paths, rates, chans, durs):
        name = os.path.basename(p)
        if int(float(r)) != SR:
            fail("%s: %s Hz, not %d" % (name, r, SR))
        if int(c) != 2:
            fail("%s: %s channels, not stereo" % (name, c))
        dur = float(dur)
        if p == music:
            if dur < 70.0:
                fail("%s: %.2f s, shorter than 70 s" % (name, dur))
        elif not 0.9 <= dur <= 1.2 + 1e-3:
            fail("%s: %.3f s, not 0.9 to 1.2 s" % (name, dur))
    if failures:
        return

    size = sum(os.path.getsize(p) for p in clips)
    if size > MAX_CLIP_BYTES:
        fail("the clips take %d bytes, more than %d" % (size, MAX_CLIP_BYTES))

    # music: level, ending, build-up
    m = decode(music)
    if m is None:
        fail("longtrain.ogg does not decode")
    else:
        pk = db(peak(m))
        if not -2.5 <= pk <= -0.1:
            fail("longtrain.ogg: peak %.1f dBFS, not near -1 dBFS" % pk)
        if peak(m[-2 * int(0.05 * SR):]) > 0.01:
            fail("longtrain.ogg: does not end in silence")

        def level(a, b):
            return db(rms(m[2 * int(a * SR):2 * int(b * SR)]))
        start, late = level(0, 15), level(45, 60)
        if late < start + 3:
            fail("longtrain.ogg: does not build (%.1f dB at 0-15 s, %.1f dB at 45-60 s)" % (start, late))
        if level(55, 62) < -30:
            fail("longtrain.ogg: too quiet at 55-62 s, where the scene fades it out")

    # clips: decode, level, clean ends
    for i, p in enumerate(clips):
        s = decode(p)
        if s is None or len(s) < 2 * int(0.9 * SR):
            fail("train-%d.ogg does not decode" % i)
            continue
        pk = db(peak(s))
        if not -10.0 <= pk <= -3.5:
            fail("train-%d.ogg: peak %.1f dBFS, not around -6 dBFS" % (i, pk))
        edge = 2 * int(0.001 * SR)
        ends = max(peak(s[:edge]), peak(s[-edge:]))
        if ends > 0.015:
            fail("train-%d.ogg: not faded at its ends (%.3f within 1 ms of an edge)" % (i, ends))
    if failures:
        return

    # clatter rate
    probe = [0, 50, 100, 150, 200]
    per_sec = []
    counts = []
    for i, dur in zip(probe, [float(durs[1 + i]) for i in probe]):
        on = clack_onsets(clips[i])
        counts.append(len(on))
        per_sec.append(len(on) / dur)
        print("train-%d.ogg: %d clacks, %.1f per second" % (i, len(on), per_sec[-1]))
    if not 1 <= counts[0] <= 2:
        fail("train-0.ogg: %d clacks, expected one pair at most (and some sound)" % counts[0])
    for a, b, ra, rb in zip(probe, probe[1:], per_sec, per_sec[1:]):
        if rb < ra - 1.0:
            fail("clack rate falls from train-%d (%.1f/s) to train-%d (%.1f/s)" % (a, ra, b, rb))
    if per_sec[2] < per_sec[0] + 1.0 or per_sec[4] < per_sec[2] + 1.0:
        fail("clack rate does not rise: %s per second at clips %s" %
             (", ".join("%.1f" % r for r in per_sec), probe))
    if per_sec[4] < 6.0:
        fail("train-200.ogg: %.1f clacks per second, not a fast run" % per_sec[4])

    # the joint pattern starts at a different moment in neighbouring clips
    firsts = []
    for i in range(100, 110):
        on = clack_onsets(clips[i])
        if on:
            firsts.append(on[0])
    if len(firsts) < 8 or max(firsts) - min(firsts) < 0.05:
        fail("clips 100-109 start their clacks in lockstep (first clacks at %s s)" %
             ", ".join("%.3f" % f for f in firsts))


if __name__ == "__main__":
    main()
    if failures:
        print("%d check(s) failed" % len(failures))
        sys.exit(1)
    print("train audio OK")
