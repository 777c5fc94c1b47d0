#!/usr/bin/env python3
"""Frame-time benchmark: the real nimbrel under Xvfb with llvmpipe at 1024 x 768.

Every buffer swap is timed by the LD_PRELOAD library swaptimer (the program is unchanged);
the same library draws a run of empty frames (clear and swap) in the same window as the
baseline. The script jumps to each scene with the keys and prints, per scene, the median and
95th-percentile frame time and their ratio to the empty frame's median; then the median CPU
time of a frame (all the program's threads: the renderer's included, the X server's not) and
its ratio to the empty frame's: how much of the two cores a frame takes, whatever the
threads' overlap.

With --scale auto (the demo's default) each scene is measured from its fifth second on, and the
table adds the render scale the scene settled at and the scale's changes per minute in the
window (from the demo's NIMBREL_SCALE_LOG lines); --scale 1 measures the full-size picture.
--noop runs the demo a second time under GALLIUM_NOOP=1, where Mesa discards all drawing, and
adds each scene's median ratio to that run's empty frame: the CPU's own share of a frame, what
a viewer with a real GPU pays. --demo-arg "ARGS" passes more options to the demo (split like a
shell's words; repeatable), e.g. --demo-arg "--aa off".

    /usr/bin/python3 tests/bench/frametime.py [--build build] [--seconds 8] [--scale auto|S] [--noop]
                                              [--demo-arg "ARGS"]
"""
import argparse
import os
import re
import shlex
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

# Ratio of the median to the empty frame a scene should stay within on llvmpipe at 1024 x 768,
# drawn at full size.
TARGETS = {"title": 2.0, "tunnel": 4.0, "pond": 5.0, "pond-face": 5.0, "credits": 2.0}
# With the automatic render scale: every scene within this ratio at a scale of at least 0.5, the
# 95th percentile within 1.3 x the median, at most 6 scale changes a minute after the first 5 s.
AUTO_TARGET, AUTO_P95, AUTO_CHANGES, AUTO_LOWEST = 2.5, 1.3, 6.0, 0.5
# Ratio of the median to the empty frame under GALLIUM_NOOP=1 a scene should stay within.
NOOP_TARGET = 1.5


def percentile(values, p):
    s = sorted(values)
    return s[min(len(s) - 1, int(round(p / 100.0 * (len(s) - 1))))]


