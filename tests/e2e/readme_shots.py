#!/usr/bin/env python3
"""Takes the README's screenshots of the four scenes with the end-to-end harness.

    cd tests/e2e && NIMBREL_BIN=../../build/runtime/nimbrel NIMBREL_DATA=../../data \
        /usr/bin/python3 readme_shots.py ../../docs
"""
import os
import sys

import harness
from harness import Demo

SHOTS = [  # (file, keys before, scene clock to wait for)
    ("title.png", [], 14500),
    ("tunnel.png", ["F1"] + ["plus"] * 26, 47000),
    ("pond.png", ["F2"] + ["plus"] * 38, 39000),
    ("pond-face.png", ["F3"] + ["plus"] * 29, 80000),
    ("credits.png", ["F2", "End"] + ["plus"] * 14, 15000),
]


def main():
    out = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "shots")
    os.makedirs(out, exist_ok=True)
    harness.OUT = out
    with Demo(name="readme") as demo:
        demo.wait_ready()
        for name, keys, clock in SHOTS:
            for k in keys:
                demo.key(k, delay_ms=20)
                if k == "F2":
                    demo.clock()  # F2 and END must not share an event batch
            demo.wait_clock(clock, timeout=120)
            path = demo.screenshot(os.path.splitext(name)[0])
            print(path)
        demo.key("Escape")
        demo.wait_exit(30)
    for f in os.listdir(out):
        if f.startswith("readme."):
            os.remove(os.path.join(out, f))


if __name__ == "__main__":
    main()
