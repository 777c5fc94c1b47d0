"""Golden frames under every driver set-up this machine has (golden.SETUPS): each renders every
moment in the demo's check mode with Mesa reporting GL errors; each builds every program, reports
no GL error, no pass that leaves the GL state changed and no other warning, and matches the
llvmpipe references within the moment's tolerance for that set-up."""
import os
import re
import unittest

import golden
import harness

# What the driver calls itself in the demo's "i> OpenGL ..." line under each set-up.
RENDERER = {
    "llvmpipe": r"\(llvmpipe",
    "softpipe": r"\(softpipe",
    "zink": r"\(zink",
    "strict-gl2": r"^i> OpenGL 2\.0 .*\(llvmpipe",
    "no-fbo": r"\(llvmpipe",
}


class DriverSetups(unittest.TestCase):
    def test_every_setup_renders_every_moment_cleanly(self):
        for setup in golden.SETUPS:
            if setup == "llvmpipe":
                continue  # test_golden runs it
            with self.subTest(setup=setup):
                folder = os.path.join(harness.OUT, "drivers", setup)
                code, out, err = golden.shoot(golden.MOMENTS, folder, name="driver-" + setup,
                                              setup=setup)
                self.assertEqual(code, 0, err)
                self.assertRegex(out, re.compile(RENDERER[setup], re.M))
                self.assertEqual(out.count("shader state 1"),
                                 len(harness.SHADER_SOURCES) * golden.runs(golden.MOMENTS))
                self.assertEqual(golden.driver_complaints(err), [])
                self.assertEqual(golden.mismatches(golden.MOMENTS, folder, setup), [])

    def test_every_wider_tolerance_names_a_setup_and_a_reason(self):
        for m in golden.MOMENTS:
            for setup, (mean, p999, reason, *regional) in m.wider.items():
                self.assertIn(setup, golden.SETUPS, m.name)
                self.assertGreaterEqual(mean, m.mean, m.name)
                self.assertGreaterEqual(p999, m.p999, m.name)
                self.assertTrue(reason.strip(), m.name)
                for limits in regional:
                    self.assertGreaterEqual(limits.get("shift", golden.SHIFT[1]), golden.SHIFT[1],
                                            m.name)
                    self.assertGreaterEqual(limits.get("spot", golden.SPOT[1]), golden.SPOT[1],
                                            m.name)


if __name__ == "__main__":
    unittest.main()
