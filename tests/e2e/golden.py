#!/usr/bin/env python3
"""Golden frames: moments of the demo rendered with --shot and compared with reference PNGs.

    /usr/bin/python3 golden.py --regenerate [--all]   (or tools/golden.sh [--all]) renders every
        moment anew and rewrites the references whose new picture fails the comparison below,
        adds the missing ones and keeps the others; with --all it rewrites every reference.
    /usr/bin/python3 golden.py --scores FOLDER [SET-UP]   prints the comparison's numbers for the
        shots FOLDER/<moment>.png against the references (as the set-up's shots are compared).

Each moment is a demo time on the whole timeline (title 0-32 s, tunnel 32-99.5 s, pond
99.5-204.5 s, credits 204.5-254.5 s) with what it must show and its tolerance. A moment with a
scale is drawn with --scale (its 3D picture at that share of the window, scaled up), in a run of
its own.

A shot is compared with its reference in five numbers and fails when one is above its limit:

mean, p99.9: the mean and the 99.9th percentile of the per-pixel difference (the largest of the
    three channel differences, 0..255): a garbled picture, or something small missing (the
    moon). Limits 1.0 and 40, wider for a set-up where a moment says why.
shift: a look change over a region. Most frames are night (the tunnel's rock and the pond's
    water lie at 5-30 of 255), so a change that matters there moves few levels and the mean
    hides it: a vignette that darkens the corners by 10 % moves a frame by a mean of 0.15-0.7.
    Over windows of 64 x 64 pixels, overlapping by half, the mean of the luminance difference
    without the window's 20 % lowest and 20 % highest pixels (which drops the edges and grain a
    rasteriser places a pixel over: few pixels, differing both ways) is taken as a share of the
    reference's mean luminance there plus 4 levels (a window of black is held to its levels);
    the worst window counts. Limit 0.04: the driver set-ups reach 0.026 (softpipe's procedural
    wood in the tunnel at half scale), except where a moment gives a set-up its own (softpipe's
    relief of the lit rock: 0.05-0.09; a vignette of 20 % must still show there), a vignette of
    10 % gives 0.065 and more, dark regions two
    levels brighter or darker 0.077 and more, the soft glow around the lights removed 0.055 and
    more.
spot: the same over windows of 24 x 24 pixels: a small light or glow lost. Limit 0.2: the
    set-ups without multisampling reach 0.12 (the jetty's planks at a grazing angle show rings
    of their grain), the wisp's glow on the water lost at the pond's opening gives 0.44.
tint: the shift of each colour channel on its own, windows of 64: the night's colour changed at
    one brightness. Limit 0.12: the set-ups reach 0.052, dark regions three levels redder and
    three less blue give 0.36 and more.
"""
import collections
import os
import shutil
import sys
import tempfile

import numpy as np
from numpy.lib.stride_tricks import sliding_window_view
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

# The comparison (see above): Rec. 709 luminance weights of the sRGB levels; the share of each
# window's pixels left out at either end; the levels added to a window's own luminance.
LUMA = np.array([0.2126, 0.7152, 0.0722], dtype=np.float32)
TRIM = 0.2
DARK_LEVELS = 4.0
# (window in pixels, limit) of the shift, the spot and the tint.
SHIFT = (64, 0.04)
SPOT = (24, 0.2)
TINT = (64, 0.12)

# The numbers a shot is compared in, and each one's limit (mean and p99.9: per moment).
Difference = collections.namedtuple("Difference", "mean p999 shift spot tint")


class Moment:
    def __init__(self, name, seconds, shows, mean=1.0, p999=40.0, wider=None, scale=None,
                 unscaled=None):
        """wider: {set-up: (mean, p999, reason[, {"shift": s, "spot": s}])}, a larger tolerance for one set-up, for a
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

    def regional(self, setup="llvmpipe"):
        """The shift and spot a set-up's own tolerance allows beyond the usual, if any."""
        wider = self.wider.get(setup, ())
        return wider[3] if len(wider) > 3 else {}

    def shift_limit(self, setup="llvmpipe"):
        """The shift allowed under a set-up."""
        return self.regional(setup).get("shift", SHIFT[1])

    def limits(self, setup="llvmpipe"):
        """The Difference a shot may reach under a set-up."""
        return Difference(*self.tolerance(setup), shift=self.shift_limit(setup),
                          spot=self.regional(setup).get("spot", SPOT[1]), tint=TINT[1])

    def faults(self, difference, setup="llvmpipe"):
        """The numbers of a Difference above their limits, as "<name> <value> > <limit>"."""
        return ["%s %.3g > %.3g" % (name, value, limit) for name, value, limit
                in zip(Difference._fields, difference, self.limits(setup)) if value > limit]


