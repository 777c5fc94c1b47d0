#!/usr/bin/env python3
"""Anti-aliasing: how close each golden moment at 1024 x 768 comes to a supersampled picture of
itself, and what the anti-aliasing costs.

The reference of a moment is rendered by this script at 4096 x 3072 with --aa off, always the
whole picture (scale 1), and box-filtered 4 x 4 down to 1024 x 768: sixteen samples a pixel. Each
moment is then shot at 1024 x 768 (with its own --scale when it has one) with the shot defaults
(anti-aliased), with --aa off, and, for comparison, at twice the size with --aa off box-filtered
2 x 2 down. For each frame the table gives the per-pixel difference d (the largest of |frame -
reference| over R, G and B, levels 0..255): its mean and 99th percentile; and the high-frequency
energy ratio: the mean magnitude of the 3 x 3 Laplacian of the luminance (0.299 R + 0.587 G +
0.114 B) of the frame over the same of the reference (above 1: edges harder, stairs or flicker, than the
reference; below 1: blurred). Targets for the anti-aliased frame: mean <= 0.3, p99 <= 6,
HF ratio <= 1.1; the other rows are marked against them too, in brackets, for comparison.

Then the cost: the wall time of the shot runs at 1024 x 768 (all moments of a scale in one demo
run) with and without anti-aliasing (the median of --rounds alternating runs of each); the time
of a recording at 1024 x 768, 60 fps, with and without (the whole demo, 13 to 30 minutes a run
here, or --record-span FROM:TO), against the target of at most 1.5 x the time without; and the
live frame time at the settled render scale, from frametime.py --scale auto run once with
--aa auto and once with --aa off.

A build whose demo does not know --aa yet is measured with the shot defaults everywhere (the
"off" runs are then the same picture as the default ones), under a loud note.

    /usr/bin/python3 tests/bench/aa.py [--build build] [--data data] [--keep DIR]
                                       [--rounds 3] [--record-span FROM:TO] [--skip-record]
                                       [--skip-live]
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

SIZE = (1024, 768)
REFERENCE_FACTOR = 4  # the reference is drawn at 4096 x 3072
TWICE_FACTOR = 2      # the comparison at 2048 x 1536


def demo_seconds(program):
    """The demo's length (s), the end of the last range its --help gives for demo time."""
    text = subprocess.run([program, "--help"], capture_output=True, text=True).stdout
    line = [l for l in text.splitlines() if l.startswith("Demo time:")][0]
    return float(re.findall(r"-([\d.]+) s", line)[-1])

# For the anti-aliased frame of every moment.
TARGET_MEAN, TARGET_P99, TARGET_HF = 0.3, 6.0, 1.1
# A recording with anti-aliasing within this many times the one without.
TARGET_RECORD = 1.5

LUMA = np.array([0.299, 0.587, 0.114])


# -- measures (arrays of H x W x 3, any numeric type) ------------------------------------------
def box_down(picture, factor):
    """The picture box-filtered factor x factor down: each output pixel is the mean of its block,
    as floats."""
    h, w = picture.shape[0] // factor, picture.shape[1] // factor
    blocks = picture[:h * factor, :w * factor].astype(np.float64)
    return blocks.reshape(h, factor, w, factor, -1).mean(axis=(1, 3))


def difference(frame, reference):
    """Per-pixel difference: the largest of |frame - reference| over the three channels."""
    return np.abs(frame.astype(np.float64) - reference.astype(np.float64)).max(axis=2)


def luminance(picture):
    return picture.astype(np.float64) @ LUMA


def laplacian_energy(picture):
    """Mean magnitude of the 3 x 3 Laplacian [0,1,0; 1,-4,1; 0,1,0] of the luminance, over the
    pixels whose neighbours all lie inside the picture."""
    y = luminance(picture)
    lap = (y[:-2, 1:-1] + y[2:, 1:-1] + y[1:-1, :-2] + y[1:-1, 2:] - 4.0 * y[1:-1, 1:-1])
    return float(np.mean(np.abs(lap)))


