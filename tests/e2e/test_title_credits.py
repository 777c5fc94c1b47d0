"""End to end: the title scene and the credits roll, as a viewer sees them and hears them."""
import os
import shutil
import tempfile
import unittest

import numpy as np

from harness import (DATA, Demo, best_match, decode_audio, demo_seconds, load, region, lit_fraction,
                     progress_rows, scene_span, spread)

RATE = 22050  # the mixer's rate; a recording's sound is decoded at it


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
            # The loader's rows: its start, the audio, one per scene, then "READY TO GO", at
            # y = 30 + 15 k.
            rows = len(progress_rows())
            for row in range(rows):
                band = ready[30 + 15 * row: 30 + 15 * row + 12, 800:1024]
                self.assertGreater(lit_fraction(band), 0.02, "progress row %d missing" % row)
            # and nothing below the last.
            below = ready[30 + 15 * rows: 30 + 15 * rows + 45, 800:1024]
            self.assertLess(lit_fraction(below), 0.002, "a progress row more than the loader has")

            demo.wait_clock(13500)
            box = load(demo.screenshot("title-14s"))
            centre = region(box, 0.25, 0.4, 0.75, 0.95)
            self.assertGreater(gold(centre), 0.05, "no warm wooden box")
            self.assertGreater(spread(centre), 20.0, "the box is a flat colour")
            # The progress lines are gone after 8 s.
            self.assertLess(lit_fraction(box[30: 30 + 15 * rows, 800:1024]), 0.01)
            demo.key("Escape")
            self.assertEqual(demo.wait_exit(30), 0)


def rms(samples):
    return float(np.sqrt(np.mean(samples ** 2)))


class CreditsScene(unittest.TestCase):
    def test_the_farewell_plays_from_the_first_credit_and_fades_out_at_the_last(self):
        # Recorded on the virtual clock from the pond's last second to the credits' end: the
        # credits start at video time 1.0 s and end as long after as the timeline gives them.
        credits = scene_span("credits")
        tmp = tempfile.mkdtemp(prefix="nimbrel-credits-")
        try:
            path = os.path.join(tmp, "credits.mkv")
            args = ["--size", "320x240", "--fps", "10", "--record", path,
                    "--from", "%g" % (credits[0] - 1.0), "--to", "%g" % credits[1]]
            with Demo(name="credits-record", args=args) as demo:
                self.assertEqual(demo.wait_exit(600), 0, demo.stderr()[-2000:])
                self.assertNotIn("w> ", demo.stderr())
            sound = decode_audio(path, RATE)
        finally:
            shutil.rmtree(tmp)
        farewell = decode_audio(os.path.join(DATA, "sound", "credits", "farewell.ogg"), RATE)
        start, end = 1.0, 1.0 + credits[1] - credits[0]  # video seconds of the credits

        # Eleven seconds into the credits (the pond's song long over) the farewell plays from its
        # start: what sounds is its own eleventh second, give or take the three frames (0.3 s)
        # a scene change may take.
        at = int((start + 11.0) * RATE)
        offset, score = best_match(sound[at: at + RATE], farewell[: 20 * RATE])
        self.assertGreater(score, 0.9)
        self.assertAlmostEqual(offset / RATE, 11.0, delta=0.3)

        # Its last chord still rings at the credits' end, but they fade it out over their last
        # four seconds.
        before_fade = rms(sound[int((end - 6.0) * RATE): int((end - 4.0) * RATE)])
        self.assertGreater(before_fade, 300.0)
        self.assertGreater(rms(farewell[int(49.5 * RATE): int(49.9 * RATE)]), 0.2 * before_fade)
        self.assertLess(rms(sound[int((end - 0.4) * RATE): int((end - 0.1) * RATE)]), 0.15 * before_fade)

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
            # Run out, the credits hand over to what follows them and the demo ends by itself.
            demo.key(*(["plus"] * 25), delay_ms=20)
            credits_end = scene_span("credits")[1]
            self.assertEqual(demo.wait_exit(60 + demo_seconds() - credits_end), 0)


if __name__ == "__main__":
    unittest.main()
