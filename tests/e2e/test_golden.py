"""Golden frames: every moment of the table in golden.py rendered with --shot, in the demo's GL
check mode, matches its reference within its tolerance, and the same shot gives the same
picture on every run."""
import os
import shutil
import unittest

import numpy as np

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
            mean, p999 = golden.compare(moment.reference, os.path.join(folder, moment.name + ".png"))
            self.assertGreater(p999, moment.p999)
        finally:
            shutil.rmtree(os.path.dirname(data))


if __name__ == "__main__":
    unittest.main()