def measure(frame, reference, reference_energy=None):
    """(mean d, 99th percentile of d, high-frequency energy ratio) of a frame against its
    reference."""
    d = difference(frame, reference)
    if reference_energy is None:
        reference_energy = laplacian_energy(reference)
    ratio = laplacian_energy(frame) / reference_energy if reference_energy > 0 else float("inf")
    return float(d.mean()), float(np.percentile(d, 99)), ratio


def meets(numbers):
    mean, p99, hf = numbers
    return mean <= TARGET_MEAN and p99 <= TARGET_P99 and hf <= TARGET_HF


def load(path):
    return np.asarray(Image.open(path).convert("RGB"))


def save(picture, path):
    Image.fromarray(np.clip(np.rint(picture), 0, 255).astype(np.uint8), "RGB").save(path)


def save_difference(frame, reference, path):
    """A picture of d, amplified eight times: where a frame parts from its reference."""
    d = np.clip(difference(frame, reference) * 8.0, 0, 255).astype(np.uint8)
    Image.fromarray(d, "L").save(path)


# -- running the demo --------------------------------------------------------------------------
class Runner:
    """Runs the demo of a build; waits for the program while a rebuild has it missing, and notes
    when it changed between runs (numbers of two builds are then mixed)."""

    def __init__(self, harness, program):
        self.harness, self.program = harness, program
        self.builds = set()
        self.warnings = []

    def wait_for_program(self, timeout=900):
        """Until the program is there, executable and untouched for 5 s (not half linked)."""
        deadline = time.time() + timeout
        while not (os.access(self.program, os.X_OK) and time.time() - (self.stamp() or 0) > 5):
            if time.time() > deadline:
                sys.exit("no program at %s" % self.program)
            time.sleep(2)

    def stamp(self):
        try:
            return os.stat(self.program).st_mtime
        except OSError:
            return None

    def knows(self, option, value):
        """Whether the program accepts an option (the usage error, exit 2, says it does not)."""
        self.wait_for_program()
        done = subprocess.run([self.program, option, value, "--help"], capture_output=True)
        return done.returncode == 0

    def run(self, tag, args, timeout):
        """Runs the demo with args to its end: (exit status, wall seconds, stderr). A run that
        failed while the program was being replaced is run again."""
        for attempt in range(3):
            self.wait_for_program()
            before = self.stamp()
            demo = self.harness.Demo(name=tag, args=args)
            began = time.time()
            try:
                demo.start()
            except OSError as e:  # replaced between the wait and the start
                demo.close()
                if attempt == 2:
                    raise
                print("  (%s: %s; trying again)" % (tag, e), flush=True)
                time.sleep(10)
                continue
            try:
                code = demo.wait_exit(timeout)
                seconds = time.time() - began
                err = demo.stderr()
                said = demo.stdout() + err
            finally:
                demo.close()
            after = self.stamp()
            if code != 0 and (after is None or after != before) and attempt < 2:
                print("  (the program changed during run %s: running it again)" % tag, flush=True)
                time.sleep(10)
                continue
            self.builds.add(after)
            warned = [l for l in said.splitlines() if l.startswith("w> ")
                      or (" shader state " in l and not l.endswith(" shader state 1"))]
            if warned:
                self.warnings.append("%s: %s" % (tag, "; ".join(warned[:3])))
            if code is None:
                code = "timeout"
            return code, seconds, err
        raise AssertionError("unreachable")


def aa_args(mode, supported):
    """The demo's arguments for an --aa mode (None: the defaults)."""
    if mode is None or not supported:
        return []
    return ["--aa", mode]


def shoot(runner, moments, folder, size, scale, mode, supported, label):
    """One demo run shooting every moment into folder/<name>.png (scale None: no --scale, the
    shot default): wall seconds."""
    os.makedirs(folder, exist_ok=True)
    args = ["--size", "%dx%d" % size] + aa_args(mode, supported)
    if scale is not None:
        args += ["--scale", "%g" % scale]
    for m in moments:
        args += ["--shot", "%g=%s" % (m.seconds, os.path.join(folder, m.name + ".png"))]
    tag = "aa-%s-%dx%d-%s" % (label, size[0], size[1], "1" if scale is None else "%g" % scale)
    print("  %s: %d shots at %dx%d, scale %s, %s ..." % (
        label, len(moments), size[0], size[1], "1" if scale is None else "%g" % scale,
        "--aa " + mode if mode and supported else "shot defaults"), end="", flush=True)
    code, seconds, err = runner.run(tag, args, timeout=1800)
    print(" %.1f s" % seconds, flush=True)
    if code != 0:
        sys.exit("the demo failed (%s) in run %s:\n%s" % (code, tag, err[-3000:]))
    return seconds


