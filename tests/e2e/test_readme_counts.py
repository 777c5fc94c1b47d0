"""What the README counts of the start-up, against the demo: the shader programs it builds (the
recipe table, render/ShaderRecipes.h), the "i> <file> shader state 1" lines a run prints and
their order, and the shader sources the fault matrix speaks of. The README may write a number
in words ("thirteen") or in digits."""
import glob
import os
import re
import unittest

import harness

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

UNITS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
         "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen",
         "nineteen"]


def number(text):
    """The value of "39", "thirteen", "Twenty-one" or "twenty one" (up to thirty); None for
    anything else."""
    word = text.lower().replace("-", " ").split()
    if len(word) == 1 and word[0].isdigit():
        return int(word[0])
    if len(word) == 1 and word[0] in UNITS:
        return UNITS.index(word[0])
    tens = {"twenty": 20, "thirty": 30}
    if len(word) == 1 and word[0] in tens:
        return tens[word[0]]
    if len(word) == 2 and word[0] == "twenty" and word[1] in UNITS[1:10]:
        return 20 + UNITS.index(word[1])
    return None


def readme():
    """The README with its line breaks and runs of spaces made single spaces."""
    with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
        return " ".join(f.read().split())


# A number as the README may write it, for the patterns below.
NUMBER = r"\b(\d+|(?i:twenty[- ](?:%s)|%s))\b" % (
    "|".join(UNITS[1:10]), "|".join(sorted(UNITS + ["twenty", "thirty"], key=len, reverse=True)))


def stated(test, pattern, text):
    """The number the README states where pattern (with one NUMBER group) matches, once."""
    found = re.findall(pattern, text)
    test.assertEqual(len(found), 1, "the README no longer says once: %s" % pattern)
    value = number(found[0])
    test.assertIsNotNone(value, "not a number: %r" % found[0])
    return value


def start_up_lines():
    """The files of the "i> <file> shader state 1" lines of one short run of the demo."""
    shot = os.path.join(harness.OUT, "readme-counts.png")
    with harness.Demo(name="readme-counts", args=["--size", "320x240", "--shot", "1=" + shot]) as demo:
        code = demo.wait_exit(120)
        out, err = demo.stdout(), demo.stderr()
    assert code == 0, err
    return re.findall(r"^i> (\S+) shader state 1$", out, re.M)


class ReadmeCounts(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.text = readme()
        cls.lines = start_up_lines()

    def test_the_readme_counts_the_programs_of_the_table(self):
        programs = harness.program_names()
        self.assertGreater(len(programs), 1, "no rows found in render/ShaderRecipes.h")
        self.assertEqual(len(set(programs)), len(programs), programs)
        self.assertEqual(stated(self, r"builds " + NUMBER + r" shader programs", self.text),
                         len(programs))

    def test_the_readme_counts_and_lists_the_start_up_lines(self):
        self.assertEqual(self.lines, harness.SHADER_SOURCES, "the run did not build the table")
        self.assertEqual(stated(self, NUMBER + r" lines in this order:", self.text),
                         len(self.lines))
        listing = re.search(r" lines in this order: (.*?)\. Then it names", self.text)
        self.assertIsNotNone(listing, "the README's listing of the lines")
        self.assertEqual(re.findall(r"`([\w.-]+\.(?:vert|frag))`", listing.group(1)), self.lines)

    def test_the_fault_matrix_counts_the_shader_sources(self):
        count = stated(self, r"a shader source \(`\*\.vert`, `\*\.frag`, " + NUMBER + r" files\)",
                       self.text)
        self.assertEqual(count, len(set(self.lines)))
        sources = glob.glob(os.path.join(harness.DATA, "*.vert")) + \
            glob.glob(os.path.join(harness.DATA, "*.frag"))
        self.assertEqual(count, len(sources))


class NumberWords(unittest.TestCase):
    def test_numbers_in_words_and_digits(self):
        for text, value in [("39", 39), ("thirteen", 13), ("Thirteen", 13), ("nine", 9),
                            ("twenty", 20), ("twenty-one", 21), ("twenty seven", 27),
                            ("thirty", 30), ("shader", None), ("twenty-ten", None)]:
            self.assertEqual(number(text), value, text)

    def test_the_pattern_takes_the_whole_number(self):
        for text, value in [("builds 39 shader", 39), ("builds Thirteen shader", 13),
                            ("builds twenty-one shader", 21), ("builds twenty one shader", 21),
                            ("builds seventeen shader", 17)]:
            found = re.findall(r"builds " + NUMBER + " shader", text)
            self.assertEqual([number(f) for f in found], [value], text)


if __name__ == "__main__":
    unittest.main()
