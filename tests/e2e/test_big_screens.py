"""Big screens: every scene shot at 3840x2160 and at 21:9 (2560x1080) looks like the same moment
shot at a small size of the same aspect, scaled down: nothing black, cut off or garbled at the
large size (the light and shadow maps are window-sized textures)."""
import os
import shutil
import tempfile
import unittest

import numpy as np
from PIL import Image

from harness import Demo

# One moment of each scene: title box, tunnel under a torch, pond dancers, the face, credits.
MOMENTS = [14.5, 81.0, 141.0, 185.0, 210.0]
# (big size, small size of the same aspect)
SIZES = [((3840, 2160), (960, 540)), ((2560, 1080), (1280, 540))]


def shoot(size, folder, tag):
    args = ["--size", "%dx%d" % size]
    for t in MOMENTS:
        args += ["--shot", "%g=%s" % (t, os.path.join(folder, "%s-%g.png" % (tag, t)))]
    with Demo(name="big-" + tag, args=args) as demo:
        code = demo.wait_exit(900)
        return code, demo.stderr()


class BigScreens(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="nimbrel-big-")

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def test_every_scene_at_3840x2160_and_21_by_9_matches_its_small_shot(self):
        for big, small in SIZES:
            with self.subTest(size=big):
                for size, tag in ((big, "big"), (small, "small")):
                    code, err = shoot(size, self.tmp, tag)
                    self.assertEqual(code, 0, err[-2000:])
                    self.assertNotIn("w> ", err)
                for t in MOMENTS:
                    large = Image.open(os.path.join(self.tmp, "big-%g.png" % t)).convert("RGB")
                    self.assertEqual(large.size, big)
                    scaled = np.asarray(large.resize(small, Image.BOX)).astype(np.float64)
                    ref = np.asarray(Image.open(os.path.join(self.tmp, "small-%g.png" % t))
                                     .convert("RGB")).astype(np.float64)
                    # Every quarter of the picture is drawn like the small one (thin lines and
                    # label edges differ a little with the resolution).
                    h, w = small[1] // 2, small[0] // 2
                    for qy in (0, h):
                        for qx in (0, w):
                            a = scaled[qy:qy + h, qx:qx + w]
                            b = ref[qy:qy + h, qx:qx + w]
                            self.assertLess(np.abs(a - b).mean(), 3.0,
                                            "%s at %g s, quarter (%d, %d)" % (big, t, qx, qy))
                            self.assertAlmostEqual(a.mean(), b.mean(), delta=2.0)


if __name__ == "__main__":
    unittest.main()
