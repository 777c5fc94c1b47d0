"""End to end fault matrix: every file the demo reads, once missing and once damaged.

Each case either ends with its error line and exit code, or runs on through every scene with
a clear warning. Never a crash or a hang. Every case is also held against its row of the
README's table "When a file is missing or damaged": the lines the row quotes appear in that
order, every "w> " and "e> " line the run prints is one the row quotes, and the exit code is
the row's.
"""
import fnmatch
import os
import re
import shutil
import unittest

from harness import SHADER_SOURCES, Demo, data_copy

# Every shader source once, in the order start-up first compiles it.
SHADERS = list(dict.fromkeys(SHADER_SOURCES))
PICTURES = ["img/nimbrel.png", "img/fels.jpg", "img/metal-square.png",
            "img/pointy-metal-square.png", "img/halbmond-verschwommen.png", "img/gesicht.png",
            "img/cubemap_snow/snow_negative_x.jpg", "img/cubemap_snow/snow_positive_y.jpg"]

# (file, how it fails: "start" = at start-up, "F1"/"F2" = at that scene switch, "runs" = runs
#  on through every scene; the exit code; a piece of the expected stderr line)
CASES = (
    [(s, "runs", 0, " did not link: ") for s in SHADERS]
    + [(p, "runs", 0, "w> ") for p in PICTURES]
    + [("sound/title/nightfall.ogg", "runs", 0, "w> title music missing: sound/title/nightfall.ogg: ")]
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


README = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "README.md")


def readme_fault_rows():
    """The README's fault table: a list of (file patterns, missing cell, damaged cell)."""
    with open(README, encoding="utf-8") as f:
        text = f.read()
    section = text.split("## When a file is missing or damaged", 1)[1].split("\n## ", 1)[0]
    rows = []
    for line in section.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) != 3 or cells[0] in ("File", "---"):
            continue
        first = cells[0]
        # Rows about a file as such; rows about a file written "as" another exporter writes it
        # or "with" a particular content are the unit tests' and the fuzzers' cases.
        if re.search(r"`\s+(as|with)\s", first):
            continue
        patterns = [p.replace("-N.", "-*.") for p in re.findall(r"`([^`]+)`", first)]
        rows.append((patterns, cells[1], cells[2]))
    return rows


def row_for(rel):
    """The one row that names rel itself, else the one whose pattern (`*.vert`, `train-N.ogg`)
    takes it; None when there is no such single row."""
    rows = readme_fault_rows()
    for matches in ([r for r in rows if rel in r[0]],
                    [r for r in rows if any(fnmatch.fnmatch(rel, p) for p in r[0])]):
        if matches:
            return matches[0] if len(matches) == 1 else None
    return None


def expected_from_cell(cell, missing_cell, rel):
    """(regexes of the quoted console lines in order, exit code) that a README cell describes;
    "the same" takes the missing cell's, "the same, after X" puts X's lines before them."""
    quotes = re.findall(r"`([^`]+)`", cell)
    if cell.startswith("the same"):
        after = cell.startswith("the same, after")
        quotes = (quotes if after else []) + re.findall(r"`([^`]+)`", missing_cell) + ([] if after else quotes)
        cell = missing_cell
    lines = []
    for quoted in quotes:
        if not quoted.startswith(("e> ", "w> ", "i> ")):
            continue
        pattern = ""
        for piece in re.split(r"(…|<[^>]+>)", quoted):
            if piece == "<file>":
                pattern += re.escape(rel)
            elif piece == "…" or (piece.startswith("<") and piece.endswith(">")):
                pattern += ".*"
            else:
                pattern += re.escape(piece)
        lines.append(pattern)
    code = re.search(r"exit (\d+)", cell)
    return lines, int(code.group(1)) if code else 0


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
                    # The title plays on while the loader works or has failed.
                    self.assertTrue(demo.running(), demo.stderr()[-2000:])
                    if mode == "runs":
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
                    # A failure is said once: an error line never repeats.
                    self.assertEqual(len(errors), len(set(errors)), errors)
                self.check_readme(rel, damaged, got, demo.stdout().splitlines() + err.splitlines())
        finally:
            shutil.rmtree(os.path.dirname(data))

    def check_readme(self, rel, damaged, got, printed):
        """The README's row for rel says what this run printed and how it ended."""
        row = row_for(rel)
        self.assertIsNotNone(row, "no single README row for " + rel)
        lines, code = expected_from_cell(row[2] if damaged else row[1], row[1], rel)
        self.assertEqual(got, code & 0xFF, "README: %s" % (row[2] if damaged else row[1]))
        errors = [l for l in printed if l.startswith("e> ")]
        self.assertEqual(len(errors), len([p for p in lines if p.startswith(re.escape("e> "))]),
                         "README: %s; the run printed %s" % (row[2] if damaged else row[1], errors))
        at = 0
        for pattern in lines:  # each quoted line, in the README's order
            found = next((i for i in range(at, len(printed)) if re.fullmatch(pattern, printed[i])), None)
            self.assertIsNotNone(found, "README quotes %r; the run printed %s" % (pattern, printed))
            at = found + 1
        for line in printed:  # and nothing it leaves out
            if line.startswith(("w> ", "e> ")):
                self.assertTrue(any(re.fullmatch(p, line) for p in lines),
                                "%s: the README's row leaves out %r" % (rel, line))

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
