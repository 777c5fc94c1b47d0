"""Sync: what is keyed to the music lands where the listener hears it.

Recordings: the dancers' flares and the face's rises are found in the recorded frames, against a
second recording of the same range in which they cannot happen (a data copy without the notes,
or with a song that has no onsets), so that nothing but them differs; the note and the sung
onsets are placed in the recording by finding its own sound in the symphony and in the song.
Every strong flare and rise must lie within one frame of an onset, and every onset must have one
within a frame: the largest step near it, however weak.

Live: with SDL's disk audio driver (which plays at the pace of real time) the demo reports, once
per frame of the pond, its scene clock beside the clock of the sound the device has played; the
two must stay within 20 ms over a minute. The disk file itself, sampled as it grows, must agree.
"""
import json
import os
import shutil
import subprocess
import tempfile
import time
import unittest

import numpy as np

from harness import DATA, Demo, data_copy, decode_audio

W, H, FPS = 320, 240, 60
RATE = 22050
STRONG, WEAK = 8.0, 5.0  # a rise's step over the median step: surely one, one near its onset


def find(window, within):
    """Offset in within where window fits best (samples), and the normalised correlation there
    (the energy under the window by running sums: fast for long windows)."""
    n = len(window)
    size = len(within) + n
    corr = np.fft.irfft(np.fft.rfft(within, size) * np.conj(np.fft.rfft(window, size)), size)
    corr = corr[: len(within) - n + 1]
    sums = np.concatenate([[0.0], np.cumsum(within ** 2)])
    energy = np.sqrt(np.maximum(sums[n:] - sums[:-n], 0.0))
    ncc = corr / (np.sqrt((window ** 2).sum()) * energy + 1e-9)
    k = int(np.argmax(ncc))
    return k, float(ncc[k])


def written_at(t, n, wall, reach=600.0):
    """Bytes of the disk file at each moment of wall (ms): a line fitted through the writes within
    reach of it (their times are sampled within a few ms; the line averages that out, and stays
    local, so that a stall of the audio thread moves it)."""
    out = np.empty(len(wall))
    for j, w in enumerate(wall):
        near = np.abs(t - w) < reach
        if near.sum() < 3:
            out[j] = np.nan
            continue
        out[j] = np.polyval(np.polyfit(t[near] - w, n[near], 1), 0.0)
    return out


def record(data, path, start, end, name):
    demo = Demo(workdir=data, name=name,
                args=["--size", "%dx%d" % (W, H), "--record", path, "--fps", str(FPS),
                      "--from", str(start), "--to", str(end)])
    with demo:
        code = demo.wait_exit(600)
        err = demo.stderr()
    return code, err


def frames_and_times(path):
    """The recording's frames (n, H, W) as luminance and the time each is shown (s, from its
    timestamps: the first frame need not be shown at 0)."""
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-fps_mode", "passthrough", "-f",
                          "rawvideo", "-pix_fmt", "rgb24", "-"], capture_output=True, check=True).stdout
    frames = np.frombuffer(raw, dtype=np.uint8).reshape(-1, H, W, 3).astype(np.float64).mean(axis=3)
    out = subprocess.run(["ffprobe", "-v", "error", "-select_streams", "v", "-show_entries",
                          "frame=pts_time", "-of", "json", path], capture_output=True, text=True,
                         check=True).stdout
    times = np.array([float(f["pts_time"]) for f in json.loads(out)["frames"]])
    audio = subprocess.run(["ffprobe", "-v", "error", "-select_streams", "a", "-show_entries",
                            "stream=start_time", "-of", "json", path], capture_output=True, text=True,
                           check=True).stdout
    audio_start = float(json.loads(audio)["streams"][0]["start_time"])
    return frames, times - audio_start  # on the clock of the decoded sound


def rise_steps(real, base):
    """Per frame (from the second on), how much what only the real recording has (glow brighter
    than in the base) stepped up from the frame before, in units of the median step: the video's
    noise is about 1, a flare or a rise of the face 8 or more, a weak one (a dancer far off or
    half hidden) 5 or more. Also, in the same units, how far each frame rose above the higher of
    the two frames before it: a rise that lasts, where a one-frame dip of the video's noise
    followed by the level it came from shows as a step but not as a rise."""
    mask = np.maximum(real, base) > 90  # the glowing pixels; video noise in the dark left out
    extra = np.where(mask, real - base, 0.0).sum(axis=(1, 2))
    step = np.diff(extra)
    before = np.maximum(extra[:-1], np.concatenate(([extra[0]], extra[:-2])))
    unit = np.median(np.abs(step))
    return step / unit, (extra[1:] - before) / unit


