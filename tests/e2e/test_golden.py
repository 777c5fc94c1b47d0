"""Golden frames: every moment of the table in golden.py rendered with --shot, in the demo's GL
check mode, matches its reference within its tolerance, and the same shot gives the same
picture on every run. The comparison itself: the references with a look change made here
(a vignette, the dark regions lifted or lowered, the glow around the lights lost, the night's
colour warmed) fail it, a real lost glow fails it, and another driver's render passes it."""
import os
import shutil
import unittest

import numpy as np
from PIL import Image, ImageFilter

import golden
import harness


class GoldenFrames(unittest.TestCase):
    def test_every_moment_matches_its_reference(self):
        folder = os.path.join(harness.OUT, "golden")
        code, out, err = golden.shoot(golden.MOMENTS, folder)
        self.assertEqual(code, 0, err)
        self.assertEqual(out.count("shader state 1"),
                         len(harness.SHADER_SOURCES) * golden.runs(golden.MOMENTS))
        # Check mode: no GL error and no pass that leaves the GL state changed.
        self.assertEqual(golden.driver_complaints(err), [])
        self.assertEqual(golden.mismatches(golden.MOMENTS, folder), [])

    def test_shots_are_identical_on_every_run(self):
        moments = [m for m in golden.MOMENTS if m.name in ("tunnel-torch", "pond-dancers")]
        runs = []
        for run in ("a", "b"):
            folder = os.path.join(harness.OUT, "golden-" + run)
            code, _, err = golden.shoot(moments, folder, name="golden-" + run)
            self.assertEqual(code, 0, err)
            runs.append([golden.load(os.path.join(folder, m.name + ".png")) for m in moments])
        for m, a, b in zip(moments, runs[0], runs[1]):
            self.assertTrue(np.array_equal(a, b), m.name)

    def test_a_missing_moon_fails_the_comparison(self):
        data = harness.data_copy()
        try:
            os.remove(os.path.join(data, "img", "halbmond-verschwommen.png"))
            moment = [m for m in golden.MOMENTS if m.name == "pond-opening"][0]
            folder = os.path.join(harness.OUT, "golden-no-moon")
            code, _, err = golden.shoot([moment], folder, name="golden-no-moon", workdir=data)
            self.assertEqual(code, 0, err)
            self.assertIn("w> picture missing: img/halbmond-verschwommen.png", err)
            difference = golden.compare(moment.reference, os.path.join(folder, moment.name + ".png"))
            self.assertGreater(difference.p999, moment.p999)
        finally:
            shutil.rmtree(os.path.dirname(data))

    def test_the_wisps_glow_lost_on_the_water_fails_the_comparison(self):
        # Without the light map's program the water under the jetty lacks the wisp's glow: a
        # patch of some 100 x 25 pixels a few levels bright, within the mean and p99.9 limits.
        data = harness.data_copy()
        try:
            os.remove(os.path.join(data, "lightmap.frag"))
            moment = moment_named("pond-opening")
            folder = os.path.join(harness.OUT, "golden-no-light-map")
            code, _, err = golden.shoot([moment], folder, name="golden-no-light-map", workdir=data)
            self.assertEqual(code, 0, err)
            self.assertIn("w> lightmapProgram did not link", err)
            difference = golden.compare(moment.reference, os.path.join(folder, moment.name + ".png"))
            self.assertIn("spot", fault_names(moment, difference))
        finally:
            shutil.rmtree(os.path.dirname(data))


def moment_named(name):
    return [m for m in golden.MOMENTS if m.name == name][0]


def fault_names(moment, difference, setup="llvmpipe"):
    return [fault.split()[0] for fault in moment.faults(difference, setup)]


# Look changes, made on a picture (height x width x 3, levels 0..255) with numpy.
def settle(picture):
    """A picture as a PNG holds it: whole levels 0..255."""
    return np.clip(np.round(picture), 0, 255).astype(np.uint8)


def dark_weight(picture):
    """1 where the luminance is below 32, fading to 0 at 64: the night's dark regions."""
    return np.clip((64.0 - golden.luminance(picture)) / 32.0, 0.0, 1.0)[..., None]