def shot_part(runner, moments, folder, scratch, supported, rounds):
    """Renders and measures every moment: ({moment name: {kind: (mean, p99, hf)}},
    {scale: {"aa": [seconds of each round], "off": [...]}}). The shot runs at 1024 x 768 are
    timed in rounds, the two kinds alternating; rounds after the first shoot into scratch."""
    scales = sorted({m.scale for m in moments}, key=lambda s: (s is not None, s))
    # The reference: every distinct time once, the whole picture whatever the shot defaults.
    firsts = {}
    for m in moments:
        firsts.setdefault(m.seconds, m)
    refs = list(firsts.values())
    shoot(runner, refs, os.path.join(folder, "reference-4096x3072"),
          (SIZE[0] * REFERENCE_FACTOR, SIZE[1] * REFERENCE_FACTOR), 1.0, "off", supported,
          "reference")
    times = {}
    for scale in scales:
        group = [m for m in moments if m.scale == scale]
        times[scale] = {"aa": [], "off": []}
        for n in range(rounds):
            for kind, mode in (("aa", None), ("off", "off")):
                into = os.path.join(folder if n == 0 else scratch, kind)
                times[scale][kind].append(shoot(runner, group, into, SIZE, scale, mode, supported,
                                                kind))
        shoot(runner, group, os.path.join(folder, "twice-2048x1536"),
              (SIZE[0] * TWICE_FACTOR, SIZE[1] * TWICE_FACTOR), scale, "off", supported, "twice")

    results = {}
    os.makedirs(os.path.join(folder, "reference"), exist_ok=True)
    os.makedirs(os.path.join(folder, "twice"), exist_ok=True)
    for kind in ("aa", "off"):
        os.makedirs(os.path.join(folder, "diff-" + kind), exist_ok=True)
    for m in refs:
        big = load(os.path.join(folder, "reference-4096x3072", m.name + ".png"))
        np.save(os.path.join(folder, "reference", m.name + ".npy"), box_down(big, REFERENCE_FACTOR))
    for m in moments:
        reference = np.load(os.path.join(folder, "reference", firsts[m.seconds].name + ".npy"))
        if m is firsts[m.seconds]:
            save(reference, os.path.join(folder, "reference", m.name + ".png"))
        energy = laplacian_energy(reference)
        twice = box_down(load(os.path.join(folder, "twice-2048x1536", m.name + ".png")),
                         TWICE_FACTOR)
        save(twice, os.path.join(folder, "twice", m.name + ".png"))
        results[m.name] = {"twice": measure(twice, reference, energy)}
        for kind in ("aa", "off"):
            frame = load(os.path.join(folder, kind, m.name + ".png"))
            results[m.name][kind] = measure(frame, reference, energy)
            save_difference(frame, reference, os.path.join(folder, "diff-" + kind, m.name + ".png"))
    for m in refs:
        os.remove(os.path.join(folder, "reference", m.name + ".npy"))
    return results, times


def record_part(runner, folder, span, supported):
    """Wall seconds of a recording at 1024 x 768, 60 fps, over span (from, to) with the
    defaults and with --aa off."""
    seconds = {}
    for kind, mode in (("aa", None), ("off", "off")):
        out = os.path.join(folder, "record-%s.mp4" % kind)
        args = ["--size", "%dx%d" % SIZE, "--fps", "60", "--record", out] + aa_args(mode, supported)
        args += ["--from", "%g" % span[0], "--to", "%g" % span[1]]
        print("  recording %g-%g s, %s ..." % (
            span[0], span[1], "--aa " + mode if mode and supported else "defaults"),
            end="", flush=True)
        code, took, err = runner.run("aa-record-" + kind, args, timeout=7200)
        print(" %.0f s" % took, flush=True)
        if code != 0:
            sys.exit("the recording failed (%s):\n%s" % (code, err[-3000:]))
        seconds[kind] = took
        os.remove(out)
    return seconds


