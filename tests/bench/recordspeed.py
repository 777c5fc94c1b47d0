#!/usr/bin/env python3
"""Recording speed: frames per second of wall time that --record makes for ten seconds of each
scene at 1024 x 768 and at 640 x 480 (60 fps, H.264), and with --whole the time to record the
whole demo at 1024 x 768. Each figure includes the start-up and the stepping up to the range,
so it is the time a user waits. The scenes and the demo's length are those the demo's --help
gives; a scene without a range of its own below is measured over ten seconds from its middle.

    /usr/bin/python3 tests/bench/recordspeed.py [--build build] [--whole]
"""
import argparse
import os
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

# Ranges (demo seconds) named for the scene they lie in, after a comma what they show of it.
RANGES = [("title", 12.0, 22.0), ("tunnel", 60.0, 70.0), ("pond", 130.0, 140.0),
          ("pond, face", 175.0, 185.0), ("credits", 210.0, 220.0)]


def ranges(scenes):
    """RANGES, and ten seconds from the middle of each scene of [(name, start, end)] that has
    none (the whole scene when it is shorter), in timeline order."""
    chosen = list(RANGES)
    for name, start, end in scenes:
        if not any(r[0].split(",")[0] == name for r in RANGES):
            middle = (start + end) / 2.0
            chosen.append((name, max(start, middle - 5.0), min(end, middle + 5.0)))
    return sorted(chosen, key=lambda r: r[1])
SIZES = ["1024x768", "640x480"]


def record(harness, size, start, end, out):
    args = ["--size", size, "--record", out]
    if start is not None:
        args += ["--from", str(start), "--to", str(end)]
    demo = harness.Demo(name="recordspeed", args=args)
    began = time.time()
    demo.start()
    try:
        code = demo.wait_exit(7200)
    finally:
        demo.close()
    if code != 0:
        sys.exit("recording failed (%s): %s" % (code, demo.stderr()))
    return time.time() - began


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--whole", action="store_true")
    args = ap.parse_args()
    import harness
    harness.NIMBREL = os.path.join(args.build, "runtime", "nimbrel")
    harness.DATA = os.path.join(ROOT, "data")
    tmp = tempfile.mkdtemp(prefix="nimbrel-record-")
    harness.OUT = tmp
    out = os.path.join(tmp, "bench.mp4")
    print("%-12s %12s %12s" % ("scene", *SIZES))
    for name, start, end in ranges(harness.scene_times()):
        rates = []
        for size in SIZES:
            seconds = record(harness, size, start, end, out)
            rates.append("%.1f fps" % ((end - start) * 60 / seconds))
        print("%-12s %12s %12s" % (name, *rates))
    if args.whole:
        seconds = record(harness, "1024x768", None, None, out)
        print("whole demo at 1024x768: %.0f s (%.1f fps), %.1f MB"
              % (seconds, harness.demo_seconds() * 60 / seconds, os.path.getsize(out) / 1e6))


if __name__ == "__main__":
    main()