MOMENTS = [
    Moment("title-logo", 1.0, "the logo centred and the loader's progress lines"),
    Moment("title-first-pair", 13.0, "the box at rest near the viewer, showing the first pair: Nimbrel"),
    Moment("title-box", 14.5, "the logo risen and the wooden box with its label pair"),
    Moment("tunnel-start", 33.0, "the train setting off between timber frames",
           wider={"softpipe": (3.0, 65.0, "the many edges of the carts and beams blended, not "
                                          "multisampled; the carts' pits, at a few pixels, fade "
                                          "by the derivatives softpipe works out"),
                  "no-fbo": (1.0, 65.0, "the window's own multisampling: the carts' pits and "
                                        "streaks beside the torch sampled elsewhere")}),
    Moment("tunnel-between", 54.0, "carts between torches, timber and flames ahead"),
    Moment("tunnel-torch", 81.0, "carts under a torch, its light and shadows on rock and carts",
           wider={"softpipe": (3.2, 90.0, "a cart's shadow edge on a beam lands one pixel over; "
                                          "the many edges, the rock's lit ridges and the ore's "
                                          "lumps blended, not multisampled; softpipe filters "
                                          "the rock's relief more finely, so the ridges beside "
                                          "the torch catch its light a little differently",
                               {"shift": 0.08}),
                  "no-fbo": (2.0, 80.0, "the window's own multisampling: the lit ridges of the "
                                        "rock's relief, the ore's lumps and the carts' pits "
                                        "sampled elsewhere"),
                  "zink": (1.0, 62.0, "the carts' pits and the ore's grit under the torch, a few "
                                      "pixels across, land a pixel over")}),
    Moment("tunnel-drop", 99.0, "the plunge at the end of the track"),
    Moment("pond-opening", 105.0, "the jetty, its reflection, the moon and the wisp's glow"),
    Moment("pond-arrival", 132.0, "a light falling onto the water"),
    Moment("pond-dancers", 141.0, "the dancers over the water, their glow in the light map"),
    Moment("pond-face", 160.0, "the face risen from the water",
           wider={"no-fbo": (1.3, 50.0, "the window's own multisampling: the mirrored jetty's "
                                        "edges, broken by the ripples and the lights' columns "
                                        "across them, sampled elsewhere")}),
    Moment("pond-song", 185.0, "the face singing, the lights around it"),
    Moment("tunnel-torch-half-scale", 81.0, "tunnel-torch drawn at half the size and scaled up: "
           "soft, not blocky, nothing garbled", scale=0.5, unscaled="tunnel-torch",
           wider={"softpipe": (3.5, 75.0, "a cart's shadow edge on a beam lands one pixel over; "
                                          "the many edges, the rock's lit ridges and the ore's "
                                          "lumps blended, not multisampled; softpipe filters "
                                          "the rock's relief more finely, so the ridges beside "
                                          "the torch catch its light a little differently, "
                                          "in small spots too once scaled up",
                               {"shift": 0.11, "spot": 0.25}),
                  "no-fbo": (2.0, 80.0, "the window's own multisampling: the lit ridges of the "
                                        "rock's relief, the ore's lumps and the carts' pits "
                                        "sampled elsewhere")}),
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
        faults = m.faults(compare(reference, output), setup)
        if faults:
            diff = os.path.join(folder, m.name + ".diff.png")
            write_difference(reference, output, diff)
            failures.append("%s at %g s (%s) under %s: %s; see %s"
                            % (m.name, m.seconds, m.shows, setup, ", ".join(faults), diff))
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


def luminance(picture):
    return picture.astype(np.float32) @ LUMA


def worst_shift(reference, output, size):
    """The largest shift of output from reference (float planes, height x width x planes) over
    windows of size x size pixels, overlapping by half and reaching every edge: the window's
    mean difference without its TRIM lowest and highest pixels, over the reference's mean
    there plus DARK_LEVELS."""
    height, width = reference.shape[:2]
    step = size // 2
    rows = sorted(set(range(0, height - size + 1, step)) | {height - size})
    columns = sorted(set(range(0, width - size + 1, step)) | {width - size})

    def windows(planes):  # rows x columns x planes x size*size
        w = sliding_window_view(planes, (size, size), axis=(0, 1))[np.ix_(rows, columns)]
        return w.reshape(w.shape[:3] + (-1,))

    d = np.sort(windows(output - reference), axis=-1)
    cut = int(d.shape[-1] * TRIM)
    shift = d[..., cut:d.shape[-1] - cut].mean(axis=-1)
    level = windows(reference).mean(axis=-1)
    return float((np.abs(shift) / (level + DARK_LEVELS)).max())


def measure(reference, output):
    """The Difference of two RGB pictures of one size (arrays of 0..255)."""
    d = difference(reference.astype(np.int16), output.astype(np.int16))
    ref, out = reference.astype(np.float32), output.astype(np.float32)
    ref_y, out_y = luminance(ref)[..., None], luminance(out)[..., None]
    return Difference(mean=float(d.mean()), p999=float(np.percentile(d, 99.9)),
                      shift=worst_shift(ref_y, out_y, SHIFT[0]),
                      spot=worst_shift(ref_y, out_y, SPOT[0]),
                      tint=worst_shift(ref, out, TINT[0]))


def compare(reference, output):
    """The Difference of two picture files of one size."""
    return measure(load(reference), load(output))


def write_difference(reference, output, path):
    """A picture of where two frames differ, amplified eight times."""
    d = np.clip(difference(load(reference), load(output)) * 8, 0, 255).astype(np.uint8)
    Image.fromarray(d, "L").save(path)


def regenerate(everything=False):
    """Renders every moment and rewrites the references whose new picture fails the comparison
    (every one with everything) and adds the missing ones; prints what it did with each."""
    folder = tempfile.mkdtemp(prefix="nimbrel-golden-")
    try:
        code, out, err = shoot(MOMENTS, folder, name="golden-regenerate")
        if code != 0 or driver_complaints(err):
            sys.exit("the demo failed (exit %s):\n%s" % (code, err))
        for m in MOMENTS:
            shot = os.path.join(folder, m.name + ".png")
            name = os.path.relpath(m.reference, os.path.join(REFERENCES, "..", "..", ".."))
            if not os.path.exists(m.reference):
                rewrite, why = True, "new"
            else:
                d = compare(m.reference, shot)
                faults = m.faults(d)
                rewrite = everything or bool(faults)
                numbers = ", ".join("%s %.3g" % pair for pair in zip(Difference._fields, d))
                why = ", ".join(faults) if faults else ("--all; " + numbers if everything
                                                        else numbers)
            if rewrite:
                shutil.copyfile(shot, m.reference)
            print("%-7s %s (%s)" % ("rewrote" if rewrite else "kept", name, why))
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def scores(folder, setup="llvmpipe"):
    """Prints each moment's Difference for the shots in folder, and its faults."""
    print("%-26s %6s %6s %6s %6s %6s" % (("moment",) + Difference._fields))
    for m in MOMENTS:
        shot = os.path.join(folder, m.name + ".png")
        if os.path.exists(shot):
            d = compare(m.reference_under(setup), shot)
            print("%-26s %6.3f %6.1f %6.3f %6.3f %6.3f  %s"
                  % ((m.name,) + tuple(d) + ("; ".join(m.faults(d, setup)),)))


if __name__ == "__main__":
    if sys.argv[1:2] == ["--regenerate"] and sys.argv[2:] in ([], ["--all"]):
        regenerate(everything=sys.argv[2:] == ["--all"])
    elif sys.argv[1:2] == ["--scores"] and len(sys.argv) in (3, 4):
        scores(*sys.argv[2:])
    else:
        sys.exit(__doc__)
