"""End to end: the mine-tunnel ride: its pictures, frames and sound (its load failures are rows of
the fault matrix, test_faults.py)."""
import os
import re
import shutil
import tempfile
import time
import unittest

import numpy as np
from PIL import Image

from harness import OUT, Demo, data_copy, load, spread

TUNNEL_SOURCES = ["rock.vert", "rock.frag", "wagon-trough.vert", "wagon-trough.frag",
                  "torch.vert", "torch.frag"]


def jump_to(demo, clock_ms):
    """Moves the scene clock to about clock_ms (never past it) with the plus key."""
    now = demo.clock()
    if now is None:
        return None
    steps = int((clock_ms - now) // 1000)
    if steps > 0:
        demo.key(*(["plus"] * steps), delay_ms=20)
    return demo.wait_clock(clock_ms, timeout=20)


def warm_lit_fraction(img):
    """Share of pixels in torchlight: clearly red over green over blue, not dark."""
    r, g, b = img[..., 0], img[..., 1], img[..., 2]
    return float(((r > 70) & (r > 1.2 * g) & (g > 1.1 * b)).mean())


def flame_pixels(img):
    """Pixels of a flame's hot core: pale yellow, lighter than any torchlit surface (whose
    orange light keeps blue far below red)."""
    r, g, b = img[..., 0], img[..., 1], img[..., 2]
    return int(((r > 240) & (g > 215) & (b > 130) & (b < g)).sum())


def picture(path):
    """A screenshot without the frames-per-second row at the top."""
    return load(path)[40:]


def grab(demo):
    """The screen below the fps label as RGB floats, read quickly with XGetImage."""
    return demo.grab()[40:]


class TunnelPictures(unittest.TestCase):
    def test_missing_and_non_rgb_pictures_warn_and_the_ride_still_draws(self):
        data = data_copy()
        try:
            os.remove(os.path.join(data, "img", "fels.jpg"))
            # A grey picture with rows that need padding, and one with an alpha channel.
            grey = (np.arange(37 * 37) % 251).astype(np.uint8).reshape(37, 37)
            Image.fromarray(grey, "L").save(os.path.join(data, "img", "metal-square.png"))
            rgba = np.zeros((64, 64, 4), np.uint8)
            rgba[..., 0], rgba[..., 3] = 200, 128
            Image.fromarray(rgba, "RGBA").save(os.path.join(data, "img", "pointy-metal-square.png"))
            with Demo(workdir=data, name="tunnel-pictures") as demo:
                self.assertTrue(demo.wait_ready(), demo.stderr())
                demo.key("F1")
                self.assertIsNotNone(demo.wait_clock(22000, timeout=30))
                img = picture(demo.screenshot("tunnel-pictures"))
                self.assertTrue(demo.running(), demo.stderr())
                self.assertGreater(spread(img), 3.0)
                self.assertIn("w> picture missing: img/fels.jpg", demo.stderr())
                demo.key("Escape")
                self.assertEqual(demo.wait_exit(30), 0, demo.stderr())
        finally:
            shutil.rmtree(os.path.dirname(data))


class TunnelRide(unittest.TestCase):
    # Stretches of the ride (scene clock, ms) in which two torches come close to the view each:
    # those at path positions 10 and 20, 50 and 60, 160 and 170. A flame shows for about a second
    # while the train passes its torch.
    STRETCHES = [(26500, 34500), (47500, 52000), (77800, 81000)]

    def follow(self, demo, start, end):
        """Every frame that can be grabbed while the clock runs from start to end."""
        self.assertIsNotNone(jump_to(demo, start), "clock did not reach %d" % start)
        frames, t0 = [], time.time()
        while time.time() - t0 < (end - start) / 1000.0:
            frames.append(grab(demo))
        self.assertGreaterEqual(len(frames), 3)
        return frames

    def assert_drawn(self, frames, what):
        for k, img in enumerate(frames):
            self.assertGreater(img.mean(), 4.0, "black frame %d %s" % (k, what))
            self.assertGreater(spread(img), 2.0, "uniform frame %d %s" % (k, what))

    def test_the_ride_is_torchlit_with_flames_and_runs_to_its_end_without_warnings(self):
        with Demo(name="tunnel-ride") as demo:
            self.assertTrue(demo.wait_ready(), demo.stderr())
            states = dict()
            for path, state in re.findall(r"^i> (\S+) shader state (\d)$", demo.stdout(), re.M):
                states.setdefault(path, set()).add(state)
            for source in TUNNEL_SOURCES:
                self.assertEqual(states.get(source), {"1"}, source)
            before = len(demo.stderr())
            demo.key("F1")
            for start, end in self.STRETCHES:
                what = "between %d and %d ms" % (start, end)
                frames = self.follow(demo, start, end)
                self.assert_drawn(frames, what)
                self.assertGreater(max(warm_lit_fraction(i) for i in frames), 0.01, "no torchlight " + what)
                best = max(frames, key=flame_pixels)
                Image.fromarray(best.astype(np.uint8)).save(os.path.join(OUT, "tunnel-%d.png" % start))
                self.assertGreater(flame_pixels(best), 30, "no flame " + what)
            # The last stretch of tunnel, to path position 200 (about 86.4 s), where the view stops
            # following the path down; beyond it the tunnel ends and the carts drop into the dark.
            self.assert_drawn(self.follow(demo, 85600, 86300), "at the end of the tunnel")
            # Through the plunge to the scene's end: the pond takes over with its own clock. The
            # clock is past 86.3 s already (asking it to reach an earlier time would wait in the
            # pond when the tunnel has ended meanwhile).
            deadline = time.time() + 20
            while time.time() < deadline and (demo.clock() or 0) >= 20000:
                time.sleep(0.3)
            self.assertLess(demo.clock(), 20000)
            self.assertTrue(demo.running(), demo.stderr())
            ride_log = demo.stderr()[before:].splitlines()
            self.assertEqual(sorted(set(l for l in ride_log if l.startswith(("w> ", "e> ")))), [])


class TunnelSound(unittest.TestCase):
    def test_the_ride_mixes_audible_music_and_train_sounds(self):
        out = tempfile.mkdtemp(prefix="nimbrel-audio-")
        capture = os.path.join(out, "mix.raw")
        try:
            env = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": capture}
            with Demo(env=env, name="tunnel-audio") as demo:
                self.assertTrue(demo.wait_ready(), demo.stderr())
                # The title's theme comes in with the title's first frame: 2.5 s of it.
                self.assertIsNotNone(demo.wait_clock(2500), demo.stderr())
                title_end = os.path.getsize(capture)
                demo.key("F1")
                time.sleep(6.0)
                demo.key("Escape")
                self.assertEqual(demo.wait_exit(30), 0, demo.stderr())
            with open(capture, "rb") as f:
                raw = f.read()
            # 16-bit signed stereo samples (at 22050 Hz or more): the title plays its theme (its
            # last half second before F1, at most a second), the ride its music and the train.
            cut = title_end - title_end % 4
            title = np.frombuffer(raw[max(0, cut - 44100 * 2):cut], dtype=np.int16)
            ride = np.frombuffer(raw[cut:], dtype=np.int16)
            self.assertGreater(len(ride), 22050 * 2 * 2)  # at least two seconds were mixed
            rms_ride = float(np.sqrt(np.mean(ride.astype(np.float64) ** 2)))
            rms_title = float(np.sqrt(np.mean(title.astype(np.float64) ** 2))) if len(title) else 0.0
            self.assertGreater(rms_title, 100.0)
            self.assertGreater(rms_ride, 500.0)
        finally:
            shutil.rmtree(out)


if __name__ == "__main__":
    unittest.main()
