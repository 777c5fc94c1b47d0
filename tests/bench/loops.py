#!/usr/bin/env python3
"""Loops: plays the demo with --loop under Xvfb for several rounds (the plus key and the scene
keys shorten each round to a few seconds) and prints, after each round, the resident memory and
the count of open files of the process. Both stay flat when nothing leaks from round to round
(GL objects on llvmpipe live in the process's memory and show in the resident size).

    /usr/bin/python3 tests/bench/loops.py [--build build] [--rounds 8]
"""
import argparse
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--rounds", type=int, default=8)
    args = ap.parse_args()
    import harness
    harness.NIMBREL = os.path.join(args.build, "runtime", "nimbrel")
    harness.DATA = os.path.join(ROOT, "data")
    harness.OUT = tempfile.mkdtemp(prefix="nimbrel-loops-")
    with harness.Demo(name="loops", args=["--window", "--loop"]) as demo:
        if not demo.wait_ready():
            sys.exit("the demo did not start: " + demo.stderr()[-500:])
        rss0, fds0 = harness.process_use(demo.proc.pid)
        print("%-6s %12s %10s" % ("round", "RSS (MiB)", "open files"))
        print("%-6s %12.1f %10d" % ("start", rss0 / 1024.0, fds0))
        for n in range(1, args.rounds + 1):
            if not harness.run_loop_round(demo, n):
                sys.exit("round %d did not come back to the title: %s" % (n, demo.stderr()[-500:]))
            rss, fds = harness.process_use(demo.proc.pid)
            print("%-6d %12.1f %10d" % (n, rss / 1024.0, fds))
        demo.key("Escape")
        code = demo.wait_exit(30)
        print("exit", code)


if __name__ == "__main__":
    main()