def vignette(picture, strength):
    """The corners darkened by strength (0.1: 10 %), fading in from half way out to them."""
    height, width = picture.shape[:2]
    y, x = np.mgrid[0:height, 0:width]
    out = np.hypot((x + 0.5) / width - 0.5, (y + 0.5) / height - 0.5) / np.hypot(0.5, 0.5)
    t = np.clip(out * 2.0 - 1.0, 0.0, 1.0)
    return settle(picture * (1.0 - strength * t * t * (3.0 - 2.0 * t))[..., None])


def ambient(picture, levels):
    """The dark regions brightened by levels (darkened when negative)."""
    return settle(picture + levels * dark_weight(picture))


def warmer_night(picture, levels):
    """The dark regions made redder by levels and less blue by as many."""
    return settle(picture + levels * dark_weight(picture) * np.array([1.0, 0.0, -1.0]))


def glow_lost(picture, radius=12, strength=0.6, light=160):
    """The soft glow around the lights (luminance from light up) taken away: the lights blurred
    by radius pixels, times strength, subtracted around them; the lights themselves kept."""
    lights = golden.luminance(picture) >= light
    blurred = Image.fromarray(settle(picture * lights[..., None])).filter(
        ImageFilter.GaussianBlur(radius))
    glow = np.asarray(blurred).astype(np.float32) * strength
    return settle(np.where(lights[..., None], picture, picture - glow))


# The night's moments (the tunnel and the pond): in the title and the credits the corners and the
# dark regions are black and stay so under a vignette or a darker night. The lit moments: the
# title's glowing logo, the wisp, the dancers and the face.
NIGHT = [m for m in golden.MOMENTS if m.name.startswith(("tunnel-", "pond-"))]
LIT = [m for m in golden.MOMENTS if m.name.startswith(("title-", "pond-"))]

# (what changed, the change, the moments it is made on, the number that must catch it)
LOOK_CHANGES = [
    ("a vignette of 10 %", lambda p: vignette(p, 0.10), NIGHT, "shift"),
    ("a vignette of 20 %", lambda p: vignette(p, 0.20), NIGHT, "shift"),
    ("the dark regions two levels brighter", lambda p: ambient(p, 2), golden.MOMENTS, "shift"),
    ("the dark regions two levels darker", lambda p: ambient(p, -2), NIGHT, "shift"),
    ("the glow around the lights lost", glow_lost, LIT, "shift"),
    ("the night three levels warmer", lambda p: warmer_night(p, 3), NIGHT, "tint"),
]


class LookChanges(unittest.TestCase):
    """The comparison on the references, without the demo, and on one render of another
    driver."""

    def test_every_look_change_fails_the_comparison(self):
        for change, make, moments, number in LOOK_CHANGES:
            for m in moments:
                with self.subTest(change=change, moment=m.name):
                    reference = golden.load(m.reference)
                    difference = golden.measure(reference, make(reference))
                    self.assertIn(number, fault_names(m, difference), difference)

    def test_softpipes_render_passes_and_fails_with_a_vignette(self):
        # The moments where softpipe, which has no multisampling, differs most: the logo's edges,
        # a shadow's edge a pixel over, its procedural wood at half scale, the jetty's grain.
        moments = [moment_named(name) for name in ("title-logo", "tunnel-torch",
                                                    "tunnel-torch-half-scale", "pond-face")]
        folder = os.path.join(harness.OUT, "golden-softpipe")
        code, _, err = golden.shoot(moments, folder, name="golden-softpipe", setup="softpipe")
        self.assertEqual(code, 0, err)
        for m in moments:
            with self.subTest(moment=m.name):
                reference = golden.load(m.reference_under("softpipe"))
                shot = golden.load(os.path.join(folder, m.name + ".png"))
                self.assertEqual(m.faults(golden.measure(reference, shot), "softpipe"), [])
                if m in NIGHT:
                    # Twice the vignette where softpipe's own shift may reach further than one
                    # of 10 % moves a frame.
                    wide = m.shift_limit("softpipe") > golden.SHIFT[1]
                    darkened = golden.measure(reference, vignette(shot, 0.20 if wide else 0.10))
                    self.assertIn("shift", fault_names(m, darkened, "softpipe"), darkened)


if __name__ == "__main__":
    unittest.main()
