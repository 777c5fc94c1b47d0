#!/usr/bin/env python3
"""Sync benchmark: how far the live picture lies from the sound over the whole pond.

Plays the real nimbrel under Xvfb with SDL's disk audio driver (which writes the sound to a file
at the pace of real time) from the pond's start, once per mixer chunk size, with NIMBREL_SYNC_LOG
set: every frame prints the monotonic clock and the scene clock. Meanwhile the script samples the
sound file's size every 2 ms: each write of the device is one step, played from then on. Where
the symphony begins in the file is found by matching its sound. The sound played at a frame's
moment is then the line fitted through the writes within 0.6 s of it (least squares, so the
sampling's few ms of noise average out), less the write just made; picture minus sound is the frame's scene
clock minus that. Positive: the picture is ahead of the sound.

Prints per chunk size: what the device reported (rate, buffer, what it holds), the offset's
median, 95th percentile and worst (absolute) after the first 2 s (in which the clock steers onto
the sound), and the same for the program's own view (scene clock minus the clock of the sound it
counted as played).

    /usr/bin/python3 tests/bench/sync.py [--build build] [--chunks 4096,1024] [--seconds 106]
                                         [--audio-offset MS]
"""
import argparse
import os
import sys
import tempfile
import time

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

import harness  # noqa: E402
from test_sync import find, written_at  # noqa: E402  (the live test's own matching)


def run(chunk, seconds, tmp, offset_ms=0):
    raw = os.path.join(tmp, "sound-%d.raw" % chunk)
    env = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": raw, "NIMBREL_SYNC_LOG": "1",
           "NIMBREL_AUDIO_CHUNK": str(chunk)}
    sizes = []
    with harness.Demo(name="bench-sync-%d" % chunk, env=env,
                      args=["--window", "--size", "320x240", "--start", "pond"]
                      + (["--audio-offset", str(offset_ms)] if offset_ms else [])) as demo:
        if not demo.wait_ready(120):
            raise SystemExit("the demo did not start: " + demo.stderr()[-2000:])
        end = time.monotonic() + seconds
        while time.monotonic() < end and demo.running():
            if os.path.exists(raw):
                sizes.append((time.monotonic() * 1000.0, os.path.getsize(raw)))
            time.sleep(0.002)
        out = demo.stdout()
    device = [l for l in out.splitlines() if l.startswith("i> sync device") or "no play position" in l]
    rows = [l.split() for l in out.splitlines() if l.startswith("i> sync wall ")]
    rows = [r for r in rows if r[7] != "-"]
    late = np.array([len(r) > 8 for r in rows])
    wall = np.array([float(r[3]) for r in rows])
    clock = np.array([float(r[5]) for r in rows])
    heard = np.array([float(r[7]) for r in rows])

    t, n = np.array(sizes).T
    step = np.nonzero(np.diff(n))[0] + 1
    t, n = t[step], n[step]
    frames_per_s = (n[-1] - n[0]) / (t[-1] - t[0]) * 1000.0 / 4.0
    rate = min((22050, 44100, 48000), key=lambda r: abs(r - frames_per_s))
    pcm = np.fromfile(raw, dtype=np.int16)
    mono = pcm[: len(pcm) // 2 * 2].reshape(-1, 2).mean(axis=1)
    piece = harness.decode_audio(os.path.join(ROOT, "data/sound/sinfo/symph40.ogg"), rate=rate)
    k, score = find(piece[2 * rate:4 * rate], mono[: 30 * rate])
    music = (k - 2 * rate) * 4.0
    write = np.median(np.diff(n))
    played = (written_at(t, n, wall) - write - music) / 4.0 * 1000.0 / rate
    keep = (clock > 2000.0) & np.isfinite(played)
    offset = (clock - played)[keep]
    own = (clock - heard)[keep]
    # What the device held as the file shows it: the hold the program measured, corrected by how
    # far the sound it counted as heard lies from the sound the file shows.
    said = [l.split() for l in device if "holds " in l]
    per_ms = float(said[0][3]) / 1000.0 if said else float("nan")  # "i> sync device <rate> Hz"
    file_held = float(said[0][said[0].index("holds") + 1]) - np.median(own - offset) * per_ms \
        if said else float("nan")
    return device, rate, write / 4.0, score, offset, own, late[keep].mean(), (file_held, per_ms)


def stats(values):
    a = np.abs(values)
    return "median %+6.1f  p95 %5.1f  worst %5.1f ms" % (np.median(values), np.percentile(a, 95), a.max())


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--chunks", default="4096,1024")
    ap.add_argument("--seconds", type=float, default=106.0, help="how long each run plays")
    ap.add_argument("--audio-offset", type=int, default=0, help="passed on to the demo (ms)")
    args = ap.parse_args()
    harness.NIMBREL = os.path.join(args.build, "runtime", "nimbrel")
    harness.DATA = os.path.join(ROOT, "data")
    with tempfile.TemporaryDirectory(prefix="nimbrel-bench-sync-") as tmp:
        harness.OUT = tmp
        for chunk in (int(c) for c in args.chunks.split(",")):
            device, rate, write, score, offset, own, late, file_held = run(
                chunk, args.seconds, tmp, args.audio_offset)
            print("chunk %d: %s" % (chunk, "; ".join(l[3:] for l in device) or "device said nothing"))
            print("  disk file: %d Hz, %d frames a write; symphony found with score %.3f; %d frames"
                  % (rate, write, score, len(offset)))
            print("  picture - sound (disk file): %s" % stats(offset))
            print("  picture - sound (its own)  : %s" % stats(own))
            print("  frames while the audio thread was late: %.1f %%" % (100.0 * late))
            print("  held as the disk file shows it: %.0f frames (%.1f ms)"
                  % (file_held[0], file_held[0] / file_held[1]))


if __name__ == "__main__":
    main()
