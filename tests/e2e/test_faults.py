"""End to end fault matrix: every file the demo reads, once missing and once damaged.

Each case either ends with its error line and exit code, or runs on through every scene with
a clear warning. Never a crash or a hang.
"""
import os
import shutil
import unittest

from harness import Demo, data_copy

SHADERS = ["light.vert", "wagon-trough.vert", "wagon-trough.frag", "torch.vert", "torch.frag",
           "nimbrel.vert", "nimbrel.frag", "singer.vert", "singer.frag", "lightmap.vert",
           "lightmap.frag", "shadowmap.vert", "shadowmap.frag", "water.vert", "water.frag",
           "wood.vert", "woodgrain.frag", "wood.frag", "wood-night.vert", "wood-night.frag",
           "timber.frag", "grain-bake.vert", "grain-bake.frag", "rock.vert", "rock.frag"]
PICTURES = ["img/nimbrel.png", "img/fels.jpg", "img/metal-square.png",
            "img/pointy-metal-square.png", "img/halbmond-verschwommen.png", "img/gesicht.png",
            "img/cubemap_snow/snow_negative_x.jpg", "img/cubemap_snow/snow_positive_y.jpg"]

# (file, how it fails: "start" = at start-up, "F1"/"F2" = at that scene switch, "runs" = runs
#  on through every scene; the exit code; a piece of the expected stderr line)
CASES = (
    [(s, "runs", 0, None) for s in SHADERS]
    + [(p, "runs", 0, "w> ") for p in PICTURES]
    + [("sound/credits/farewell.ogg", "runs", 0, "w> credits music missing: sound/credits/farewell.ogg: ")]
    + [("sound/velmo/velmo-onsets.txt", "runs", 0,
        "w> song onsets sound/velmo/velmo-onsets.txt: missing; the face sings at random")]
    + [("fonts/mono.ttf", "start", 25, "e> SDL TTF mono load failed: "),
       ("fonts/FreeSans.ttf", "start", 26, "e> SDL TTF sans load failed: "),
       ("models/lore.dae", "start", 21, "e> COLLADA document import failed"),
       ("sound/train/longtrain.ogg", "F1", 411, "e> scene 1 init failed (e> SDL audio music load failed: "),
       ("sound/train/train-0.ogg", "F1", 412, "e> scene 1 init failed (e> SDL audio music load failed: "),
       ("sound/train/train-57.ogg", "F1", 412, "e> scene 1 init failed (e> SDL audio music load failed: "),
       ("sound/train/train-200.ogg", "F1", 412, "e> scene 1 init failed (e> SDL audio music load failed: "),
       ("splinepoints.txt", "F1", 413, "e> scene 1 init failed (e> spline load failed: splinepoints.txt)"),
       ("sound/sinfo/symph40.ogg", "F2", 421, "e> scene 2 init failed (e> SDL audio music load failed: "),
       ("sound/velmo/velmo.ogg", "F2", 422, "e> scene 2 init failed (e> SDL audio music load failed: "),
       ("sound/sinfo/symph40.txt", "F2", 423, "e> scene 2 init failed (e> note load error (code -3))")]
)

# Damaged files that the demo can still read as something: what happens instead.
DAMAGED_RUNS_ON = {
    # A dump of garbage holds no notes: the lights just never flare.
    "sound/sinfo/symph40.txt": ("runs", 0, None),
    # Half the samples: the ride ends where the samples end.
    "splinepoints.txt": ("runs", 0, None),
    # The line of noise: the face sings at random.
    "sound/velmo/velmo-onsets.txt": ("runs", 0, "w> song onsets sound/velmo/velmo-onsets.txt: line "),
}


def damage(path):
    """Text files (shaders, dumps, samples, the model) lose their last two thirds and end in a
    line of noise; binary files (fonts, pictures, sounds) become 4 KiB of noise."""
    if path.endswith((".txt", ".vert", ".frag", ".dae")):
        with open(path, "rb") as f:
            head = f.read()
        keep = head[: len(head) // 3]
        keep = keep[: keep.rfind(b"\n") + 1] + b"@@ garbage 12 x @@\n"
    else:
        keep = bytes((i * 73 + 11) % 256 for i in range(4096))
    with open(path, "wb") as f:
        f.write(keep)


class FaultMatrix(unittest.TestCase):
    def run_case(self, rel, mode, code, expect, damaged):
        data = data_copy()
        try:
            target = os.path.join(data, rel)
            if damaged:
                damage(target)
            else:
                os.remove(target)
            name = "fault-%s-%s" % ("damaged" if damaged else "missing", rel.replace("/", "_"))
            with Demo(workdir=data, name=name) as demo:
                if mode == "start":
                    got = demo.wait_exit(120)
                else:
                    self.assertTrue(demo.wait_ready(120), demo.stderr()[-2000:])
                    if mode == "runs":
                        # The credits before F3: entered with the pond's clock past 50 s, they
                        # would end the demo at once.
                        for key in ("F1", "F2", "End", "F3", "Home"):
                            demo.key(key)
                            demo.clock(timeout=60)
                            self.assertTrue(demo.running(), demo.stderr()[-2000:])
                        demo.key("Escape")
                    else:
                        demo.key(mode)
                    got = demo.wait_exit(120)
                err = demo.stderr()
                self.assertIsNotNone(got, "hang: " + err[-2000:])
                self.assertGreaterEqual(got, 0, "killed by signal %s: %s" % (-got if got else 0, err[-2000:]))
                # The exit status keeps the low 8 bits of the code (412 arrives as 156).
                self.assertEqual(got, code & 0xFF, err[-2000:])
                if expect:
                    self.assertIn(expect, err)
                if rel in SHADERS:
                    self.assertIn("i> %s shader state 0" % rel, demo.stdout())
                if code != 0:
                    errors = [l for l in err.splitlines() if l.startswith("e> ")]
                    self.assertTrue(any(expect in l for l in errors), errors)
        finally:
            shutil.rmtree(os.path.dirname(data))

    def test_missing_files(self):
        for rel, mode, code, expect in CASES:
            with self.subTest(missing=rel):
                self.run_case(rel, mode, code, expect, damaged=False)

    def test_damaged_files(self):
        for rel, mode, code, expect in CASES:
            if rel in DAMAGED_RUNS_ON:
                mode, code, expect = DAMAGED_RUNS_ON[rel]
            with self.subTest(damaged=rel):
                self.run_case(rel, mode, code, expect, damaged=True)


if __name__ == "__main__":
    unittest.main()