def place(sound, source, probe_s=(0.5, 3.5)):
    """ms into source (a data file's sound) at which the recording's sound begins."""
    a, b = int(probe_s[0] * RATE), int(probe_s[1] * RATE)
    k, score = find(sound[a:b], source)
    return (k - a) * 1000.0 / RATE, score


def channel_notes(dump, channel):
    """ms of every note-on of channel in the mftext dump, with its tempo map."""
    tempo, ticks, division = [], [], 1
    with open(dump) as f:
        lines = f.read().splitlines()
    for line in lines:
        if line.startswith("Header"):
            division = int(line.split("division=")[1])
        if not line.startswith("Time="):
            continue
        tick = int(line.split()[0][5:])
        if "microseconds-per-MIDI-quarter-note=" in line:
            tempo.append((tick, int(line.split("=")[-1])))
        elif "Note on," in line and " chan=%d " % channel in line:
            ticks.append(tick)

    def ms(t):
        elapsed = 0.0
        for k, (start, us) in enumerate(tempo):
            end = tempo[k + 1][0] if k + 1 < len(tempo) else None
            if end is None or t <= end:
                return elapsed + us * (t - start) / (division * 1000.0)
            elapsed += us * (end - start) / (division * 1000.0)
    return sorted(set(ms(t) for t in ticks))


class RecordedSync(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="nimbrel-sync-")
        self.copy = data_copy()

    def tearDown(self):
        shutil.rmtree(self.tmp)
        shutil.rmtree(os.path.dirname(self.copy))

    def pair(self, start, end):
        """The real recording and the one from the data copy, each as (frames, times, sound)."""
        got = []
        for data, name in ((DATA, "real"), (self.copy, "base")):
            path = os.path.join(self.tmp, name + ".mkv")
            code, err = record(data, path, start, end, "sync-record-" + name)
            self.assertEqual(code, 0, err[-2000:])
            self.assertNotIn("w> ", err)
            frames, times = frames_and_times(path)
            got.append((frames, times, decode_audio(path)))
        return got

    def assertOnsetsMatch(self, steps_and_rises, times, onsets, what):
        """Every strong rise (one that lasts: above both frames before it) lies within a frame of
        an onset; at every onset the largest step within three frames is a rise, and it lies
        within a frame of the onset (a weak rise is told from the noise by being the largest step
        near its onset, so one that is late by two frames fails as surely as one that is
        missing)."""
        steps, rises = steps_and_rises
        frame = 1.0 / FPS
        shown = times[1:]  # the frame each step leads to
        self.assertGreater(len(onsets), 5, "too few onsets in the range")
        for t in shown[rises > STRONG]:
            near = min(abs(t - o) for o in onsets)
            self.assertLessEqual(near, frame + 1e-3, "%s at %.3f s lies %.0f ms from the nearest "
                                 "onset" % (what, t, near * 1000))
        for o in onsets:
            around = np.nonzero(np.abs(shown - o) <= 3 * frame + 1e-3)[0]
            k = around[np.argmax(steps[around])]
            self.assertGreater(steps[k], WEAK, "no %s near the onset at %.3f s" % (what, o))
            self.assertLessEqual(abs(shown[k] - o), frame + 1e-3, "the %s nearest the onset at "
                                 "%.3f s lies at %.3f s" % (what, o, shown[k]))

    def test_every_flare_falls_on_its_note_in_the_recordings_sound(self):
        # The base knows no notes: its dancers never flare.
        with open(os.path.join(self.copy, "sound/sinfo/symph40.txt"), "w") as f:
            f.write("Header format=1 ntrks=12 division=480\n")
        (real, times, sound), (base, _, _) = self.pair(136, 142)
        offset, score = place(sound, decode_audio(os.path.join(DATA, "sound/sinfo/symph40.ogg")))
        self.assertGreater(score, 0.9, "the recording's sound is not the symphony")
        duration = len(sound) / RATE
        notes = [(t - offset) / 1000.0 for t in channel_notes(
            os.path.join(DATA, "sound/sinfo/symph40.txt"), 11)]
        notes = [t for t in notes if times[1] <= t <= min(times[-1], duration)]
        self.assertOnsetsMatch(rise_steps(real, base), times, notes, "flare")

    def test_every_rise_of_the_face_falls_on_a_sung_onset(self):
        # The base's song has one onset, before the face shows: its face stays at rest.
        with open(os.path.join(self.copy, "sound/velmo/velmo-onsets.txt"), "w") as f:
            f.write("# at rest\n0 2\n")
        (real, times, sound), (base, _, _) = self.pair(176, 182)
        offset, score = place(sound, decode_audio(os.path.join(DATA, "sound/velmo/velmo.ogg")))
        self.assertGreater(score, 0.9, "the recording's sound is not the song")
        onsets = []
        with open(os.path.join(DATA, "sound/velmo/velmo-onsets.txt")) as f:
            lines = f.read().splitlines()
        for line in lines:
            if not line.startswith("#"):
                onsets.append((float(line.split()[0]) - offset) / 1000.0)
        duration = len(sound) / RATE
        onsets = [t for t in onsets if times[1] <= t <= min(times[-1], duration)]
        # Each onset is a rise of the song's loudness in the recording's own sound.
        window = RATE // 50  # 20 ms
        for o in onsets:
            at = int(o * RATE)
            before = np.sqrt(np.mean(sound[at - 3 * window:at] ** 2))
            after = np.sqrt(np.mean(sound[at:at + 3 * window] ** 2))
            self.assertGreater(after, before * 0.9, "no rise in the sound at the onset %.3f s" % o)
        self.assertOnsetsMatch(rise_steps(real, base), times, onsets, "rise of the face")


