#!/usr/bin/env python3
"""Load time: how long after the process starts the title shows "+++++READY TO GO +++++",
i.e. the loader thread has loaded every scene. Watches the progress rows with fast screen
grabs; prints the time of each row's first appearance.

    /usr/bin/python3 tests/bench/loadtime.py [--build build] [--runs 3]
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


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--runs", type=int, default=3)
    args = ap.parse_args()
    import harness
    harness.NIMBREL = os.path.join(args.build, "runtime", "nimbrel")
    harness.DATA = os.path.join(ROOT, "data")
    harness.OUT = tempfile.mkdtemp(prefix="nimbrel-load-")
    rows = harness.progress_rows()
    ready = []
    for run in range(args.runs):
        seen = {}
        with harness.Demo(name="load%d" % run) as demo:
            while time.time() - demo.started < 8 and len(seen) < len(rows):
                try:
                    img = demo.grab()
                except Exception:
                    time.sleep(0.02)
                    continue
                t = time.time() - demo.started
                for row in range(len(rows)):
                    band = img[30 + 15 * row: 30 + 15 * row + 12, 800:1024]
                    if row not in seen and (band.max(axis=2) > 60).mean() > 0.02:
                        seen[row] = t
            demo.key("Escape")
            demo.wait_exit(30)
        print("run %d: " % run + ", ".join("%s %.2f s" % (rows[r], seen[r]) for r in sorted(seen)))
        if len(rows) - 1 in seen:
            ready.append(seen[len(rows) - 1])
    if ready:
        print("READY TO GO after %.2f s (median of %d runs, from process start; the window "
              "itself takes part of it)" % (statistics.median(ready), len(ready)))


if __name__ == "__main__":
    main()
