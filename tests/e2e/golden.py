#!/usr/bin/env python3
"""Golden frames: moments of the demo rendered with --shot and compared with reference PNGs.

    /usr/bin/python3 golden.py --regenerate   (or tools/golden.sh) renders the references anew.

Each moment is a demo time on the whole timeline (title 0-32 s, tunnel 32-99.5 s, pond
99.5-204.5 s, credits 204.5-254.5 s) with what it must show and its tolerance: the mean and the
99.9th percentile of the per-pixel difference (largest of the three channels, 0..255). A moment
with a scale is drawn with --scale (its 3D picture at that share of the window, scaled up), in a
run of its own.
"""
import os
import shutil
import sys
import tempfile

import numpy as np
from PIL import Image

from harness import Demo

SIZE = (640, 480)
REFERENCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "golden")


# The driver set-ups every moment is rendered under, as environments for Mesa. The references
# are llvmpipe's; each other set-up stands for a kind of driver our viewers have.
SETUPS = {
    "llvmpipe": {},
    # Mesa's reference rasteriser: its own rounding, texture filtering and depth precision.
    "softpipe": {"GALLIUM_DRIVER": "softpipe"},
    # OpenGL over Vulkan (lavapipe): another compiler of our GLSL and another state tracker.
    "zink": {"LIBGL_ALWAYS_SOFTWARE": "1", "GALLIUM_DRIVER": "zink"},
    # A context that offers OpenGL 2.0 and GLSL 1.10 and nothing newer.
    "strict-gl2": {"MESA_GL_VERSION_OVERRIDE": "2.0", "MESA_GLSL_VERSION_OVERRIDE": "110"},
    # A driver without framebuffer objects: maps drawn into the window and copied.
    "no-fbo": {"MESA_EXTENSION_OVERRIDE": "-GL_EXT_framebuffer_object -GL_ARB_framebuffer_object"},
}

# The set-ups without framebuffer objects, where --scale changes nothing: a scaled moment matches
# the moment of the same time drawn at full size.
UNSCALED_SETUPS = {"no-fbo"}

# The demo's own check mode (GL errors and the state each pass leaves, as "w> " lines) and Mesa's
# report of GL errors, for every golden run.
CHECKED = {"NIMBREL_GL_CHECK": "1", "MESA_DEBUG": "1"}


class Moment:
    def __init__(self, name, seconds, shows, mean=1.0, p999=40.0, wider=None, scale=None,
                 unscaled=None):
        """wider: {set-up: (mean, p999, reason)}, a larger tolerance for one set-up, for a
        rasteriser's rounding, or the fallback for a feature the driver lacks (softpipe has no
        multisampling: its edges are blended instead), never a missing or different effect. scale: the --scale of
        the shot (None: the default); unscaled: the full-size moment of the same time."""
        self.name, self.seconds, self.shows = name, seconds, shows
        self.mean, self.p999 = mean, p999
        self.wider = wider or {}
        self.scale, self.unscaled = scale, unscaled

    @property
    def reference(self):
        return os.path.join(REFERENCES, self.name + ".png")

    def reference_under(self, setup):
        """The reference a set-up's shot is compared with."""
        if self.scale is not None and setup in UNSCALED_SETUPS:
            return os.path.join(REFERENCES, self.unscaled + ".png")
        return self.reference

    def tolerance(self, setup="llvmpipe"):
        """(mean, p99.9) allowed under a set-up."""
        if setup in self.wider:
            return self.wider[setup][:2]
        return self.mean, self.p999


