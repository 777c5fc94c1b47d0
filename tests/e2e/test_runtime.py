"""End to end: start-up, keys, timeline, exit codes and start-up faults of the real demo."""
import os
import re
import shutil
import subprocess
import unittest

from harness import (NIMBREL, SHADER_SOURCES, Demo, data_copy, demo_seconds, process_use,
                     run_loop_round, scene_span)



class RuntimeKeys(unittest.TestCase):
    def test_escape_during_title_exits_zero_after_shader_lines_in_order(self):
        with Demo(name="escape") as demo:
            self.assertTrue(demo.wait_ready(), demo.stderr())
            demo.key("Escape")
            self.assertEqual(demo.wait_exit(30), 0, demo.stderr())
            states = re.findall(r"^i> (\S+) shader state (\d)$", demo.stdout(), re.M)
            self.assertEqual([s[0] for s in states], SHADER_SOURCES)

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

    def test_jumps_through_the_scenes_and_ends_by_itself(self):
        with Demo(name="jumps") as demo:
            self.assertTrue(demo.wait_ready(), demo.stderr())
            demo.key("F1")
            # A busy machine may take F1 and the clock's key in one batch (the title's clock is
            # then printed): ask until the tunnel's answers.
            c = demo.wait_clock(20000, timeout=60)
            self.assertIsNotNone(c)  # the tunnel is entered at 20000 ms
            self.assertLess(c, 87500)
            demo.key("F2")
            self.assertLess(demo.clock(), 50000)
            demo.key("F3")
            self.assertIsNotNone(demo.wait_clock(50000, timeout=60))
            demo.key("End")  # from the face, past 50000 ms: the credits from their start
            demo.clock()     # may share END's batch and print the face's clock
            self.assertLess(demo.clock(), 50000)
            self.assertTrue(demo.running())
            # Run the credits' clock out with the plus key; the demo then ends by itself, after
            # whatever the timeline has after the credits.
            demo.key(*(["plus"] * 55), delay_ms=20)
            credits_end = scene_span("credits")[1]
            self.assertEqual(demo.wait_exit(60 + demo_seconds() - credits_end), 0, demo.stderr())
            self.assertNotIn("e> ", demo.stderr())

    def test_keys_late_in_a_scene_start_their_own_scene_at_its_entry(self):
        with Demo(name="keys-late") as demo:
            self.assertTrue(demo.wait_ready(), demo.stderr())
            # END in the pond past 50 s: the credits from their start, and they run on.
            demo.key("F3")
            self.assertIsNotNone(demo.wait_clock(50000, timeout=60))
            demo.key("End")
            demo.clock()  # may share END's batch and print the pond's clock
            self.assertLess(demo.clock(), 10000)
            self.assertTrue(demo.running(), demo.stderr())
            # HOME in the tunnel past 32 s: the title, not a restarted tunnel.
            demo.key("F1")
            self.assertIsNotNone(demo.wait_clock(20000, timeout=60))
            demo.key(*(["plus"] * 14), delay_ms=20)
            self.assertIsNotNone(demo.wait_clock(33000, timeout=30))
            demo.key("Home")
            demo.clock()  # may share HOME's batch and print the tunnel's clock
            self.assertLess(demo.clock(), 10000)
            # Still the title a moment later: the tunnel would read 20000 ms or more.
            self.assertLess(demo.clock(), 10000)
            demo.key("Escape")
            self.assertEqual(demo.wait_exit(30), 0, demo.stderr())


class Loop(unittest.TestCase):
    def test_two_rounds_come_back_to_the_title_with_flat_memory_and_files(self):
        with Demo(name="loop", args=["--loop"]) as demo:
            self.assertTrue(demo.wait_ready(), demo.stderr())
            use = []
            for n in (1, 2):
                self.assertTrue(run_loop_round(demo, n), demo.stderr()[-2000:])
                self.assertTrue(demo.running())
                use.append(process_use(demo.proc.pid))
            (rss1, files1), (rss2, files2) = use
            self.assertEqual(files2, files1)
            # The first round makes what is made on first use; the second adds nothing to speak
            # of (measured: a few MiB at most, then flat; see tests/bench/loops.py).
            self.assertLess(rss2 - rss1, 8 * 1024, use)
            self.assertLess(demo.clock(), 20000)  # the title again, not the last scene's end
            self.assertEqual(demo.stdout().count("i> loop "), 2)
            demo.key("Escape")
            self.assertEqual(demo.wait_exit(30), 0, demo.stderr())
            self.assertNotIn("w> ", demo.stderr())
            self.assertNotIn("e> ", demo.stderr())