def run(args, chosen, extra_env):
    """One run of the demo: (empty frame ms list, empty CPU ms list, {scene: (frame ms, CPU ms,
    scale at the window's end, scale changes in the window, window seconds)})."""
    import harness
    harness.NIMBREL = os.path.join(args.build, "runtime", "nimbrel")
    harness.DATA = os.path.abspath(args.data)
    harness.OUT = tempfile.mkdtemp(prefix="nimbrel-bench-")
    log = os.path.join(harness.OUT, "swaps.log")
    env = {"LD_PRELOAD": os.path.join(args.build, "tests", "bench", "libnimbrel_swaptimer.so"),
           "NIMBREL_SWAP_LOG": log, "NIMBREL_EMPTY_FRAMES": "300", "NIMBREL_SCALE_LOG": "1"}
    env.update(extra_env)
    auto = args.scale == "auto"
    # Automatic: from each scene's fifth second, when the scale has settled.
    settle = 5.0 if auto else 1.5

    windows = []  # (scene, start, end) in CLOCK_MONOTONIC seconds

    def measure(scene, settle=settle):
        if scene not in chosen:
            return
        time.sleep(settle)
        start = time.monotonic()
        time.sleep(args.seconds)
        windows.append((scene, start, time.monotonic()))

    demo_args = ["--scale", args.scale] + [a for text in args.demo_arg for a in shlex.split(text)]
    with harness.Demo(env=env, name="bench", args=demo_args) as demo:
        if not demo.wait_ready():
            sys.exit("demo did not start: " + demo.stderr())
        demo.wait_clock(12500)
        measure("title", settle=0)
        demo.key("F1")
        demo.key(*["plus"] * 5)
        measure("tunnel")
        demo.key("F2")
        demo.key(*["plus"] * 20)
        measure("pond")
        demo.key("F3")
        demo.key(*["plus"] * 6)
        measure("pond-face")
        demo.key("F2")  # END past 50000 ms would end the demo at once
        demo.clock()    # a frame has passed: F2 and END do not share a batch
        demo.key("End")
        demo.key(*["plus"] * 10)
        measure("credits")
        demo.key("Escape")
        demo.wait_exit(30)
        said = demo.stdout() + demo.stderr()
    if "w> " in said:
        print("warning: the demo warned:\n" + "\n".join(l for l in said.splitlines() if "w> " in l))

    # (monotonic seconds, scale) of each change of the automatic scale.
    changes = [(float(m.group(2)) / 1000.0, float(m.group(1)))
               for m in re.finditer(r"^i> render scale ([0-9.]+) wall ([0-9.]+)$", said, re.M)]
    fixed = 1.0 if auto else float(args.scale)

    swaps = []  # (wall seconds, tag, CPU seconds of all the program's threads)
    with open(log) as f:
        for line in f:
            t, tag, cpu = line.split()
            swaps.append((float(t), tag, float(cpu)))

    def frames(pairs):
        """Wall and CPU milliseconds of each frame between consecutive swaps."""
        return ([(b[0] - a[0]) * 1000.0 for a, b in pairs],
                [(b[2] - a[2]) * 1000.0 for a, b in pairs])

    empty, empty_cpu = frames([(a, b) for a, b in zip(swaps, swaps[1:])
                               if b[1] == "empty" and a[1] == "empty"])
    demo_swaps = [s for s in swaps if s[1] == "demo"]
    scenes = {}
    for scene, start, end in windows:
        inside = [s for s in demo_swaps if start <= s[0] <= end]
        dts, cpus = frames(list(zip(inside, inside[1:])))
        scale = ([c[1] for c in changes if c[0] <= end] or [fixed])[-1]
        moved = len([c for c in changes if start <= c[0] <= end])
        scenes[scene] = (dts, cpus, scale, moved, end - start)
    return empty, empty_cpu, scenes


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--seconds", type=float, default=8.0)
    ap.add_argument("--data", default=os.path.join(ROOT, "data"), help="the data folder to run in")
    ap.add_argument("--scenes", default=",".join(TARGETS),
                    help="comma-separated scenes to measure (default: all)")
    ap.add_argument("--scale", default="auto", help="the demo's --scale: auto (default) or 0.25..1")
    ap.add_argument("--noop", action="store_true",
                    help="a second run under GALLIUM_NOOP=1 for the CPU's own share")
    ap.add_argument("--demo-arg", action="append", default=[], metavar="ARGS",
                    help='more options for the demo, split like shell words (e.g. "--aa off")')
    args = ap.parse_args()
    chosen = args.scenes.split(",")
    unknown = [s for s in chosen if s not in TARGETS]
    if unknown:
        sys.exit("unknown scene: " + ", ".join(unknown))
    auto = args.scale == "auto"

    empty, empty_cpu, scenes = run(args, chosen, {})
    noop = run(args, chosen, {"GALLIUM_NOOP": "1"}) if args.noop else None
    base, base_cpu = statistics.median(empty), statistics.median(empty_cpu)
    noop_base = statistics.median(noop[0]) if noop else None

    print("--scale %s%s%s" % (args.scale, "".join(" " + a for a in args.demo_arg),
                               ", GALLIUM_NOOP=1 column (empty %.2f ms)" % noop_base
                               if noop else ""))
    print("%-10s %7s %9s %9s %7s %7s %6s %7s %6s %-3s %7s %7s %7s" % (
        "scene", "frames", "median ms", "p95 ms", "x empty", "p95/med", "scale", "chg/min",
        "target", "ok", "cpu ms", "x empty", "noop x"))
    print("%-10s %7d %9.2f %9.2f %7.2f %7.2f %6s %7s %6s %-3s %7.2f %7.2f %7s" % (
        "empty", len(empty), base, percentile(empty, 95), 1.0, percentile(empty, 95) / base,
        "", "", "", "", base_cpu, 1.0, "1.00" if noop else ""))
    for scene in TARGETS:
        if scene not in scenes:
            continue
        dts, cpus, scale, moved, seconds = scenes[scene]
        if not dts:
            print("%-10s no frames" % scene)
            continue
        med, p95, cpu = statistics.median(dts), percentile(dts, 95), statistics.median(cpus)
        ratio = med / base
        per_minute = moved * 60.0 / seconds
        if auto:
            target = AUTO_TARGET
            ok = (ratio <= AUTO_TARGET and p95 <= AUTO_P95 * med and per_minute <= AUTO_CHANGES
                  and scale >= AUTO_LOWEST)
        else:
            target = TARGETS[scene]
            ok = ratio <= target and p95 < 1.5 * med
        noop_ratio = ""
        if noop and noop[2].get(scene) and noop[2][scene][0]:
            noop_ratio = "%.2f" % (statistics.median(noop[2][scene][0]) / noop_base)
        print("%-10s %7d %9.2f %9.2f %7.2f %7.2f %6.3f %7.1f %6.1f %-3s %7.2f %7.2f %7s" % (
            scene, len(dts), med, p95, ratio, p95 / med, scale, per_minute, target,
            "yes" if ok else "NO", cpu, cpu / base_cpu, noop_ratio))


if __name__ == "__main__":
    main()