def live_part(args, supported):
    """frametime.py --scale auto with --aa auto and with --aa off: ({mode: output}, {mode: {scene:
    (median ms, x empty, settled scale)}})."""
    outputs, tables = {}, {}
    for mode in ("auto", "off"):
        command = [sys.executable, os.path.join(HERE, "frametime.py"), "--build", args.build,
                   "--data", args.data, "--scale", "auto"]
        if supported:
            command += ["--demo-arg", "--aa %s" % mode]
        print("  frametime.py %s ..." % " ".join(command[2:]), end="", flush=True)
        done = subprocess.run(command, capture_output=True, text=True)
        print(" done", flush=True)
        outputs[mode] = done.stdout + (done.stderr if done.returncode else "")
        if done.returncode:
            outputs[mode] += "\n(frametime.py failed, exit %d)" % done.returncode
        table = {}
        for line in done.stdout.splitlines():
            fields = line.split()
            if len(fields) >= 7 and fields[0] not in ("scene", "empty"):
                try:
                    table[fields[0]] = (float(fields[2]), float(fields[4]), float(fields[6]))
                except ValueError:
                    pass
        tables[mode] = table
    return outputs, tables


# -- the report --------------------------------------------------------------------------------
KINDS = [("aa", "anti-aliased"), ("off", "--aa off"), ("twice", "2x, box 2x2")]


def print_shots(moments, results):
    print()
    print("Golden moments at %dx%d against %dx%d --aa off box-filtered %dx%d (d: max |RGB|, 0..255)"
          % (SIZE[0], SIZE[1], SIZE[0] * REFERENCE_FACTOR, SIZE[1] * REFERENCE_FACTOR,
             REFERENCE_FACTOR, REFERENCE_FACTOR))
    print("%-24s %5s %-13s %7s %6s %7s  %-24s %s" % (
        "moment", "scale", "frame", "mean d", "p99 d", "HF", "target (anti-aliased)", "ok"))
    target = "mean<=%.1f p99<=%g HF<=%.1f" % (TARGET_MEAN, TARGET_P99, TARGET_HF)
    passed = held = 0
    for m in moments:
        for i, (kind, label) in enumerate(KINDS):
            numbers = results[m.name][kind]
            ok = meets(numbers)
            if kind == "aa" and m.scale is None:
                held += 1
                passed += ok
                mark = "pass" if ok else "FAIL"
            else:
                # A scaled moment is drawn at a share of the size on purpose: shown, not held.
                mark = "(pass)" if ok else "(fail)"
            print("%-24s %5s %-13s %7.3f %6.1f %7.3f  %-24s %s" % (
                m.name if i == 0 else "", ("1" if m.scale is None else "%g" % m.scale) if i == 0
                else "", label, numbers[0], numbers[1], numbers[2], target if kind == "aa" else "",
                mark))
    print("anti-aliased frames within the targets: %d of %d (the scaled moments are not held to "
          "them)" % (passed, held))


