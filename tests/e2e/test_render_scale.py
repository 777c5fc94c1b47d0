"""End to end: the render scale. Below 1 the 3D picture is drawn smaller and scaled up, while
the overlay's text (the title's logo and progress lines, the credits, the frames-per-second
label) is drawn at the window's full size; live, the automatic scale stays clean in the GL check
mode."""
import os
import re
import unittest

import numpy as np

import golden
import harness
from harness import Demo

GOLD = (255, 200, 0)  # the frames-per-second label's colour


def moment(name):
    return [m for m in golden.MOMENTS if m.name == name][0]


class RenderScale(unittest.TestCase):
    def test_overlay_text_is_drawn_at_full_size_below_scale_1(self):
        # The credits have no 3D picture, only overlay: at half scale they must be the very
        # pixels of the full-size references. The title's first second has the logo and the
        # progress lines over its night sky, whose slow dithered fade is a 3D picture: drawn at
        # half size and scaled up, it may land a level apart, no more (a logo drawn at half size
        # and scaled up parts from its reference by far more than that at its letters' edges).
        steps = {"title-logo": 1}
        moments = [golden.Moment(m.name, m.seconds, m.shows, scale=0.5)
                   for m in (moment("title-logo"), moment("credits-start"), moment("credits-late"))]
        folder = os.path.join(harness.OUT, "scale-overlay")
        code, _, err = golden.shoot(moments, folder, name="scale-overlay")
        self.assertEqual(code, 0, err)
        self.assertEqual(golden.driver_complaints(err), [])
        for m in moments:
            shot = golden.load(os.path.join(folder, m.name + ".png"))
            reference = golden.load(m.reference)
            apart = np.abs(shot - reference).max()  # load gives int16
            self.assertLessEqual(apart, steps.get(m.name, 0), m.name)

    def test_the_scaled_moments_are_softer_than_the_full_size_ones(self):
        # Their references really were drawn scaled: less fine detail than at full size.
        def detail(path):
            g = golden.load(path).astype(np.float32).mean(axis=2)
            return float(np.abs(np.diff(g, axis=1)).mean() + np.abs(np.diff(g, axis=0)).mean())
        for m in golden.MOMENTS:
            if m.scale is None:
                continue
            full = moment(m.unscaled)
            self.assertEqual(full.seconds, m.seconds, m.name)
            self.assertLess(detail(m.reference), 0.9 * detail(full.reference), m.name)

    def test_live_label_names_a_fixed_scale_and_stays_sharp(self):
        with Demo(name="scale-live-fixed", args=["--window", "--start", "tunnel", "--scale", "0.5"],
                  env={"NIMBREL_GL_CHECK": "1"}) as demo:
            self.assertTrue(demo.wait_ready(), demo.stderr())
            demo.wait_clock(23500)  # the label has counted a few seconds
            screen = demo.grab()
            demo.key("Escape")
            self.assertEqual(demo.wait_exit(30), 0, demo.stderr())
            err = demo.stderr()
        self.assertNotIn("w> ", err)
        label = screen[0:40, 1024 - 320:1024]
        gold = np.all(label == np.array(GOLD, dtype=np.float32), axis=2)
        # Drawn at full size with nearest filtering: solid gold glyphs, not a blur of them...
        self.assertGreater(int(gold.sum()), 150)
        # ... as wide as "NN fps 50 %" in the mono font, not "NN fps" alone.
        columns = np.nonzero(gold.any(axis=0))[0]
        self.assertLess(int(columns[0]), 320 - 160, "the label is too narrow to name the scale")

    def test_live_automatic_scale_is_clean_and_within_its_range(self):
        with Demo(name="scale-live-auto", args=["--window"],
                  env={"NIMBREL_GL_CHECK": "1", "NIMBREL_SCALE_LOG": "1"}) as demo:
            self.assertTrue(demo.wait_ready(), demo.stderr())
            demo.wait_clock(1000)
            for scene in ("F1", "F2", "F3", "End"):
                demo.key(scene)
                demo.wait_clock(4000 if scene != "F1" else 24000)
                demo.key(*["plus"] * 3)
            demo.key("Escape")
            self.assertEqual(demo.wait_exit(60), 0, demo.stderr())
            out, err = demo.stdout(), demo.stderr()
        self.assertNotIn("w> ", err)
        self.assertEqual(out.count("shader state 1"), len(harness.SHADER_SOURCES))
        self.assertIn("i> anti-aliasing: 4 samples a pixel in a multisampled framebuffer\n", out)
        changes = []
        for line in out.splitlines():
            if line.startswith("i> render scale"):
                m = re.fullmatch(r"i> render scale (\d\.\d{3})( anti-aliased)? wall \d+\.\d{3}",
                                 line)
                self.assertIsNotNone(m, line)
                self.assertTrue(0.5 <= float(m.group(1)) <= 1.0, line)
                # Anti-aliased only at the whole picture.
                self.assertTrue(not m.group(2) or m.group(1) == "1.000", line)
                changes.append(line)
        # llvmpipe runs late with anti-aliasing: the first step down gives it up, at full size.
        self.assertTrue(changes, out)
        self.assertRegex(changes[0], r"^i> render scale 1\.000 wall ")

    def test_without_the_log_a_live_run_says_nothing_of_the_scale(self):
        with Demo(name="scale-live-quiet", args=["--window", "--start", "tunnel"]) as demo:
            self.assertTrue(demo.wait_ready(), demo.stderr())
            demo.wait_clock(23000)
            demo.key("Escape")
            self.assertEqual(demo.wait_exit(30), 0, demo.stderr())
            said = demo.stdout() + demo.stderr()
        self.assertNotIn("scale", said)


if __name__ == "__main__":
    unittest.main()
