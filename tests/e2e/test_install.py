"""End to end: the Debian package `cpack -G DEB` makes of the build, unpacked into a temporary
root with dpkg -x and run from another working directory; the package's fields, files, manual
page and desktop entry, and what lintian says of it."""
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from PIL import Image

from harness import DATA, SHADER_SOURCES, Demo

BUILD = os.environ.get("NIMBREL_BUILD", "")
REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ICON_SIZES = (16, 32, 48, 64, 128, 256)


def run(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, **kw)


def files_under(top):
    """Relative paths of the files below top."""
    return {os.path.relpath(os.path.join(d, f), top) for d, _, fs in os.walk(top) for f in fs}


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="nimbrel-package-")
        made = run(["cpack", "-G", "DEB", "--config", os.path.join(BUILD, "CPackConfig.cmake"),
                    "-B", os.path.join(cls.tmp, "out")])
        if made.returncode != 0:
            raise RuntimeError("cpack failed:\n" + made.stdout + made.stderr)
        debs = [f for f in os.listdir(os.path.join(cls.tmp, "out")) if f.endswith(".deb")]
        if len(debs) != 1:
            raise RuntimeError("cpack made %r" % debs)
        cls.deb = os.path.join(cls.tmp, "out", debs[0])
        cls.root = os.path.join(cls.tmp, "root")
        subprocess.run(["dpkg-deb", "-x", cls.deb, cls.root], check=True)
        cls.program = os.path.join(cls.root, "usr", "bin", "nimbrel")
        cls.share = os.path.join(cls.root, "usr", "share", "nimbrel")
        # An empty folder that is neither the data nor beside the program.
        cls.elsewhere = os.path.join(cls.tmp, "elsewhere")
        os.mkdir(cls.elsewhere)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def field(self, name):
        return run(["dpkg-deb", "-f", self.deb, name]).stdout.strip()

    def start(self, *args):
        """The installed program run in the empty folder without a display; (status, out, err)."""
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        r = run([self.program] + list(args), cwd=self.elsewhere, env=env, timeout=60)
        return r.returncode, r.stdout, r.stderr

    def test_fields_name_the_libraries_the_program_links(self):
        self.assertEqual(self.field("Package"), "nimbrel")
        self.assertEqual(self.field("Section"), "graphics")
        self.assertEqual(self.field("Recommends"), "ffmpeg")
        depends = {re.sub(r"\s*\(.*\)", "", alt).strip()
                   for dep in self.field("Depends").split(",") for alt in dep.split("|")}
        # Every library the installed program links directly comes from a package it depends on.
        needed = re.findall(r"^\s*NEEDED\s+(\S+)$", run(["objdump", "-p", self.program]).stdout, re.M)
        self.assertIn("libSDL-1.2.so.0", needed)
        resolved = dict(re.findall(r"^\s*(\S+) => (/\S+)", run(["ldd", self.program]).stdout, re.M))
        for name in needed:
            path = resolved[name]
            real = os.path.realpath(path)
            candidates = {path, real}
            for p in list(candidates):
                candidates.add(p[4:] if p.startswith("/usr/") else "/usr" + p)
            owners = set()
            for p in candidates:
                search = run(["dpkg", "-S", p])
                if search.returncode == 0:
                    owners |= {o.split(":")[0].strip() for o in
                               search.stdout.split(": ")[0].split(",")}
            self.assertTrue(owners, "no package owns " + path)
            # and the virtual packages those provide (libsdl1.2-compat provides libsdl1.2debian)
            for owner in list(owners):
                provides = run(["dpkg-query", "-W", "-f", "${Provides}", owner]).stdout
                owners |= {re.sub(r"\s*\(.*\)", "", p).strip() for p in provides.split(",") if p.strip()}
            self.assertTrue(owners & depends, "%s (%s) is missing from Depends: %s" %
                            (name, ", ".join(sorted(owners)), self.field("Depends")))

    def test_version_of_program_package_and_changelog_agree(self):
        version = self.field("Version")
        self.assertRegex(version, r"^\d+\.\d+\.\d+$")
        status, out, _ = self.start("--version")
        self.assertEqual(status, 0)
        self.assertRegex(out, r"^nimbrel %s( \(git [0-9a-z.+-]+\))?\n$" % re.escape(version))
        with gzip.open(os.path.join(self.root, "usr/share/doc/nimbrel/changelog.gz"), "rt") as f:
            self.assertTrue(f.readline().startswith("nimbrel (%s) " % version))

    def test_installed_tree(self):
        # Everything in data/, byte for byte, under share/nimbrel.
        data = files_under(DATA)
        self.assertEqual(files_under(self.share), data)
        for rel in ("fonts/mono.ttf", "models/lore.dae", "water.frag"):
            with open(os.path.join(DATA, rel), "rb") as a, open(os.path.join(self.share, rel), "rb") as b:
                self.assertEqual(a.read(), b.read(), rel)
        usr = os.path.join(self.root, "usr")
        doc = os.path.join(usr, "share/doc/nimbrel")
        self.assertEqual(files_under(doc), {"copyright", "changelog.gz", "LICENSE-FreeSans.txt",
                                            "LICENSE-mono-DejaVuSansMono.txt",
                                            "LICENSE-FluidR3_GM.txt"})
        for n in ICON_SIZES:
            with Image.open(os.path.join(usr, "share/icons/hicolor/%dx%d/apps/nimbrel.png" % (n, n))) as icon:
                self.assertEqual((icon.size, icon.mode), ((n, n), "RGBA"))
        desktop = os.path.join(usr, "share/applications/nimbrel.desktop")
        checked = run(["desktop-file-validate", desktop])
        self.assertEqual((checked.returncode, checked.stdout), (0, ""), checked.stdout)
        with open(desktop) as f:
            entry = f.read()
        self.assertIn("\nExec=nimbrel\n", entry)
        self.assertIn("\nIcon=nimbrel\n", entry)

    def test_manual_page_covers_every_option_and_exit_code(self):
        page = os.path.join(self.root, "usr/share/man/man6/nimbrel.6.gz")
        shown = run(["man", "--warnings", "-l", page], env=dict(os.environ, MANWIDTH="100", LC_ALL="C.UTF-8"))
        self.assertEqual(shown.returncode, 0, shown.stderr)
        self.assertEqual(shown.stderr, "")
        text = shown.stdout
        sections = {m.group(1): m.start() for m in re.finditer(r"^([A-Z][A-Z ]+)$", text, re.M)}
        for name in ("SYNOPSIS", "OPTIONS", "KEYS", "EXIT STATUS", "FILES", "EXAMPLES"):
            self.assertIn(name, sections)

        def section(name):
            after = sorted(v for v in sections.values() if v > sections[name])
            return text[sections[name]:after[0] if after else len(text)]

        _, usage, _ = self.start("--help")
        options = set(re.findall(r"--[a-z]+", usage))
        self.assertGreaterEqual(len(options), 11)
        for option in options:
            self.assertIn(option, section("OPTIONS"))
        with open(os.path.join(REPO, "core/ExitCodes.h")) as f:
            codes = {int(c) for c in re.findall(r"^\s+k\w+ = (\d+),", f.read(), re.M)}
        self.assertIn(20, codes)
        for code in codes:
            self.assertRegex(section("EXIT STATUS"), r"(?m)^\s+%d\b" % code)
        self.assertIn("--record", section("EXAMPLES"))

    def test_lintian_reports_no_error(self):
        checked = run(["lintian", "--no-cfg", self.deb])
        tags = [l for l in checked.stdout.splitlines() if re.match(r"^[EWIP]: ", l)]
        sys.stderr.write("lintian:\n%s\n" % "\n".join(tags))
        self.assertEqual([l for l in tags if l.startswith("E: ")], [], checked.stdout + checked.stderr)
        self.assertNotIn("E: ", checked.stderr)

    def test_installed_program_runs_from_another_folder(self):
        status, out, _ = self.start("--help")
        self.assertEqual(status, 0)
        self.assertTrue(out.startswith("usage: nimbrel"), out)
        # A shot with a relative file: the data from share/nimbrel, the picture in the folder the
        # demo was started in.
        shot = os.path.join(self.elsewhere, "shot.png")
        with Demo(workdir=self.elsewhere, name="installed-shot", program=self.program,
                  args=["--size", "320x240", "--shot", "40=shot.png"]) as demo:
            status = demo.wait_exit(300)
            out, err = demo.stdout(), demo.stderr()
        self.assertEqual(status, 0, err[-2000:])
        states = re.findall(r"^i> \S+ shader state 1$", out, re.M)
        self.assertEqual(len(states), len(SHADER_SOURCES), out)
        self.assertNotIn("w> ", err)
        with Image.open(shot) as picture:
            self.assertEqual(picture.size, (320, 240))
            # the tunnel at 40 s: rock and torches, not a black frame
            self.assertGreater(max(picture.convert("L").getextrema()), 40)

    def test_wrong_or_incomplete_data_gives_one_line_naming_folder_and_file(self):
        status, out, err = self.start("--data", self.elsewhere)
        self.assertEqual(status, 20)
        self.assertEqual(err, "e> data folder %s: missing fonts/mono.ttf, fonts/FreeSans.ttf, "
                              "models/lore.dae and 206 more of the demo's 209 files\n" % self.elsewhere)
        self.assertEqual(out, "")
        # The installed folder without one of its files, started from a folder without data.
        song = os.path.join(self.share, "sound/velmo/velmo.ogg")
        os.rename(song, song + ".away")
        try:
            status, out, err = self.start()
        finally:
            os.rename(song + ".away", song)
        self.assertEqual(status, 20)
        self.assertEqual(err.splitlines(), [
            "e> data folder %s: missing sound/velmo/velmo.ogg (and the working directory %s holds "
            "none of the demo's files; give --data DIR)" % (self.share, self.elsewhere)])


if __name__ == "__main__":
    unittest.main()