class LiveSync(unittest.TestCase):
    def test_the_pond_follows_the_sound_the_device_has_played(self):
        tmp = tempfile.mkdtemp(prefix="nimbrel-disk-")
        raw = os.path.join(tmp, "sound.raw")
        env = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": raw, "NIMBREL_SYNC_LOG": "1"}
        sizes = []
        try:
            with Demo(name="sync-live", env=env,
                      args=["--window", "--size", "%dx%d" % (W, H), "--start", "pond"]) as demo:
                self.assertTrue(demo.wait_ready(120), demo.stderr()[-2000:])
                end = time.monotonic() + 62.0
                while time.monotonic() < end and demo.running():
                    if os.path.exists(raw):
                        sizes.append((time.monotonic() * 1000.0, os.path.getsize(raw)))
                    time.sleep(0.002)
                out, err = demo.stdout(), demo.stderr()
                self.assertTrue(demo.running(), err[-2000:])
            self.assertNotIn("w> ", err)
            rows = [l.split() for l in out.splitlines() if l.startswith("i> sync wall ")]
            heard = np.array([(float(r[3]), float(r[5]), float(r[7]), len(r) > 8)
                              for r in rows if r[7] != "-"])
            self.assertGreater(len(heard), 600, "too few frames with a heard clock")
            settled = heard[heard[:, 1] > 2000.0]  # the first moments steer onto the sound
            self.assertGreater(settled[-1, 1], 55000.0, "less than a minute of the pond")
            gap = settled[:, 1] - settled[:, 2]
            self.assertLessEqual(abs(np.median(gap)), 5.0, "scene clock and played sound apart")
            # While the audio thread does not get to run (the machine is shared) the sound stands
            # still and the picture, which must not freeze, runs on: those frames and the second
            # after them, in which the clock steers back, are left out. All others stay within
            # 20 ms, and they are most of the minute.
            late = settled[settled[:, 3] > 0, 0]
            near_late = np.array([np.any((w >= late) & (w - late < 1000.0)) for w in settled[:, 0]])
            self.assertGreater((~near_late).mean(), 0.5, "the audio thread was late all along")
            self.assertLessEqual(np.abs(gap[~near_late]).max(), 20.0,
                                 "scene clock and played sound apart while the sound plays")

            # The disk file: its steps are the device's writes, each played from then on.
            pcm = np.fromfile(raw, dtype=np.int16)
            t, n = np.array(sizes).T
            step = np.nonzero(np.diff(n))[0] + 1
            t, n = t[step], n[step]
            rate = (n[-1] - n[0]) / (t[-1] - t[0])  # bytes per ms, as the device wrote them
            channels_rate = rate * 1000.0 / 4.0     # stereo 16-bit frames per second
            device_rate = 44100 if abs(channels_rate - 44100) < abs(channels_rate - 22050) else 22050
            stereo = pcm[: len(pcm) // 2 * 2].reshape(-1, 2).mean(axis=1)
            piece = decode_audio(os.path.join(DATA, "sound/sinfo/symph40.ogg"), rate=device_rate)
            probe = piece[2 * device_rate:4 * device_rate]
            k, score = find(probe, stereo[: 30 * device_rate])
            self.assertGreater(score, 0.9)
            music_bytes = (k - 2 * device_rate) * 4.0  # where the symphony begins in the file
            # The file's sound heard at a moment: what was written by then, less the write just
            # made, which plays from then on.
            write = np.median(np.diff(n))
            wall, clock = settled[:, 0], settled[:, 1]
            played_ms = (written_at(t, n, wall) - write - music_bytes) / 4.0 * 1000.0 / device_rate
            offset = (clock - played_ms)[np.isfinite(played_ms)]
            self.assertLessEqual(abs(np.median(offset)), 20.0, "picture and sound apart: median "
                                 "%.1f ms" % np.median(offset))
        finally:
            shutil.rmtree(tmp)


if __name__ == "__main__":
    unittest.main()
