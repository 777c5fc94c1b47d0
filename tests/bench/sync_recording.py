#!/usr/bin/env python3
"""Sync over a whole recording of the pond: every flare on its note, every rise of the face on a
sung onset.

Records the pond (demo 99.5-204.5 s, 320x240, 60 fps) three times: from data/, from a copy whose
note dump holds no notes (its dancers never flare) and from a copy whose song has one onset before
the face shows (its face stays at rest). What the first has and the second lacks is the flares,
what the first has and the third lacks the face's rises; both are found from the frames with the
live test's detector (tests/e2e/test_sync.py), and the notes and the sung onsets are placed in the
recording by finding its own sound in the symphony and in the song.

A rise is a step up of that glow from one frame to the next. Over the whole pond the lights move
in and out of view and near the camera, so a step counts against the steps around it (their
median over half a second each side). Prints, for each part of the pond, how many onsets have the
largest rise near them within one frame ("on"), how many have it further away ("off": a flare off
its note, or a light coming into view), and how many have no rise that stands out ("unseen": the
lights too small or too far away for a flare to show), with each off and unseen onset and each
large rise that lies further than a frame from every onset (a stray).

    /usr/bin/python3 tests/bench/sync_recording.py [--build build] [--keep DIR] [--size WxH]
        [--to SECONDS]

--size records larger, where the lights far off are more than a pixel or two (640x480 shows the
flares of the lights coming down); --to ends the recordings earlier (131.5: only the lights
coming down; the face is then left out).

--keep DIR keeps the recordings (and the glow read from them) in DIR and reuses them when they are
there; each takes about 2 minutes to make on two cores.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

import harness  # noqa: E402
import test_sync  # noqa: E402  (the live test's recording, detector and matching)
from test_sync import FPS, RATE, channel_notes, place  # noqa: E402

START, END = 99.5, 204.5
# The parts of the pond (s into the recording, which starts with the pond): the lights come down
# from the sky, dance at the jetty, and go on dancing further off once the face has risen; the face
# sings with its intensity from 75.5 to 100 s.
PARTS = {
    "flares": (("coming down", 0.0, 32.0), ("at the jetty", 32.0, 77.5), ("beside the face", 77.5, 105.0)),
    "face": (("singing", 75.5, 100.0),),
}


def glow(real_path, base_path):
    """Per frame, the glow only the real recording has (the detector's sum), read in slices."""
    W, H = test_sync.W, test_sync.H
    size = W * H * 3
    procs = [subprocess.Popen(["ffmpeg", "-v", "error", "-i", p, "-fps_mode", "passthrough", "-f",
                               "rawvideo", "-pix_fmt", "rgb24", "-"], stdout=subprocess.PIPE)
             for p in (real_path, base_path)]
    extra = []
    while True:
        a, b = (p.stdout.read(size * 120) for p in procs)
        n = min(len(a), len(b)) // size
        if n == 0:
            break
        real = np.frombuffer(a[: n * size], np.uint8).reshape(n, H, W, 3).mean(axis=3)
        base = np.frombuffer(b[: n * size], np.uint8).reshape(n, H, W, 3).mean(axis=3)
        mask = np.maximum(real, base) > 90
        extra.extend(np.where(mask, real - base, 0.0).sum(axis=(1, 2)))
    for p in procs:
        p.stdout.close()
        p.wait()
    return np.array(extra)


def times_of(path):
    """The time each frame is shown, on the clock of the decoded sound (as the live test)."""
    import json
    out = subprocess.run(["ffprobe", "-v", "error", "-select_streams", "v", "-show_entries",
                          "frame=pts_time", "-of", "json", path], capture_output=True, text=True,
                         check=True).stdout
    times = np.array([float(f["pts_time"]) for f in json.loads(out)["frames"]])
    audio = subprocess.run(["ffprobe", "-v", "error", "-select_streams", "a", "-show_entries",
                            "stream=start_time", "-of", "json", path], capture_output=True,
                           text=True, check=True).stdout
    return times - float(json.loads(audio)["streams"][0]["start_time"])


def classify(extra, times, onsets, reach=3, win=30, k=3.0):
    """Each onset: "on" when the largest step up of the glow within reach frames of it lies within
    a frame of it and stands k times above the steps around it (their median over win frames each
    side: the lights' motion and the video's noise), "off" when that step lies further away, and
    "unseen" when no step stands out (the lights too small or too far to show a flare)."""
    into = np.concatenate([[0.0], np.diff(extra)])  # into[i]: the step into frame i
    frame = 1.0 / FPS
    out = {"on": [], "off": [], "unseen": []}
    for o in onsets:
        i = int(np.searchsorted(times, o))  # the first frame at or after the onset
        if i - reach < 1 or i + reach >= len(into):
            continue
        noise = max(np.median(np.abs(into[max(1, i - win):i + win])), 1.0)
        near = np.arange(i - reach, i + reach + 1)
        j = near[np.argmax(into[near])]
        if into[j] <= k * noise:
            out["unseen"].append((o, into[i] / noise))
        elif abs(times[j] - o) <= frame + 1e-3:
            out["on"].append((o, (times[j] - o) * 1000.0))
        else:
            out["off"].append((o, (times[j] - o) * 1000.0, into[j] / noise))
    return out


def strays(extra, times, onsets, lo, hi, win=30, k=8.0, floor=0.1):
    """Steps up of the glow that stand k times above the steps around them, further than a frame
    from every onset, to a glow of at least floor times the part's brightest (below that the two
    recordings differ only by the video coder's noise, until its next key frame): (time, size
    against the steps around, ms from the nearest onset)."""
    into = np.concatenate([[0.0], np.diff(extra)])
    marks = np.array(onsets)
    part = (times >= lo) & (times <= hi)
    least = floor * np.percentile(extra[part], 99) if part.any() else 0.0
    out = []
    for i in range(1, len(into)):
        if not lo <= times[i] <= hi:
            continue
        noise = max(np.median(np.abs(into[max(1, i - win):i + win])), 1.0)
        nearest = marks[np.argmin(np.abs(marks - times[i]))]
        if into[i] > k * noise and extra[i] > least and abs(times[i] - nearest) > 1.0 / FPS + 1e-3:
            out.append((times[i], into[i] / noise, (times[i] - nearest) * 1000.0))
    return out


def report(what, extra, times, onsets, parts):
    """Prints the classes of every onset per part of the range, and the stray rises."""
    for name, lo, hi in parts:
        marks = [o for o in onsets if lo <= o <= hi]
        got = classify(extra, times, marks)
        on = [d for _, d in got["on"]]
        print("%s, %s (%.1f-%.1f s into the pond): %d onsets; a rise within one frame: %d "
              "(%+.0f..%+.0f ms after the onset); the largest rise near it further away: %d; no "
              "rise that stands out: %d"
              % (what, name, lo, hi, len(marks), len(on), min(on) if on else 0,
                 max(on) if on else 0, len(got["off"]), len(got["unseen"])))
        for o, d, size in got["off"]:
            print("    off:    onset %.3f s, rise %+.0f ms, %.1f x the steps around" % (o, d, size))
        if lo > 0:
            for o, size in got["unseen"]:
                print("    unseen: onset %.3f s, step into its frame %.1f x the steps around"
                      % (o, size))
        for t, size, d in strays(extra, times, marks, lo, hi) if marks else []:
            print("    stray rise at %.3f s (%.1f x the steps around), %+.0f ms from the nearest "
                  "onset" % (t, size, d))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--keep", help="keep (and reuse) the recordings in this folder")
    ap.add_argument("--size", default="%dx%d" % (test_sync.W, test_sync.H))
    ap.add_argument("--to", type=float, default=END, help="demo seconds where the recordings end")
    args = ap.parse_args()
    test_sync.W, test_sync.H = (int(v) for v in args.size.split("x"))
    end_s = args.to
    harness.NIMBREL = os.path.join(args.build, "runtime", "nimbrel")
    harness.DATA = os.path.join(ROOT, "data")
    out = args.keep or tempfile.mkdtemp(prefix="nimbrel-bench-sync-rec-")
    os.makedirs(out, exist_ok=True)
    harness.OUT = out
    copies = []
    try:
        paths = {}
        names = ("real", "no-notes") + (("no-onsets",) if end_s - START > 79.0 else ())
        for name in names:
            path = os.path.join(out, name + ".mkv")
            paths[name] = path
            if os.path.exists(path):
                continue
            data = harness.DATA
            if name != "real":
                data = harness.data_copy()
                copies.append(os.path.dirname(data))
                if name == "no-notes":
                    with open(os.path.join(data, "sound/sinfo/symph40.txt"), "w") as f:
                        f.write("Header format=1 ntrks=12 division=480\n")
                else:
                    with open(os.path.join(data, "sound/velmo/velmo-onsets.txt"), "w") as f:
                        f.write("# at rest\n0 2\n")
            code, err = test_sync.record(data, path + ".part.mkv", START, end_s, "sync-rec-" + name)
            if code != 0 or "w> " in err:
                raise SystemExit("recording %s failed (%s): %s" % (name, code, err[-2000:]))
            os.rename(path + ".part.mkv", path)

        times = times_of(paths["real"])
        sound = harness.decode_audio(paths["real"])
        symphony = harness.decode_audio(os.path.join(harness.DATA, "sound/sinfo/symph40.ogg"))
        song = harness.decode_audio(os.path.join(harness.DATA, "sound/velmo/velmo.ogg"))
        offset, score = place(sound, symphony)
        notes = [(t - offset) / 1000.0 for t in channel_notes(
            os.path.join(harness.DATA, "sound/sinfo/symph40.txt"), 11)]
        # Where the song lies in the recording: a stretch of the face's singing found in the song.
        probe = (76.0, 79.0)  # s into the recording, after the symphony has faded out
        onsets, song_at, song_score = [], float("nan"), float("nan")
        if len(sound) / RATE > probe[1]:
            k, song_score = test_sync.find(sound[int(probe[0] * RATE):int(probe[1] * RATE)], song)
            song_at = probe[0] - k / RATE  # s into the recording
            with open(os.path.join(harness.DATA, "sound/velmo/velmo-onsets.txt")) as f:
                for line in f.read().splitlines():
                    if not line.startswith("#"):
                        onsets.append(song_at + float(line.split()[0]) / 1000.0)
        print("recording %.1f s, %d frames; symphony found with score %.3f, the song with %.3f "
              "at %.3f s" % (len(sound) / RATE, len(times), score, song_score, song_at))
        # The sound ends with the recording: onsets after it cannot be checked.
        end = min(times[-1], len(sound) / RATE)
        notes = [t for t in notes if t <= end]
        onsets = [t for t in onsets if t <= end]
        for what, base, marks in (("flares", "no-notes", notes), ("face", "no-onsets", onsets)):
            if not marks:
                continue
            cached = os.path.join(out, "glow-%s.npy" % base)
            if os.path.exists(cached):
                extra = np.load(cached)
            else:
                extra = glow(paths["real"], paths[base])
                np.save(cached, extra)
            report(what, extra, times, marks, PARTS[what])
    finally:
        for c in copies:
            shutil.rmtree(c)
        if not args.keep:
            shutil.rmtree(out)


if __name__ == "__main__":
    main()
