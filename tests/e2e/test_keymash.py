"""End to end: a minute of random keys from the demo's key table (every scene key its --help
names, t and bursts of +), then ESC. The demo loops (--loop), so that no burst of + can run its
last scene out and end it early."""
import random
import time
import unittest

from harness import Demo, keysym, scene_keys


class KeyMash(unittest.TestCase):
    def test_random_keys_for_a_minute_then_escape(self):
        rng = random.Random(20261216)
        actions = [keysym(k) for k in scene_keys()] + ["t", "plus", "plus"]
        with Demo(name="keymash", args=["--loop"]) as demo:
            self.assertTrue(demo.wait_ready(), demo.stderr())
            started = time.time()
            while time.time() - started < 60:
                action = rng.choice(actions)
                if action == "plus":
                    # A held key: a burst of repeats.
                    demo.key(*["plus"] * rng.randint(1, 12), delay_ms=30)
                else:
                    demo.key(action)
                self.assertTrue(demo.running(), "the demo stopped: " + demo.stderr()[-2000:])
                time.sleep(rng.uniform(0.05, 0.6))
            demo.key("Escape")
            self.assertEqual(demo.wait_exit(30), 0, demo.stderr()[-2000:])
            self.assertNotIn("e> ", demo.stderr())


if __name__ == "__main__":
    unittest.main()
