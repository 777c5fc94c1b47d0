#!/usr/bin/env python3
"""Takes the README's screenshots of the scenes with the demo's --shot at 1024 x 768.

    cd tests/e2e && NIMBREL_BIN=$PWD/../../build/runtime/nimbrel NIMBREL_DATA=$PWD/../../data \
        /usr/bin/python3 readme_shots.py ../../docs
"""
import os
import sys

import harness
from harness import Demo

SHOTS = [  # (file, demo seconds)
    ("title.png", 14.5),      # the logo risen, the box with a pair of lines
    ("tunnel.png", 81.0),     # the train under a torch, its shadows on rock and carts
    ("pond.png", 138.5),      # the dancers over the water
    ("pond-face.png", 179.5),  # the face singing
    ("credits.png", 219.5),   # the roll
]


def main():
    out = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "shots")
    os.makedirs(out, exist_ok=True)
    args = ["--size", "1024x768"]
    for name, seconds in SHOTS:
        args += ["--shot", "%g=%s" % (seconds, os.path.join(out, name))]
    with Demo(name="readme", args=args) as demo:
        code = demo.wait_exit(300)
        if code != 0:
            sys.exit("nimbrel exited with %d:\n%s" % (code, demo.stderr()[-2000:]))
    for name, _ in SHOTS:
        print(os.path.join(out, name))


if __name__ == "__main__":
    main()
