"""End to end: the title scene and the credits roll, as a viewer sees them."""
import unittest

import numpy as np

from harness import Demo, load, region, lit_fraction, spread


def gold(pixels):
    """Share of pixels that are warm and bright: red high, blue low."""
    r, g, b = pixels[..., 0], pixels[..., 1], pixels[..., 2]
    return float(((r > 120) & (r > b + 60) & (g > 40)).mean())


def upward_shift(a, b, threshold=60, limit=150):
    """How many pixels the text in b lies higher than in a (best match of the row profiles)."""
    pa = (a.max(axis=2) > threshold).sum(axis=1).astype(float)
    pb = (b.max(axis=2) > threshold).sum(axis=1).astype(float)
    best, best_err = 0, None
    for d in range(-limit, limit + 1):
        if d >= 0:
            err = np.abs(pb[:len(pb) - d] - pa[d:]).sum()
        else:
            err = np.abs(pb[-d:] - pa[:len(pa) + d]).sum()
        if best_err is None or err < best_err:
            best, best_err = d, err
    return best


class TitleScene(unittest.TestCase):
    def test_title_progress_and_box(self):
        with Demo(name="title") as demo:
            self.assertTrue(demo.wait_ready(), demo.stderr())
            demo.wait_clock(1000)
            first = load(demo.screenshot("title-1s"))
            # The title picture is centred, gold on black.
            self.assertGreater(gold(region(first, 0.3, 0.4, 0.7, 0.6)), 0.05)
            self.assertLess(lit_fraction(region(first, 0.0, 0.7, 1.0, 1.0)), 0.01)
            # Progress lines in the top-right corner.
            self.assertGreater(lit_fraction(region(first, 0.78, 0.04, 1.0, 0.1)), 0.01)

            demo.wait_clock(5500)
            ready = load(demo.screenshot("title-6s"))
            self.assertLess(demo.clock(), 8000, "too slow to see the progress lines")
            for row in range(7):  # rows at y = 30 + 15 k, the last one "READY TO GO"
                band = ready[30 + 15 * row: 30 + 15 * row + 12, 800:1024]
                self.assertGreater(lit_fraction(band), 0.02, "progress row %d missing" % row)

            demo.wait_clock(13500)
            box = load(demo.screenshot("title-14s"))
            centre = region(box, 0.25, 0.4, 0.75, 0.95)
            self.assertGreater(gold(centre), 0.05, "no warm wooden box")
            self.assertGreater(spread(centre), 20.0, "the box is a flat colour")
            # The progress lines are gone after 8 s.
            self.assertLess(lit_fraction(box[30:140, 800:1024]), 0.01)
            demo.key("Escape")
            self.assertEqual(demo.wait_exit(30), 0)


class CreditsScene(unittest.TestCase):
    def test_credits_roll_centred_and_upwards(self):
        with Demo(name="credits") as demo:
            self.assertTrue(demo.wait_ready(), demo.stderr())
            demo.key("End")
            demo.wait_clock(5000)
            early = load(demo.screenshot("credits-5s"))
            self.assertGreater(gold(region(early, 0.2, 0.3, 0.8, 0.8)), 0.002)
            demo.key(*(["plus"] * 24), delay_ms=20)
            demo.wait_clock(30000)
            a = load(demo.screenshot("credits-30s"))
            demo.wait_clock(demo.clock() + 1500)
            b = load(demo.screenshot("credits-31s"))
            body = a[40:, :]  # below the fps label
            lit = body.max(axis=2) > 60
            self.assertGreater(lit.mean(), 0.005, "no credit lines")
            cols = np.nonzero(lit.any(axis=0))[0]
            self.assertAlmostEqual((cols.min() + cols.max()) / 2.0, 512, delta=25)
            self.assertGreater(upward_shift(a[40:, :], b[40:, :]), 5, "the lines did not move up")
            demo.key(*(["plus"] * 25), delay_ms=20)
            self.assertEqual(demo.wait_exit(60), 0)


if __name__ == "__main__":
    unittest.main()
