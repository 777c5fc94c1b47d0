#!/usr/bin/env python3
"""Golden frames: moments of the demo rendered with --shot and compared with reference PNGs.

    /usr/bin/python3 golden.py --regenerate   (or tools/golden.sh) renders the references anew.

Each moment is a demo time on the whole timeline (title 0-32 s, tunnel 32-99.5 s, pond
99.5-204.5 s, credits 204.5-254.5 s) with what it must show and its tolerance: the mean and the
99.9th percentile of the per-pixel difference (largest of the three channels, 0..255).
"""
import os
import subprocess
import sys

import numpy as np
from PIL import Image

import harness
from harness import Demo

SIZE = (640, 480)
REFERENCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "golden")


class Moment:
    def __init__(self, name, seconds, shows, mean=1.0, p999=40.0):
        self.name, self.seconds, self.shows = name, seconds, shows
        self.mean, self.p999 = mean, p999

    @property
    def reference(self):
        return os.path.join(REFERENCES, self.name + ".png")


MOMENTS = [
    Moment("title-logo", 1.0, "the logo centred and the loader's progress lines"),
    Moment("title-first-pair", 13.0, "the box at rest near the viewer, showing the first pair: Nimbrel"),
    Moment("title-box", 14.5, "the logo risen and the wooden box with its label pair"),
    Moment("tunnel-start", 33.0, "the train setting off between timber frames"),
    Moment("tunnel-between", 54.0, "carts between torches, timber and flames ahead"),
    Moment("tunnel-torch", 81.0, "carts under a torch, its light and shadows on rock and carts"),
    Moment("tunnel-drop", 99.0, "the plunge at the end of the track"),
    Moment("pond-opening", 105.0, "the jetty, its reflection, the moon and the wisp's glow"),
    Moment("pond-arrival", 132.0, "a light falling onto the water"),
    Moment("pond-dancers", 141.0, "the dancers over the water, their glow in the light map"),
    Moment("pond-face", 160.0, "the face risen from the water"),
    Moment("pond-song", 185.0, "the face singing, the lights around it"),
    Moment("credits-start", 210.0, "the first credit lines rising"),
    Moment("credits-late", 235.0, "credit lines further on, centred"),
]


def shoot(moments, folder, name="golden", workdir=None):
    """Renders the moments into folder/<name>.png in one run of the demo in workdir (default the
    data folder); returns its exit status, standard output and standard error."""
    os.makedirs(folder, exist_ok=True)
    args = ["--size", "%dx%d" % SIZE]
    for m in moments:
        args += ["--shot", "%g=%s" % (m.seconds, os.path.join(folder, m.name + ".png"))]
    demo = Demo(workdir=workdir, name=name, args=args).start()
    try:
        code = demo.wait_exit(300)
        return code, demo.stdout(), demo.stderr()
    finally:
        demo.close()


def load(path):
    return np.asarray(Image.open(path).convert("RGB")).astype(np.int16)


def difference(a, b):
    """Per-pixel difference: the largest of the three channel differences."""
    return np.abs(a - b).max(axis=2)


def compare(reference, output):
    """(mean, 99.9th percentile) of the per-pixel difference of two pictures of one size."""
    d = difference(load(reference), load(output))
    return float(d.mean()), float(np.percentile(d, 99.9))


def write_difference(reference, output, path):
    """A picture of where two frames differ, amplified eight times."""
    d = np.clip(difference(load(reference), load(output)) * 8, 0, 255).astype(np.uint8)
    Image.fromarray(d, "L").save(path)


def regenerate():
    code, out, err = shoot(MOMENTS, REFERENCES, name="golden-regenerate")
    if code != 0 or "w> " in err:
        sys.exit("the demo failed (exit %s):\n%s" % (code, err))
    for m in MOMENTS:
        print(m.reference)


if __name__ == "__main__":
    if "--regenerate" in sys.argv:
        regenerate()
    else:
        sys.exit(__doc__)
