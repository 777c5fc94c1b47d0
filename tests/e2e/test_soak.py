"""End to end: the whole demo played by time alone, from its start to its own end, in the GL
check mode."""
import os
import re
import time
import unittest

from harness import OUT, SHADER_SOURCES, Demo


def rss_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return None


class Soak(unittest.TestCase):
    def test_full_run_by_time_alone(self):
        capture = os.path.join(OUT, "soak-audio.raw")
        # Every live frame of every scene in the GL check mode, with Mesa naming GL errors.
        env = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": capture, "NIMBREL_GL_CHECK": "1",
               "MESA_DEBUG": "1"}
        with Demo(name="soak", env=env) as demo:
            self.assertTrue(demo.wait_ready(), demo.stderr())
            # After loading: the loader has finished long before the title's first 8 s.
            demo.wait_clock(10000)
            loaded = rss_kb(demo.proc.pid)
            peak = loaded
            last = loaded
            started = time.time()
            while demo.running() and time.time() - started < 330:
                r = rss_kb(demo.proc.pid) if demo.running() else None
                if r:
                    last = r
                    peak = max(peak, r)
                time.sleep(2)
            code = demo.wait_exit(30)
            self.assertEqual(code, 0, demo.stderr()[-2000:])
            elapsed = time.time() - demo.started
            self.assertGreater(elapsed, 240, "ended too early")
            out, err = demo.stdout(), demo.stderr()
            self.assertEqual(len(re.findall(r"^i> \S+ shader state 1$", out, re.M)), len(SHADER_SOURCES))
            self.assertNotIn("w> ", err)
            self.assertNotIn("e> ", err)
            self.assertNotIn("Mesa: User error", err)
            print("\nsoak: rss after loading %d kB, at the end %d kB, peak %d kB, %.0f s"
                  % (loaded, last, peak, elapsed))
            self.assertLess(abs(last - loaded), 0.10 * loaded,
                            "resident memory grew from %d to %d kB" % (loaded, last))
            self.assertGreater(os.path.getsize(capture), 22050 * 4 * 200)


if __name__ == "__main__":
    unittest.main()
