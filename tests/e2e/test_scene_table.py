"""The scene table (runtime/SceneTable.h) as the program reports it in --help, against what the
README, the manual page and the golden moments say of the scenes: their names, their times on
the timeline and their keys."""
import os
import re
import subprocess
import unittest

import golden
import harness

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def read(*parts):
    with open(os.path.join(ROOT, *parts), encoding="utf-8") as f:
        return f.read()


def program_scenes():
    """[(name, start s, end s)] from the "Demo time:" line of --help, and the --start names of
    the usage line."""
    scenes = harness.scene_times()
    usage = subprocess.run([harness.NIMBREL, "--bogus"], capture_output=True, text=True).stderr
    names = re.search(r"--start ([\w|]+)\]", usage).group(1).split("|")
    return scenes, names


def number(seconds):
    return "%g" % seconds


class SceneTable(unittest.TestCase):
    def setUp(self):
        self.scenes, self.names = program_scenes()

    def test_the_program_reports_one_timeline(self):
        self.assertEqual([s[0] for s in self.scenes], self.names)
        self.assertEqual(self.scenes[0][1], 0.0)
        for before, after in zip(self.scenes, self.scenes[1:]):
            self.assertEqual(before[2], after[1], "a gap or overlap between scenes")

    def test_readme_and_manual_page_give_the_same_times_and_names(self):
        readme, manual = read("README.md"), read("dist", "nimbrel.6")
        ranges = ", ".join("%s %s\u2013%s s" % (n, number(a), number(b)) for n, a, b in self.scenes)
        self.assertIn(ranges, " ".join(readme.split()))
        for _, a, b in self.scenes:
            self.assertIn("(%s\\(en%s\\ s)" % (number(a), number(b)), manual)
        self.assertIn("`--start %s`" % "\\|".join(self.names), readme)
        self.assertIn(".BR \\-\\-start \" \" " + " | ".join(self.names), manual)
        self.assertIn("(0 to %s)" % number(self.scenes[-1][2]), manual)

    def test_readme_and_manual_page_name_every_scene_key(self):
        keys = harness.scene_keys()
        self.assertEqual(keys[:2], ["HOME", "F1"], "the help's keys not found")
        readme, manual = read("README.md"), read("dist", "nimbrel.6")
        for key in keys:
            self.assertRegex(readme, r"\n\| %s \| \S" % key, "README's keys table")
            self.assertIn("\n.B %s\n" % key, manual)

    def test_every_golden_moment_lies_in_the_scene_it_is_named_for(self):
        spans = {n: (a, b) for n, a, b in self.scenes}
        doc = " ".join(golden.__doc__.split())
        self.assertIn(", ".join("%s %s-%s s" % (n, number(a), number(b)) for n, a, b in self.scenes),
                      doc)
        for m in golden.MOMENTS:
            scene = m.name.split("-")[0]
            self.assertIn(scene, spans, m.name)
            a, b = spans[scene]
            self.assertTrue(a <= m.seconds < b, "%s at %g s lies outside %s" % (m.name, m.seconds, scene))


if __name__ == "__main__":
    unittest.main()
