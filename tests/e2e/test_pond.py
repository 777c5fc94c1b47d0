"""End to end: the night at the pond: the fade, the lights, the face and the song (its load failure
is a row of the fault matrix, test_faults.py)."""
import os
import shutil
import subprocess
import tempfile
import time
import unittest

import numpy as np

import harness
from harness import DATA, Demo, best_match, brightness, lit_fraction, load, region, spread

RATES = (22050, 44100, 48000)  # the disk driver may write at another rate than the mixer's


def mono(raw):
    """16-bit stereo bytes as one float channel."""
    samples = np.frombuffer(raw[: len(raw) // 4 * 4], dtype=np.int16).reshape(-1, 2)
    return samples.astype(np.float64).mean(axis=1)


def gold_pixels(img):
    """Pixels of the lights' warm gold: bright red, green well up, blue well below green."""
    r, g, b = img[..., 0], img[..., 1], img[..., 2]
    return int(((r > 150) & (g > 0.5 * r) & (b < 0.8 * g) & (r >= g)).sum())


def pale_pixels(img):
    """Pixels of the pale face: light and nearly grey."""
    lo, hi = img.min(axis=2), img.max(axis=2)
    return int(((lo > 150) & (hi - lo < 70)).sum())


def luminance(img):
    """Rec. 709 luminance of RGB levels, 0..1."""
    return img @ np.array([0.2126, 0.7152, 0.0722], dtype=np.float32) / 255.0


def face_box(img):
    """Where the face floats once the camera has settled after 50 s: above the water, centred."""
    return region(img, 0.40, 0.33, 0.58, 0.55)


def shots(name, seconds):
    """Frames of the pond scene at the given pond clock times (s), as RGB floats below the
    frames-per-second row, rendered with --shot on the virtual clock; with the run's stdout and
    stderr."""
    folder = os.path.join(harness.OUT, name)
    os.makedirs(folder, exist_ok=True)
    args = []
    for t in seconds:
        args += ["--shot", "%g=%s" % (POND_START + t, os.path.join(folder, "%g.png" % t))]
    with Demo(name=name, args=args) as demo:
        code = demo.wait_exit(300)
        out, err = demo.stdout(), demo.stderr()
    assert code == 0, err
    return [load(os.path.join(folder, "%g.png" % t))[40:] for t in seconds], out, err


POND_START = 99.5  # where the pond starts on the whole timeline (s)


class PondFrames(unittest.TestCase):
    def test_fades_in_then_shows_water_and_gold_lights_without_warnings(self):
        (half_faded, resting, settled, close), out, err = shots("pond-frames", [0.5, 4.0, 11.0, 33.0])
        self.assertLess(brightness(half_faded), 0.75 * brightness(settled))
        self.assertGreater(gold_pixels(resting), 100)  # the wisp rests over the water ahead
        self.assertGreater(lit_fraction(settled), 0.001)
        self.assertGreater(gold_pixels(close), 300)  # the wisp rests in front of the camera
        for img in (settled, close):
            self.assertGreater(spread(region(img, 0.0, 0.45, 1.0, 1.0)), 2.0)  # rippled water
            # The night sky and the water's haze leave hardly any pixel black (without them
            # about 40 % were), and the lights stay far brighter than the sky.
            lum = luminance(img)
            self.assertLess(float((lum < 0.02).mean()), 0.1)
            sky = luminance(region(img, 0.0, 0.0, 1.0, 0.25))
            self.assertGreater(float(np.median(sky)), 0.02)
            self.assertLess(float(np.percentile(sky, 90)), 0.5 * float(lum.max()))

        states = [l for l in out.splitlines() if " shader state " in l]
        self.assertEqual(len(states), len(harness.SHADER_SOURCES))
        self.assertTrue(all(l.endswith(" shader state 1") for l in states), states)
        self.assertEqual([l for l in err.splitlines() if l.startswith(("w> ", "e> "))], [])

    def test_the_face_rises_above_the_water_after_50_seconds(self):
        calm_times = [60.0 + 0.2 * k for k in range(10)]
        breathing_times = [85.0 + 0.2 * k for k in range(10)]
        frames, _, err = shots("pond-face", [50.2, 60.0, 85.0] + calm_times + breathing_times)
        entry, risen, singing = frames[:3]
        self.assertLess(pale_pixels(face_box(entry)), 20)  # the face still waits under the water
        for img in (risen, singing):
            self.assertGreater(pale_pixels(face_box(img)), 1000)
            self.assertLess(pale_pixels(region(img, 0.0, 0.7, 1.0, 1.0)), 50)  # not in the water

        def brightest(imgs):  # the mean of the brightest 1500 pixels of the face's box
            return max(float(np.sort(face_box(i).mean(axis=2).ravel())[-1500:].mean()) for i in imgs)

        # From 75.5 s the face brightens in random breaths.
        self.assertGreater(brightest(frames[13:]), 1.1 * brightest(frames[3:13]))
        self.assertEqual([l for l in err.splitlines() if l.startswith(("w> ", "e> "))], [])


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
