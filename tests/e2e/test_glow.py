"""End to end: the glow. The same moments shot twice, once as the demo draws them and once with
NIMBREL_NO_GLOW=1 in the environment (a switch for this test alone: every frame is drawn without
its glow, nothing else changes), compared pixel by pixel. At the pond the air around each light
is brighter with the glow, falling off softly with the distance from the light; the water and
the jetty away from the lights stay as they were; the lights stay the brightest things. The
title and the credits, whose looks have no glow, come out the same to the bit."""
import os
import unittest

import numpy as np

import harness
from harness import Demo, load

SIZE = "640x480"
POND_DANCERS, POND_WISP, POND_FACE = 141.0, 105.0, 185.0   # demo seconds
TITLE, CREDITS = 14.5, 235.0
LIGHT = 235          # a light's core: its brightest channel from this level up (of 255)
FAR = 60             # pixels: beyond this from every light, the glow must not reach
RINGS = range(2, 50)  # radii (pixels) of the profile around a light


def shots(name, seconds, env=None):
    """The moments as RGB float pictures (0..255), rendered in one run with --shot."""
    folder = os.path.join(harness.OUT, name)
    os.makedirs(folder, exist_ok=True)
    args = ["--size", SIZE]
    for t in seconds:
        args += ["--shot", "%g=%s" % (t, os.path.join(folder, "%g.png" % t))]
    with Demo(name=name, args=args, env=env) as demo:
        code = demo.wait_exit(300)
        err = demo.stderr()
    assert code == 0, err
    assert not [l for l in err.splitlines() if l.startswith(("w> ", "e> "))], err
    return {t: load(os.path.join(folder, "%g.png" % t)) for t in seconds}


def luminance(picture):
    return picture @ np.array([0.2126, 0.7152, 0.0722], dtype=np.float32)


def lit(picture):
    """The lights and the face: their brightest channel from 190 up (the water's glitter and the
    lit jetty stay below)."""
    return picture.max(axis=2) >= 190


def light_centres(picture, apart=16):
    """The cores of the lights, largest first: pixels whose brightest channel reaches LIGHT,
    one for each group within apart pixels (the one with the most such pixels within 8 pixels)."""
    core = picture.max(axis=2) >= LIGHT
    ys, xs = np.nonzero(core)
    size = np.array([core[max(0, y - 8):y + 9, max(0, x - 8):x + 9].sum() for y, x in zip(ys, xs)])
    centres = []
    for k in np.argsort(-size, kind="stable"):
        y, x = int(ys[k]), int(xs[k])
        if all((y - cy) ** 2 + (x - cx) ** 2 > apart ** 2 for cy, cx in centres):
            centres.append((y, x))
    return centres


def dilate(mask, radius):
    """mask grown by radius pixels (a disc) each way."""
    h, w = mask.shape
    padded = np.pad(mask, radius)
    out = np.zeros_like(mask)
    for dy in range(-radius, radius + 1):
        for dx in range(-radius, radius + 1):
            if dy * dy + dx * dx <= radius * radius:
                out |= padded[radius + dy:radius + dy + h, radius + dx:radius + dx + w]
    return out


def ring_profile(added, centre):
    """The mean of added over the 1-pixel rings RINGS around centre."""
    yy, xx = np.mgrid[0:added.shape[0], 0:added.shape[1]]
    r = np.hypot(yy - centre[0], xx - centre[1])
    return np.array([added[(r >= k) & (r < k + 1)].mean() for k in RINGS])


class Glow(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        moments = [POND_WISP, POND_DANCERS, POND_FACE, TITLE, CREDITS]
        cls.glowing = shots("glow-on", moments)
        cls.plain = shots("glow-off", moments, env={"NIMBREL_NO_GLOW": "1"})

    def test_the_air_around_each_light_brightens_softly(self):
        for t in (POND_WISP, POND_DANCERS):
            with self.subTest(seconds=t):
                plain, glowing = self.plain[t], self.glowing[t]
                added = luminance(glowing) - luminance(plain)
                self.assertGreaterEqual(added.min(), -0.5, "the glow only adds")
                centres = light_centres(plain)
                self.assertGreater(len(centres), 0, "no light in the shot")
                bloomed = 0
                for centre in centres[:6]:
                    profile = ring_profile(added, centre)
                    # Most is added where the light's own edge falls off (its core is already
                    # white): from there out, into the air.
                    peak = int(profile.argmax())
                    if profile[peak] < 6.0:
                        continue  # a small far light, dimmer than the threshold once averaged
                    bloomed += 1
                    tail = profile[peak:]
                    steps = np.diff(tail)
                    why = (centre, profile.round(1))
                    # Still there 6 pixels further out, falling off with the distance without
                    # a step (a hard-edged disc drops at its rim from one ring to the next).
                    self.assertGreater(tail[6], 0.25 * tail[0], why)
                    self.assertLess(steps.max(), 0.3, why)
                    self.assertLess(-steps.min(), 0.15 * tail[0] + 0.5, why)
                self.assertGreater(bloomed, 0, "no light bloomed")

    def test_the_water_and_the_jetty_away_from_the_lights_stay_as_they_were(self):
        for t in (POND_WISP, POND_DANCERS, POND_FACE):
            with self.subTest(seconds=t):
                plain, glowing = self.plain[t], self.glowing[t]
                far = ~dilate(lit(plain), FAR)
                self.assertGreater(far.mean(), 0.3, "the lights fill the picture")
                added = np.abs(glowing - plain).max(axis=2)[far]
                self.assertLess(added.mean(), 0.3)
                self.assertLess(np.percentile(added, 99.9), 3.0)

    def test_the_lights_stay_the_brightest_things(self):
        for t in (POND_WISP, POND_DANCERS, POND_FACE):
            with self.subTest(seconds=t):
                plain, glowing = self.plain[t], self.glowing[t]
                near = dilate(lit(plain), 12)
                top = luminance(glowing) >= np.percentile(luminance(glowing), 99.9)
                self.assertGreater((top & near).sum(), 0.95 * top.sum())

    def test_the_title_and_the_credits_do_not_glow(self):
        for t in (TITLE, CREDITS):
            with self.subTest(seconds=t):
                self.assertTrue(np.array_equal(self.glowing[t], self.plain[t]))


if __name__ == "__main__":
    unittest.main()
