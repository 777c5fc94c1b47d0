"""End to end under sanitizers: a short run through every scene with an ASan+UBSan build (every
scene key the demo's --help names, in order and back), and a start-up with the loader thread
under ThreadSanitizer. Skipped unless tools/sanitize.sh runs it with the sanitized binaries in
NIMBREL_ASAN_BIN / NIMBREL_TSAN_BIN."""
import os
import unittest

import harness
from harness import Demo, keysym, scene_keys

ASAN = os.environ.get("NIMBREL_ASAN_BIN")
TSAN = os.environ.get("NIMBREL_TSAN_BIN")
REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
           "WARNING: ThreadSanitizer")


class Sanitized(unittest.TestCase):
    def run_binary(self, binary, name, keys):
        saved = harness.NIMBREL
        harness.NIMBREL = binary
        try:
            with Demo(name=name) as demo:
                self.assertTrue(demo.wait_ready(180), demo.stderr()[-3000:])
                for key in keys:
                    demo.key(key)
                    demo.wait_clock((demo.clock() or 0) + 1500, timeout=120)
                demo.key("Escape")
                code = demo.wait_exit(300)
                err = demo.stderr()
                for report in REPORTS:
                    self.assertNotIn(report, err, err[-6000:])
                self.assertEqual(code, 0, err[-3000:])
        finally:
            harness.NIMBREL = saved

    @unittest.skipUnless(ASAN, "needs the ASan+UBSan build (tools/sanitize.sh)")
    def test_every_scene_under_address_and_undefined_sanitizers(self):
        keys = [keysym(k) for k in scene_keys(ASAN)]
        self.run_binary(ASAN, "asan", keys[1:] + keys[-2::-1])

    @unittest.skipUnless(TSAN, "needs the TSan build (tools/sanitize.sh)")
    def test_start_up_with_the_loader_under_thread_sanitizer(self):
        self.run_binary(TSAN, "tsan", ["F1"])


if __name__ == "__main__":
    unittest.main()