MOMENTS = [
    Moment("title-logo", 1.0, "the logo centred and the loader's progress lines"),
    Moment("title-first-pair", 13.0, "the box at rest near the viewer, showing the first pair: Nimbrel"),
    Moment("title-box", 14.5, "the logo risen and the wooden box with its label pair"),
    Moment("tunnel-start", 33.0, "the train setting off between timber frames"),
    Moment("tunnel-between", 54.0, "carts between torches, timber and flames ahead"),
    Moment("tunnel-torch", 81.0, "carts under a torch, its light and shadows on rock and carts",
           wider={"softpipe": (1.5, 50.0, "a cart's shadow edge on a beam lands one pixel over; "
                                          "the many edges blended, not multisampled")}),
    Moment("tunnel-drop", 99.0, "the plunge at the end of the track"),
    Moment("pond-opening", 105.0, "the jetty, its reflection, the moon and the wisp's glow"),
    Moment("pond-arrival", 132.0, "a light falling onto the water"),
    Moment("pond-dancers", 141.0, "the dancers over the water, their glow in the light map"),
    Moment("pond-face", 160.0, "the face risen from the water"),
    Moment("pond-song", 185.0, "the face singing, the lights around it"),
    Moment("tunnel-torch-half-scale", 81.0, "tunnel-torch drawn at half the size and scaled up: "
           "soft, not blocky, nothing garbled", scale=0.5, unscaled="tunnel-torch",
           wider={"softpipe": (1.8, 50.0, "a cart's shadow edge on a beam lands one pixel over; "
                                          "the many edges blended, not multisampled")}),
    Moment("pond-dancers-half-scale", 141.0, "pond-dancers drawn at half the size and scaled up",
           scale=0.5, unscaled="pond-dancers"),
    Moment("credits-start", 210.0, "the first credit lines rising"),
    Moment("credits-late", 235.0, "credit lines further on, centred"),
]


def setup_environment(setup):
    """The environment of a set-up in check mode. Vulkan's window layer (zink) wants a private
    runtime folder, which Xvfb sessions lack."""
    env = dict(SETUPS[setup], **CHECKED)
    if setup == "zink":
        env["XDG_RUNTIME_DIR"] = tempfile.mkdtemp(prefix="nimbrel-xdg-")
    return env


def runs(moments):
    """How many runs of the demo shoot takes for the moments: one per scale."""
    return len({m.scale for m in moments})


def shoot(moments, folder, name="golden", workdir=None, setup="llvmpipe"):
    """Renders the moments into folder/<name>.png, one run of the demo per scale, in workdir
    (default the data folder) under a driver set-up, in check mode; returns the first failing
    exit status (else 0) and the runs' standard output and standard error, joined."""
    os.makedirs(folder, exist_ok=True)
    code, out, err = 0, "", ""
    for scale in sorted({m.scale for m in moments}, key=lambda s: (s is not None, s)):
        args = ["--size", "%dx%d" % SIZE] + ([] if scale is None else ["--scale", "%g" % scale])
        for m in moments:
            if m.scale == scale:
                args += ["--shot", "%g=%s" % (m.seconds, os.path.join(folder, m.name + ".png"))]
        env = setup_environment(setup)
        tag = name if scale is None else "%s-scale-%g" % (name, scale)
        demo = Demo(workdir=workdir, name=tag, args=args, env=env).start()
        try:
            status = demo.wait_exit(600)
            out, err = out + demo.stdout(), err + demo.stderr()
            code = code or status
        finally:
            demo.close()
            if "XDG_RUNTIME_DIR" in env:
                shutil.rmtree(env["XDG_RUNTIME_DIR"], ignore_errors=True)
    return code, out, err


def mismatches(moments, folder, setup="llvmpipe"):
    """One line for each moment in folder outside its tolerance under setup, with a difference
    picture written beside it."""
    failures = []
    for m in moments:
        output = os.path.join(folder, m.name + ".png")
        reference = m.reference_under(setup)
        mean, p999 = compare(reference, output)
        allowed_mean, allowed_p999 = m.tolerance(setup)
        if mean > allowed_mean or p999 > allowed_p999:
            diff = os.path.join(folder, m.name + ".diff.png")
            write_difference(reference, output, diff)
            failures.append("%s at %g s (%s) under %s: mean %.2f > %.2f or p99.9 %.1f > %.1f; see %s"
                            % (m.name, m.seconds, m.shows, setup, mean, allowed_mean, p999,
                               allowed_p999, diff))
    return failures


def driver_complaints(err):
    """Lines in which the demo's check mode or Mesa reports a fault."""
    return [line for line in err.splitlines() if line.startswith("w> ") or "Mesa: User error" in line
            or "Mesa: error" in line]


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
    if code != 0 or driver_complaints(err):
        sys.exit("the demo failed (exit %s):\n%s" % (code, err))
    for m in MOMENTS:
        print(m.reference)


if __name__ == "__main__":
    if "--regenerate" in sys.argv:
        regenerate()
    else:
        sys.exit(__doc__)
