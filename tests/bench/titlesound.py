#!/usr/bin/env python3
"""The title's sound in a recording: records the demo's first 34 s (`--record --to 34`, 320 x 240,
under Xvfb with SDL's dummy audio driver, as the end-to-end harness runs it) and prints the
title's integrated loudness (EBU R128 over its first 32 s, ffmpeg's ebur128 filter), the longest
silence from the first frame on (below -50 dBFS, RMS over 50 ms windows of the mono mix; ffmpeg's
silencedetect at -50 dB for 2 s is printed beside it) and the level of the last half second
before the cut into the tunnel and the first half second after it. Targets: -21 to -18 LUFS, no
silence of 2 s or more.

    /usr/bin/python3 tests/bench/titlesound.py [--build build] [--from S] [--keep x.mkv]

--from S records from S s instead (the loudness is then over the title's part, S to 32 s).
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

RATE = 22050
WINDOW = RATE // 20  # 50 ms
SILENT_DB = -50.0


def loudness(path, seconds):
    """Integrated loudness (LUFS) of the first seconds of path's sound."""
    out = subprocess.run(["ffmpeg", "-nostats", "-hide_banner", "-i", path, "-t", "%g" % seconds,
                          "-af", "ebur128", "-f", "null", "-"], capture_output=True, text=True).stderr
    found = re.findall(r"I:\s+(-?[\d.]+|-inf) LUFS", out)
    return float(found[-1]) if found else float("nan")


def silencedetect(path):
    """[(start s, length s)] of ffmpeg's silences (-50 dB, at least 2 s)."""
    out = subprocess.run(["ffmpeg", "-nostats", "-hide_banner", "-i", path, "-af",
                          "silencedetect=n=-50dB:d=2", "-f", "null", "-"],
                         capture_output=True, text=True).stderr
    starts = [float(s) for s in re.findall(r"silence_start: (-?[\d.]+)", out)]
    ends = [float(s) for s in re.findall(r"silence_end: (-?[\d.]+)", out)]
    return [(s, (ends[k] if k < len(ends) else float("nan")) - s) for k, s in enumerate(starts)]


def levels(sound):
    """dBFS of each 50 ms window of mono samples (int16 scale)."""
    n = len(sound) // WINDOW
    windows = sound[: n * WINDOW].reshape(n, WINDOW) / 32768.0
    return 10.0 * np.log10((windows ** 2).mean(axis=1) + 1e-20)


def longest_silence(level):
    """(length s, start s) of the longest run of windows below SILENT_DB."""
    best, best_at, run = 0, 0, 0
    for k, db in enumerate(level):
        run = run + 1 if db < SILENT_DB else 0
        if run > best:
            best, best_at = run, k - run + 1
    return best * WINDOW / RATE, best_at * WINDOW / RATE


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--from", dest="start", type=float, default=0.0)
    ap.add_argument("--keep", help="keep the recording at this path")
    args = ap.parse_args()
    import harness
    harness.NIMBREL = os.path.join(args.build, "runtime", "nimbrel")
    harness.DATA = os.path.join(ROOT, "data")
    tmp = tempfile.mkdtemp(prefix="nimbrel-titlesound-")
    harness.OUT = tmp
    try:
        path = os.path.join(tmp, "title.mkv")
        cut = harness.scene_span("title")[1]
        record = ["--size", "320x240", "--record", path, "--to", "%g" % (cut + 2.0)]
        if args.start > 0.0:
            record += ["--from", "%g" % args.start]
        with harness.Demo(name="titlesound", args=record) as demo:
            code = demo.wait_exit(900)
            if code != 0:
                sys.exit("recording failed (%s): %s" % (code, demo.stderr()[-2000:]))
            warnings = [l for l in demo.stderr().splitlines() if l.startswith(("w> ", "e> "))]
        if args.keep:
            shutil.copy(path, args.keep)
        title_s = cut - args.start
        sound = harness.decode_audio(path, RATE)
        level = levels(sound)
        length, at = longest_silence(level)
        before = level[int((title_s - 0.5) * 20):int(title_s * 20)]
        after = level[int(title_s * 20) + 1:int((title_s + 0.5) * 20) + 1]
        print("recorded %g..%g s of demo time at 320x240%s" % (args.start, cut + 2.0,
              "; " + "; ".join(warnings) if warnings else ""))
        print("title loudness (%g s):    %6.1f LUFS   (target -21 .. -18)"
              % (title_s, loudness(path, title_s)))
        print("longest silence:          %6.2f s at %.2f s of the recording (below %g dBFS over "
              "50 ms; target < 2 s)" % (length, at, SILENT_DB))
        print("silencedetect -50 dB 2 s: %s" % (silencedetect(path) or "none"))
        print("last 0.5 s before the cut: %6.1f dBFS (loudest 50 ms %6.1f)"
              % (10 * np.log10(np.mean(10 ** (before / 10))), before.max()))
        print("first 0.5 s of the tunnel: %6.1f dBFS" % (10 * np.log10(np.mean(10 ** (after / 10)))))
    finally:
        shutil.rmtree(tmp)


if __name__ == "__main__":
    main()
