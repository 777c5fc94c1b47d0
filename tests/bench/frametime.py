#!/usr/bin/env python3
"""Frame-time benchmark: the real nimbrel under Xvfb with llvmpipe at 1024 x 768.

Every buffer swap is timed by the LD_PRELOAD library swaptimer (the program is unchanged);
the same library draws a run of empty frames (clear and swap) in the same window as the
baseline. The script jumps to each scene with the keys and prints, per scene, the median and
95th-percentile frame time and their ratio to the empty frame's median; then the median CPU
time of a frame (all the program's threads: the renderer's included, the X server's not) and
its ratio to the empty frame's: how much of the two cores a frame takes, whatever the
threads' overlap.

    /usr/bin/python3 tests/bench/frametime.py [--build build] [--seconds 8]
"""
import argparse
import os
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

# Ratio of the median to the empty frame a scene should stay within on llvmpipe at 1024 x 768.
TARGETS = {"title": 2.0, "tunnel": 4.0, "pond": 5.0, "pond-face": 5.0, "credits": 2.0}


def percentile(values, p):
    s = sorted(values)
    return s[min(len(s) - 1, int(round(p / 100.0 * (len(s) - 1))))]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--seconds", type=float, default=8.0)
    ap.add_argument("--data", default=os.path.join(ROOT, "data"), help="the data folder to run in")
    ap.add_argument("--scenes", default=",".join(TARGETS),
                    help="comma-separated scenes to measure (default: all)")
    args = ap.parse_args()
    chosen = args.scenes.split(",")
    unknown = [s for s in chosen if s not in TARGETS]
    if unknown:
        sys.exit("unknown scene: " + ", ".join(unknown))

    import harness
    harness.NIMBREL = os.path.join(args.build, "runtime", "nimbrel")
    harness.DATA = os.path.abspath(args.data)
    harness.OUT = tempfile.mkdtemp(prefix="nimbrel-bench-")
    log = os.path.join(harness.OUT, "swaps.log")
    env = {"LD_PRELOAD": os.path.join(args.build, "tests", "bench", "libnimbrel_swaptimer.so"),
           "NIMBREL_SWAP_LOG": log, "NIMBREL_EMPTY_FRAMES": "300"}

    windows = []  # (scene, start, end) in CLOCK_MONOTONIC seconds

    def measure(scene, settle=1.5):
        if scene not in chosen:
            return
        time.sleep(settle)
        start = time.monotonic()
        time.sleep(args.seconds)
        windows.append((scene, start, time.monotonic()))

    with harness.Demo(env=env, name="bench") as demo:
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
    base, base_cpu = statistics.median(empty), statistics.median(empty_cpu)
    print("%-10s %7s %9s %9s %7s %7s %6s %-3s %7s %7s" % (
        "scene", "frames", "median ms", "p95 ms", "x empty", "p95/med", "target", "ok",
        "cpu ms", "x empty"))
    print("%-10s %7d %9.2f %9.2f %7.2f %7.2f %6s %-3s %7.2f %7.2f" % (
        "empty", len(empty), base, percentile(empty, 95), 1.0, percentile(empty, 95) / base,
        "", "", base_cpu, 1.0))
    demo_swaps = [s for s in swaps if s[1] == "demo"]
    for scene, start, end in windows:
        inside = [s for s in demo_swaps if start <= s[0] <= end]
        dts, cpus = frames(list(zip(inside, inside[1:])))
        if not dts:
            print("%-10s no frames" % scene)
            continue
        med, p95, cpu = statistics.median(dts), percentile(dts, 95), statistics.median(cpus)
        ratio = med / base
        ok = ratio <= TARGETS[scene] and p95 < 1.5 * med
        print("%-10s %7d %9.2f %9.2f %7.2f %7.2f %6.1f %-3s %7.2f %7.2f" % (
            scene, len(dts), med, p95, ratio, p95 / med, TARGETS[scene], "yes" if ok else "NO",
            cpu, cpu / base_cpu))


if __name__ == "__main__":
    main()
