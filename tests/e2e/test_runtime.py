"""End to end: start-up, keys, timeline, exit codes and start-up faults of the real demo."""
import os
import re
import shutil
import unittest

from harness import Demo, data_copy

SHADER_ORDER = [
    "light.vert", "wagon-trough.vert", "wagon-trough.frag", "torch.vert", "torch.frag",
    "nimbrel.vert", "nimbrel.frag", "singer.vert", "singer.frag", "lightmap.vert",
    "lightmap.frag", "shadowmap.vert", "shadowmap.frag", "light.vert", "water.vert",
    "water.frag", "light.vert", "light.vert", "wood.vert", "wood.frag", "light.vert",
    "light.vert", "rock.vert", "rock.frag",
]


class RuntimeKeys(unittest.TestCase):
    def test_escape_during_title_exits_zero_after_shader_lines_in_order(self):
        with Demo(name="escape") as demo:
            self.assertTrue(demo.wait_ready(), demo.stderr())
            demo.key("Escape")
            self.assertEqual(demo.wait_exit(30), 0, demo.stderr())
            states = re.findall(r"^i> (\S+) shader state (\d)$", demo.stdout(), re.M)
            self.assertEqual([s[0] for s in states], SHADER_ORDER)

    def test_t_prints_a_growing_clock(self):
        with Demo(name="clock") as demo:
            self.assertTrue(demo.wait_ready(), demo.stderr())
            first = demo.clock()
            second = demo.wait_clock(first + 500, timeout=30)
            self.assertIsNotNone(first)
            self.assertIsNotNone(second)
            self.assertLess(first, second)
            demo.key("Escape")
            self.assertEqual(demo.wait_exit(30), 0)

    def test_jumps_through_every_scene_and_ends_after_the_credits(self):
        with Demo(name="jumps") as demo:
            self.assertTrue(demo.wait_ready(), demo.stderr())
            demo.key("F1")
            c = demo.clock()
            self.assertGreaterEqual(c, 20000)   # the tunnel is entered at 20000 ms
            self.assertLess(c, 87500)
            demo.key("F2")
            self.assertLess(demo.clock(), 50000)
            demo.key("F3")
            self.assertGreaterEqual(demo.clock(), 50000)
            demo.key("F2")  # back to the pond's start: END past 50000 ms would end the demo
            demo.clock()    # one frame between the keys, so they do not share an event batch
            demo.key("End")
            self.assertLess(demo.clock(), 50000)
            self.assertTrue(demo.running())
            # Run the credits' clock out with the plus key; the demo then ends by itself.
            demo.key(*(["plus"] * 55), delay_ms=20)
            self.assertEqual(demo.wait_exit(60), 0, demo.stderr())
            self.assertNotIn("e> ", demo.stderr())

    def test_end_past_50000_ms_shows_one_credits_frame_and_exits(self):
        with Demo(name="end-late") as demo:
            self.assertTrue(demo.wait_ready(), demo.stderr())
            demo.key("F3")
            self.assertGreaterEqual(demo.clock(), 50000)
            demo.key("End")
            self.assertEqual(demo.wait_exit(30), 0, demo.stderr())


class StartupFaults(unittest.TestCase):
    def test_missing_sans_font_exits_26_with_one_line(self):
        data = data_copy()
        try:
            os.remove(os.path.join(data, "fonts", "FreeSans.ttf"))
            with Demo(workdir=data, name="no-sans") as demo:
                self.assertEqual(demo.wait_exit(60), 26)
                errors = [l for l in demo.stderr().splitlines() if l.startswith("e> ")]
                self.assertEqual(len(errors), 1, errors)
                self.assertTrue(errors[0].startswith("e> SDL TTF sans load failed: "), errors)
        finally:
            shutil.rmtree(os.path.dirname(data))

    def test_no_audio_device_keeps_the_title_and_fails_at_the_first_switch(self):
        with Demo(name="no-audio", env={"SDL_AUDIODRIVER": "nosuchdriver"}) as demo:
            self.assertTrue(demo.wait_ready(), demo.stderr())
            self.assertTrue(demo.running())
            self.assertNotIn("e> audio init failed", demo.stderr())
            demo.key("F1")
            self.assertIn(demo.wait_exit(30), (31, 32))
            self.assertIn("e> audio init failed", demo.stderr().splitlines())

    def test_without_opengl_2_exits_1(self):
        with Demo(name="gl15", env={"MESA_GL_VERSION_OVERRIDE": "1.5"}) as demo:
            self.assertEqual(demo.wait_exit(60), 1)
            self.assertIn("e> OpenGL 2.0 not supported", demo.stderr().splitlines())


if __name__ == "__main__":
    unittest.main()
