"""End to end: the night at the pond: its load failure, the fade, the lights, the face and the song."""
import os
import shutil
import subprocess
import tempfile
import time
import unittest

import numpy as np

from harness import DATA, Demo, brightness, data_copy, lit_fraction, region, spread

RATES = (22050, 44100, 48000)  # the disk driver may write at another rate than the mixer's


def mono(raw):
    """16-bit stereo bytes as one float channel."""
    samples = np.frombuffer(raw[: len(raw) // 4 * 4], dtype=np.int16).reshape(-1, 2)
    return samples.astype(np.float64).mean(axis=1)


def best_match(window, within):
    """Offset in within where window fits best, and the normalised correlation there."""
    n = len(window)
    size = len(within) + n
    corr = np.fft.irfft(np.fft.rfft(within, size) * np.conj(np.fft.rfft(window, size)), size)
    corr = corr[: len(within) - n + 1]
    energy = np.sqrt(np.convolve(within ** 2, np.ones(n), "valid"))
    ncc = corr / (np.sqrt((window ** 2).sum()) * energy + 1e-9)
    k = int(np.argmax(ncc))
    return k, float(ncc[k])


def complaints(demo):
    """The distinct warning and error lines the demo wrote."""
    return sorted(set(l for l in demo.stderr().splitlines() if l[:3] in ("w> ", "e> ")))


def frame(demo):
    """The screen below the frames-per-second row, as RGB floats."""
    return demo.grab()[40:]


def jump_to(demo, clock_ms):
    """Moves the scene clock to clock_ms or a little past it, with the plus key."""
    now = demo.clock()
    steps = int((clock_ms - now) // 1000) if now is not None else 0
    if steps > 0:
        demo.key(*(["plus"] * steps), delay_ms=20)
    return demo.wait_clock(clock_ms, timeout=30)


def frame_at(demo, entry_key, clock_ms, latest_ms):
    """A frame shown between clock_ms and latest_ms of the scene clock. A busy machine may delay
    the plus keys until the demo repeats them; then the scene is entered again and the jump
    retried."""
    for _ in range(3):
        if demo.clock() > clock_ms:
            demo.key(entry_key)
        jump_to(demo, clock_ms)
        img = frame(demo)
        if demo.clock() <= latest_ms:
            return img
    raise AssertionError("the clock did not stop between %d and %d ms" % (clock_ms, latest_ms))


def gold_pixels(img):
    """Pixels of the lights' warm gold: bright red, green well up, blue well below green."""
    r, g, b = img[..., 0], img[..., 1], img[..., 2]
    return int(((r > 150) & (g > 0.5 * r) & (b < 0.8 * g) & (r >= g)).sum())


def pale_pixels(img):
    """Pixels of the pale face: light and nearly grey."""
    lo, hi = img.min(axis=2), img.max(axis=2)
    return int(((lo > 150) & (hi - lo < 70)).sum())


def face_box(img):
    """Where the face floats once the camera has settled after 50 s: above the water, centred."""
    return region(img, 0.40, 0.33, 0.58, 0.55)


def brightest_face(demo):
    """The face's brightest moment in ten frames over two seconds: the mean of the brightest
    1500 pixels of the face's box."""
    levels = []
    for _ in range(10):
        lum = face_box(frame(demo)).mean(axis=2).ravel()
        levels.append(float(np.sort(lum)[-1500:].mean()))
        time.sleep(0.2)
    return max(levels)


class PondLoadFault(unittest.TestCase):
    def test_missing_note_track_ends_the_demo_at_the_first_switch_with_423(self):
        data = data_copy()
        try:
            os.remove(os.path.join(data, "sound", "sinfo", "symph40.txt"))
            with Demo(workdir=data, name="pond-no-notes") as demo:
                self.assertTrue(demo.wait_ready(), demo.stderr())
                self.assertTrue(demo.running())  # the title runs on until the switch
                demo.key("F2")
                self.assertEqual(demo.wait_exit(60), 423 & 0xFF, demo.stderr())  # 8-bit status
                errors = [l for l in demo.stderr().splitlines() if l.startswith("e> ")]
                self.assertEqual(errors, ["e> scene 2 init failed (e> note load error (code -3))"])
        finally:
            shutil.rmtree(os.path.dirname(data))


class PondFrames(unittest.TestCase):
    def test_fades_in_then_shows_water_and_gold_lights_without_warnings(self):
        with Demo(name="pond-frames") as demo:
            self.assertTrue(demo.wait_ready(), demo.stderr())
            for _ in range(3):  # a busy machine may answer late: grab again from the start
                demo.key("F2")
                time.sleep(0.4)
                half_faded = frame(demo)
                at = demo.clock()
                if at is not None and at < 900:
                    break
            self.assertLess(at, 900, "no frame caught during the fade")

            resting = frame_at(demo, "F2", 3000, 5400)  # the wisp rests over the water ahead
            settled = frame_at(demo, "F2", 10000, 12000)
            close = frame_at(demo, "F2", 30000, 37500)  # the wisp rests in front of the camera

            self.assertLess(brightness(half_faded), 0.75 * brightness(settled))
            self.assertGreater(gold_pixels(resting), 100)
            self.assertGreater(lit_fraction(settled), 0.001)
            self.assertGreater(gold_pixels(close), 300)
            for img in (settled, close):
                self.assertGreater(spread(region(img, 0.0, 0.45, 1.0, 1.0)), 2.0)  # rippled water

            states = [l for l in demo.stdout().splitlines() if " shader state " in l]
            self.assertEqual(len(states), 24)
            self.assertTrue(all(l.endswith(" shader state 1") for l in states), states)
            self.assertEqual(complaints(demo), [])

    def test_the_face_rises_above_the_water_after_50_seconds(self):
        with Demo(name="pond-face") as demo:
            self.assertTrue(demo.wait_ready(), demo.stderr())
            demo.key("F3")
            self.assertIsNotNone(demo.clock())
            time.sleep(0.3)  # a frame of the new scene is on screen
            entry = frame(demo)  # the face still waits under the water
            self.assertLess(demo.clock(), 51500)
            risen = frame_at(demo, "F3", 55000, 74000)
            calm = brightest_face(demo)
            singing = frame_at(demo, "F3", 80000, 97000)
            breathing = brightest_face(demo)
            self.assertLess(pale_pixels(face_box(entry)), 20)
            for img in (risen, singing):
                self.assertGreater(pale_pixels(face_box(img)), 1000)
                self.assertLess(pale_pixels(region(img, 0.0, 0.7, 1.0, 1.0)), 50)  # not in the water
            # From 75.5 s the face brightens in random breaths.
            self.assertGreater(breathing, 1.1 * calm)
            self.assertEqual(complaints(demo), [])


class PondSound(unittest.TestCase):
    def test_the_song_starts_when_the_face_rises_and_the_symphony_fades(self):
        out = tempfile.mkdtemp(prefix="nimbrel-pond-audio-")
        capture = os.path.join(out, "mix.raw")
        try:
            env = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": capture}
            with Demo(env=env, name="pond-audio") as demo:
                self.assertTrue(demo.wait_ready(), demo.stderr())
                demo.key("F2")  # the symphony, the clock far from 50 s
                time.sleep(4.0)
                at_f3, t_f3 = os.path.getsize(capture), time.time()
                demo.key("F3")  # 50 s: the face, the song, the symphony fading over 5 s
                time.sleep(9.0)
                later, t_later = os.path.getsize(capture), time.time()
                demo.key("Escape")
                self.assertEqual(demo.wait_exit(30), 0, demo.stderr())
            with open(capture, "rb") as f:
                mix = mono(f.read())
        finally:
            shutil.rmtree(out)
        # The capture is 16-bit stereo written in real time: its rate shows in its growth.
        measured = (later - at_f3) / 4.0 / (t_later - t_f3)
        rate = min(RATES, key=lambda r: abs(r - measured))
        voice = mono(subprocess.run(
            ["sox", os.path.join(DATA, "sound", "velmo", "velmo.ogg"),
             "-t", "raw", "-e", "signed-integer", "-b", "16", "-c", "2", "-r", str(rate), "-"],
            capture_output=True, check=True).stdout)
        f3 = at_f3 // 4
        self.assertGreater(len(mix), f3 + 8 * rate)

        # Seven seconds after F3 the symphony has faded: what plays is the song, and it began
        # with the face's first frame.
        window = mix[f3 + 7 * rate: f3 + 8 * rate]
        pos, score = best_match(window, voice[: 12 * rate])
        self.assertGreater(score, 0.9)
        started = f3 + 7 * rate - pos
        self.assertGreaterEqual(started, f3)
        self.assertLess(started, f3 + int(1.5 * rate))
        # Before F3 the symphony plays and the song does not.
        before = mix[f3 - 2 * rate: f3]
        self.assertGreater(float(np.sqrt(np.mean(before ** 2))), 300.0)
        _, early = best_match(voice[rate: 2 * rate], mix[f3 - 3 * rate: f3])
        self.assertLess(early, 0.5)

if __name__ == "__main__":
    unittest.main()
