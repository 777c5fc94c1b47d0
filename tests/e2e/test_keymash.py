"""End to end: a minute of random keys from the key table, then ESC."""
import random
import time
import unittest

from harness import Demo


class KeyMash(unittest.TestCase):
    def test_random_keys_for_a_minute_then_escape(self):
        rng = random.Random(20261216)
        with Demo(name="keymash") as demo:
            self.assertTrue(demo.wait_ready(), demo.stderr())
            started = time.time()
            credits_plus = 0
            in_credits = False
            while time.time() - started < 60:
                action = rng.choice(["F1", "F2", "F3", "Home", "t", "plus", "plus", "end"])
                if action == "plus":
                    # A held key: a burst of repeats; in the credits stay clear of their end.
                    n = rng.randint(1, 12)
                    if in_credits:
                        n = min(n, 35 - credits_plus)
                        credits_plus += max(n, 0)
                    if n > 0:
                        demo.key(*["plus"] * n, delay_ms=30)
                elif action == "end":
                    # From anywhere END starts the credits at their beginning.
                    demo.key("End")
                    in_credits, credits_plus = True, 0
                else:
                    demo.key(action)
                    in_credits = False
                self.assertTrue(demo.running(), "the demo stopped: " + demo.stderr()[-2000:])
                time.sleep(rng.uniform(0.05, 0.6))
            demo.key("Escape")
            self.assertEqual(demo.wait_exit(30), 0, demo.stderr()[-2000:])
            self.assertNotIn("e> ", demo.stderr())


if __name__ == "__main__":
    unittest.main()