def print_costs(shot_times, record_seconds, span, live):
    print()
    print("Cost")
    print("%-40s %9s %9s %7s %7s" % ("", "AA", "no AA", "AA/off", "target"))
    for scale, t in shot_times.items():
        aa, off = statistics.median(t["aa"]), statistics.median(t["off"])
        print("%-40s %8.1fs %8.1fs %7.2f %7s %s" % (
            "shot run %dx%d, scale %s" % (SIZE[0], SIZE[1], "1" if scale is None else "%g" % scale),
            aa, off, aa / off, "", "median of %d (%s / %s)" % (
                len(t["aa"]), " ".join("%.1f" % v for v in t["aa"]),
                " ".join("%.1f" % v for v in t["off"]))))
    if record_seconds:
        length = span[1] - span[0]
        ratio = record_seconds["aa"] / record_seconds["off"]
        print("%-40s %8.0fs %8.0fs %7.2f %7s %s" % (
            "recording %g-%g s, 60 fps" % span, record_seconds["aa"], record_seconds["off"], ratio,
            "<=%.1f" % TARGET_RECORD, "pass" if ratio <= TARGET_RECORD else "FAIL"))
        print("%-40s %9.2f %9.2f" % ("  wall s per demo s", record_seconds["aa"] / length,
                                     record_seconds["off"] / length))
    if live:
        outputs, tables = live
        for scene in tables["auto"]:
            if scene in tables["off"]:
                a, o = tables["auto"][scene], tables["off"][scene]
                print("%-40s %7.2fms %7.2fms %7.2f   scale %.3f / %.3f, x empty %.2f / %.2f" % (
                    "live %s, median at settled scale" % scene, a[0], o[0], a[0] / o[0], a[2], o[2],
                    a[1], o[1]))
        for mode in ("auto", "off"):
            print()
            print("frametime.py --scale auto, --aa %s:" % mode)
            print("\n".join("  " + l for l in outputs[mode].rstrip().splitlines()))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--data", default=os.path.join(ROOT, "data"), help="the data folder to run in")
    ap.add_argument("--keep", metavar="DIR",
                    help="keep every shot, the filtered references and the differences here")
    ap.add_argument("--record-span", metavar="FROM:TO", default=None,
                    help="demo seconds to record (default the whole demo, 13 to 30 minutes a run)")
    ap.add_argument("--rounds", type=int, default=3,
                    help="timed shot runs at 1024x768 of each kind, alternating (default 3)")
    ap.add_argument("--skip-record", action="store_true", help="leave the recordings out")
    ap.add_argument("--skip-live", action="store_true", help="leave the live frame times out")
    args = ap.parse_args()
    length = demo_seconds(os.path.join(os.path.abspath(args.build), "runtime", "nimbrel"))
    try:
        span = tuple(float(v) for v in (args.record_span or "0:%g" % length).split(":"))
        if len(span) != 2 or not 0.0 <= span[0] < span[1] <= length:
            raise ValueError
    except ValueError:
        sys.exit("--record-span takes FROM:TO, demo seconds within 0:%g" % length)
    args.build, args.data = os.path.abspath(args.build), os.path.abspath(args.data)

    import harness
    from golden import MOMENTS
    harness.NIMBREL = os.path.join(args.build, "runtime", "nimbrel")
    harness.DATA = args.data
    work = tempfile.mkdtemp(prefix="nimbrel-aa-")
    harness.OUT = os.path.join(work, "logs")
    folder = os.path.abspath(args.keep) if args.keep else os.path.join(work, "shots")
    runner = Runner(harness, harness.NIMBREL)

    supported = runner.knows("--aa", "off")
    if not supported:
        print("NOTE: this build's demo does not know --aa: every run uses the shot defaults, so "
              "the '--aa off' rows and the costs compare the same picture (a trial of the script "
              "only)")
    try:
        print("Shots (%s):" % folder)
        results, shot_times = shot_part(runner, MOMENTS, folder, os.path.join(work, "again"),
                                        supported, max(1, args.rounds))
        record_seconds = None
        if not args.skip_record:
            print("Recordings:")
            record_seconds = record_part(runner, work, span, supported)
        live = None
        if not args.skip_live:
            print("Live frame times:")
            live = live_part(args, supported)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    if not supported:
        print()
        print("NOTE: --aa unknown to this build: 'anti-aliased' and '--aa off' are the same runs")
    print_shots(MOMENTS, results)
    print_costs(shot_times, record_seconds, span, live)
    if len(runner.builds) > 1:
        print("\nNOTE: the program was rebuilt during the benchmark: the numbers mix builds")
    if runner.warnings:
        print("\nThe demo warned:\n" + "\n".join(runner.warnings))
    if args.keep:
        print("\nshots kept in %s: aa/, off/, twice/ and reference/ at %dx%d (the raw renders "
              "beside them), diff-aa/ and diff-off/ (d x 8)" % (folder, SIZE[0], SIZE[1]))


if __name__ == "__main__":
    main()