class StartupFaults(unittest.TestCase):
    def test_no_audio_device_keeps_the_title_and_fails_at_the_first_switch(self):
        with Demo(name="no-audio", env={"SDL_AUDIODRIVER": "nosuchdriver"}) as demo:
            self.assertTrue(demo.wait_ready(), demo.stderr())
            self.assertTrue(demo.running())
            self.assertNotIn("e> audio init failed", demo.stderr())
            demo.key("F1")
            self.assertIn(demo.wait_exit(30), (31, 32))
            self.assertIn("e> audio init failed", demo.stderr().splitlines())

    def test_without_a_display_one_line_and_its_own_code(self):
        for display in (None, "", ":987"):
            env = dict(os.environ, SDL_AUDIODRIVER="dummy")
            env.pop("DISPLAY", None)
            if display is not None:
                env["DISPLAY"] = display
            with self.subTest(display=display):
                run = subprocess.run([NIMBREL, "--window"], cwd=os.environ["NIMBREL_DATA"], env=env,
                                     capture_output=True, text=True, timeout=60)
                self.assertEqual(run.returncode, 28, run.stderr)
                reason = "cannot open display ':987'" if display else "DISPLAY is not set"
                self.assertEqual(run.stderr.splitlines(), ["e> no display: " + reason])

    def test_a_size_beyond_the_driver_is_refused_with_its_limit(self):
        with Demo(name="size-too-large", args=["--window", "--size", "32767x32767"]) as demo:
            self.assertEqual(demo.wait_exit(60), 27)
            errors = [l for l in demo.stderr().splitlines() if l.startswith("e> ")]
            self.assertEqual(len(errors), 1, errors)
            self.assertRegex(errors[0], r"^e> --size 32767x32767 is larger than this OpenGL driver "
                                        r"draws \(at most \d+x\d+\)$")

    def test_without_opengl_2_exits_1(self):
        with Demo(name="gl15", env={"MESA_GL_VERSION_OVERRIDE": "1.5"}) as demo:
            self.assertEqual(demo.wait_exit(60), 1)
            self.assertIn("e> OpenGL 2.0 not supported", demo.stderr().splitlines())


class UniformWarnings(unittest.TestCase):
    def test_a_uniform_the_shader_lacks_is_named_and_nothing_else_warns(self):
        data = data_copy()
        try:
            # The flame's rate becomes a constant: the program still links, but lacks the
            # uniform the tunnel sets every frame.
            path = os.path.join(data, "torch.vert")
            with open(path) as f:
                source = f.read()
            self.assertIn("uniform float Frequency;", source)
            with open(path, "w") as f:
                f.write(source.replace("uniform float Frequency;", "const float Frequency = 200.0;"))
            shot = os.path.join(os.path.dirname(data), "tunnel.png")
            with Demo(workdir=data, name="uniform-missing",
                      args=["--size", "320x240", "--shot", "40=" + shot]) as demo:
                self.assertEqual(demo.wait_exit(120), 0, demo.stderr())
                states = re.findall(r"^i> (\S+) shader state (\d)$", demo.stdout(), re.M)
                self.assertEqual(len(states), len(SHADER_SOURCES))
                self.assertTrue(all(s[1] == "1" for s in states), states)
                # Named once, at start-up, though the tunnel sets it every frame; nothing else
                # warns.
                warnings = [l for l in demo.stderr().splitlines() if l.startswith("w> ")]
                self.assertEqual(warnings, ['w> no such uniform named "Frequency"'])
        finally:
            shutil.rmtree(os.path.dirname(data))


if __name__ == "__main__":
    unittest.main()
