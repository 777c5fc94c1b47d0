#!/usr/bin/env python3
"""Pond light: how the pond (and the night behind the title) is lit, measured on shots of the
real demo at 1024 x 768 (the shot defaults: anti-aliased, whole picture).

Luminance is Y = 0.2126 R + 0.7152 G + 0.0722 B (Rec. 709 weights) on the sRGB values / 255, as
they are stored (not linearised), as tunnellight.py takes it. Where things are is read from the
pictures themselves, never from screen positions typed in: a second run of the demo draws the
same moments from a copy of the data folder whose shaders paint what they draw in a flat colour
of its own (the class mask; their original code still runs first, so their uniforms stay in use):
the wisp and the dancers (nimbrel.frag) magenta and the face (singer.frag) green where they are
at least half opaque (their faint halos would tint everything around), the water (water.frag)
blue, the jetty (wood-night.frag) with red
0.5, green the place along its beam (its own z, -0.5 .. 0.5 of the beam made 0 .. 1) and blue a
hash of the beam's grain (the same over one beam, another on the next), all without the glow
(NIMBREL_NO_GLOW=1), so that the lights do not bloom over their neighbours in the mask.

The targets, each printed with its value and pass or FAIL:

1. Dark: the share of a pond frame's pixels with Y below 0.02, at 104, 120, 140, 152, 170 and
   190 s: at most 10 % at every moment. Lights brightest: the brightest 0.1 % of the pixels (Y at
   or above its 99.9th percentile) lie on the lights: at least 95 % of them within 12 pixels
   (a square, each way) of a light's, the face's or the moon's pixels in the class mask (the
   glow blooms a few pixels around them); what is farther lies on the water, the jetty or the
   sky.
2. Title sky: the mean blue (0..1) of the top 5 % of the rows (38 at 768) at 2, 8, 14.5, 20, 26
   and 31 s: between 0.08 and 0.12 at every moment.
3. Reflection under a dancer at 140 s, on the frame drawn without the glow (NIMBREL_NO_GLOW=1:
   the lights' bloom would draw a round halo under every dancer; the reflection is the water's):
   the dancer is the largest light in the mask (magenta, 20 pixels or more) with water below it
   (most of the 60 rows under its lowest row, in its column, are water in the mask). Below it,
   from as far below its lowest row as the dancer is tall (its soft edge reaches about that far;
   the mask holds its core) to 300 rows down, and 100 columns either side, only water pixels
   away from other lights count. The local water level is the median Y of the water in the same
   rows, 150 to 300 columns either side; the excess over it is box-smoothed over 3 x 3, and the
   blob is the 4-connected region of excess at least half its peak that holds the peak. Target:
   its height (rows spanned) over its width (columns spanned) at least 2.
4. The jetty's shadow on the water at 120 s, from two more runs without the glow: the demo as it
   is, and from a copy of the data folder whose water (water.vert and water.frag) sees light in
   every lookup of its shadow map (shadow2D(...) made min(shadow2D(...) + 1, 1): no shadow
   anywhere, everything else the same to the bit). Their quotient gives the shadow's own darkening a = 1 -
   Y(as is) / Y(unshadowed) on the water of the mask (3 x 3 box-smoothed), free of the water's
   ripples and reflections; its plateau P is the 95th percentile of a where a > 0.02. Edge:
   from every water pixel with a between 0.4 P and 0.6 P the profile of a is followed along its
   gradient (half-pixel steps, up to 60 pixels either way) to where it first reaches 0.9 P on one
   side and falls to 0.1 P on the other; the width is that distance, the median over the edge's
   pixels (the smoothing widens it by about 2: a hard edge measures about 4). Target: at least 8
   pixels. Depth: the mean Y of the shadow's core (a at least 0.8 P)
   against the water around it (10 to 30 pixels outside the shadow, a below 0.1 P): at most 30 %
   darker (1 - core / around <= 0.30). The darkening the core has of its own (the mean of a over
   it) is printed beside it.
5. Water under the face at 175 s: the face is the largest green region of the mask (centre c,
   width w). A box of water straight below it: columns c +- w / 2, rows from w / 2 below its
   lowest row to 3 w further down; boxes as large left and right of it (centres c -+ 1.5 w), the
   same rows; only water pixels of the mask more than 16 pixels from a light count (a dancer
   passing through a box would decide it). Target: the mean Y of the middle box over
   the mean of the two side boxes at least 2.
6. A lit plank at 158, 161, 164, 167 and 170 s: the most lit plank is the beam holding the
   jetty's brightest spot (the largest 5 x 5 mean of Y over jetty pixels, away from the lights:
   more than 16 pixels from any light or the face in the mask); its pixels are those of the mask
   that carry the same beam hash, 4-connected to the spot (its end and its top face meet on the
   screen; the next board has another hash). Along the beam (its z, from the least to the most
   the frame shows of it, in 12 bins, a bin counted from 5 pixels) the brightest bin's mean Y
   over the mean of the two end bins: at least 2 at the median of the moments.

Each pond moment's mean luminance and mean colour (sRGB, 0..255) is printed too, for a
before/after note. The script exits with status 1 when a target is missed (or the demo warned).
A mask whose shader wrap does not compile (a shader rewritten in another shape) leaves the
measures that need it out, saying so.

Four demo runs: the moments as they are, the class mask, and the two shadow runs (about 2 to 3
minutes in all here). --build DIR takes that build's program and, unless --data says otherwise,
the data folder of the source tree it was built from (its CMakeCache.txt). --keep DIR keeps the
shots and masks and an overlay per measure (what was found, outlined). --selftest checks the
measures on synthetic pictures (a wide blob and a tall one, a sharp and a soft shadow edge, ...)
without the demo, and fails when a measure misses a fault it should catch.

    /usr/bin/python3 tests/bench/pondlight.py [--build build] [--data DIR] [--keep DIR]
    /usr/bin/python3 tests/bench/pondlight.py --selftest
"""
import argparse
import os
import re
import shutil
import sys
import tempfile
import time

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
sys.path.insert(0, HERE)

from tunnellight import SIZE, load, luminance  # the same shots, the same luminance

# Moments (demo seconds) and targets.
DARK_TIMES = (104.0, 120.0, 140.0, 152.0, 170.0, 190.0)
DARK_LEVEL, DARK_LIMIT = 0.02, 0.10
BRIGHT_SHARE, ON_LIGHTS, NEAR_LIGHT = 0.001, 0.95, 12
TITLE_TIMES = (2.0, 8.0, 14.5, 20.0, 26.0, 31.0)
TOP_ROWS, SKY_BLUE = 0.05, (0.08, 0.12)
GLOW_TIME, GLOW_RATIO = 140.0, 2.0
SHADOW_TIME, EDGE_WIDTH, SHADOW_DARK = 120.0, 8.0, 0.30
FACE_TIME, FACE_RATIO = 175.0, 2.0
PLANK_TIMES, PLANK_RATIO, PLANK_BINS = (158.0, 161.0, 164.0, 167.0, 170.0), 2.0, 12


# -- pictures and masks (pictures: H x W x 3 arrays of sRGB levels 0..255) ----------------------
def classes(mask):
    """The class mask's parts as boolean pictures: lights (wisp and dancers), face, moon, water,
    jetty. The jetty is red 0.5 exactly (its green and blue carry its place and beam); the moon,
    drawn without a shader, keeps its own pale grey: grey pixels whose red is not the jetty's
    (the few moon pixels of that red lie within the moon's surroundings, which the measures keep
    away from)."""
    r, g, b = (mask[..., k].astype(int) for k in range(3))
    lights = (r >= 150) & (b >= 128) & (g <= 100)
    face = (g >= 128) & (r <= 100) & (b <= 100)
    water = (b >= 240) & (r <= 15) & (g <= 15)
    jetty = (np.abs(r - 128) <= 1) & ~lights & ~face
    low, high = np.minimum(np.minimum(r, g), b), np.maximum(np.maximum(r, g), b)
    moon = (low >= 60) & (high - low <= 40) & ~jetty
    return {"lights": lights, "face": face, "moon": moon, "water": water, "jetty": jetty}


def box_mean(y, size):
    """Mean of y over the size x size box around each pixel (the picture's edge repeated)."""
    k = size // 2
    p = np.pad(y, k, mode="edge")
    c = np.pad(np.cumsum(np.cumsum(p, axis=0), axis=1), ((1, 0), (1, 0)))
    h, w = y.shape
    return (c[size:size + h, size:size + w] - c[:h, size:size + w] - c[size:size + h, :w]
            + c[:h, :w]) / (size * size)


def grow(mask, radius):
    """mask grown by radius pixels each way (a square)."""
    return box_mean(mask.astype(np.float64), 2 * radius + 1) > 1e-9


def components(mask):
    """Labels of mask's 8-connected regions (0 outside, 1 ..) and their count."""
    labels = np.zeros(mask.shape, dtype=np.int32)
    count = 0
    for y, x in zip(*np.nonzero(mask)):
        if labels[y, x]:
            continue
        count += 1
        labels[y, x] = count
        stack = [(y, x)]
        while stack:
            cy, cx = stack.pop()
            for dy in (-1, 0, 1):
                for dx in (-1, 0, 1):
                    ny, nx = cy + dy, cx + dx
                    if 0 <= ny < mask.shape[0] and 0 <= nx < mask.shape[1] and mask[ny, nx] \
                            and not labels[ny, nx]:
                        labels[ny, nx] = count
                        stack.append((ny, nx))
    return labels, count


def region_from(seed, inside, same=None):
    """The 4-connected region of inside holding seed (y, x); with same(a, b) only across
    neighbours for which it holds."""
    out = np.zeros(inside.shape, dtype=bool)
    if not inside[seed]:
        return out
    out[seed] = True
    stack = [seed]
    while stack:
        cy, cx = stack.pop()
        for ny, nx in ((cy - 1, cx), (cy + 1, cx), (cy, cx - 1), (cy, cx + 1)):
            if 0 <= ny < inside.shape[0] and 0 <= nx < inside.shape[1] and inside[ny, nx] \
                    and not out[ny, nx] and (same is None or same((cy, cx), (ny, nx))):
                out[ny, nx] = True
                stack.append((ny, nx))
    return out


# -- the measures --------------------------------------------------------------------------------
def dark_share(picture):
    """Share of the pixels darker than DARK_LEVEL."""
    return float((luminance(picture) < DARK_LEVEL).mean())


def brightest(picture):
    """The brightest BRIGHT_SHARE of the pixels (luminance at or above that quantile)."""
    y = luminance(picture)
    return y >= np.quantile(y, 1.0 - BRIGHT_SHARE)


def bright_on_lights(picture, lights):
    """Share of the brightest BRIGHT_SHARE of the pixels within NEAR_LIGHT pixels of lights."""
    top = brightest(picture)
    return float((top & grow(lights, NEAR_LIGHT)).sum() / max(top.sum(), 1))


def top_blue(picture):
    """Mean blue 0..1 of the top TOP_ROWS of the rows."""
    rows = max(1, int(round(TOP_ROWS * picture.shape[0])))
    return float(picture[:rows, :, 2].mean() / 255.0)


def reflection_blob(picture, parts):
    """The blob on the water under the largest dancer with water below it: (height / width,
    height, width, the dancer's box, the blob's pixels) or None when no dancer qualifies."""
    lights, water = parts["lights"], parts["water"]
    labels, count = components(lights)
    h, w = lights.shape
    best = None
    for k in range(1, count + 1):
        ys, xs = np.nonzero(labels == k)
        if len(ys) < 20:
            continue
        bottom, cx = int(ys.max()), int(round(xs.mean()))
        under = water[bottom + 1:bottom + 61, cx]
        if len(under) < 60 or under.mean() < 0.5:
            continue
        if best is None or len(ys) > best[0]:
            best = (len(ys), bottom, cx, (int(ys.min()), int(xs.min()), bottom, int(xs.max())))
    if best is None:
        return None
    _, bottom, cx, box = best
    y = luminance(picture)
    # Below the dancer's soft edge, which reaches about as far again as its core.
    top, low = bottom + max(4, bottom - box[0]), min(h, bottom + 300)
    near = water & ~grow(lights, 4)
    rows = slice(top, low)
    beside = np.zeros_like(water)
    for a, b in ((cx - 300, cx - 150), (cx + 150, cx + 300)):
        beside[rows, max(0, a):max(0, min(w, b))] = True
    beside &= near
    level = float(np.median(y[beside])) if beside.sum() >= 50 else 0.0
    region = np.zeros_like(water)
    region[rows, max(0, cx - 100):min(w, cx + 101)] = True
    region &= near
    if region.sum() < 50:
        return None
    excess = np.where(region, box_mean(np.where(region, y - level, 0.0), 3), -1.0)
    peak = np.unravel_index(int(np.argmax(excess)), excess.shape)
    blob = region_from(peak, excess >= 0.5 * excess[peak])
    ys, xs = np.nonzero(blob)
    height, width = int(ys.ptp()) + 1, int(xs.ptp()) + 1
    return height / width, height, width, box, blob


def shadow_edge(shadowed, unshadowed, water):
    """The jetty's shadow from the frames with and without it: (edge width in pixels, 1 - core /
    around, the core's own darkening, plateau P, the darkening a) or None when no shadow shows."""
    ys, yu = luminance(shadowed), luminance(unshadowed)
    a = np.where(yu >= 0.01, np.clip(1.0 - ys / np.maximum(yu, 0.01), 0.0, 1.0), 0.0)
    a = np.where(water, box_mean(np.where(water, a, 0.0), 3) / np.maximum(
        box_mean(water.astype(np.float64), 3), 1e-9), 0.0)
    inner = water & ~grow(~water, 2)
    seen = a[inner & (a > 0.02)]
    if seen.size < 200:
        return None
    plateau = float(np.percentile(seen, 95))
    mid = inner & (a >= 0.4 * plateau) & (a <= 0.6 * plateau)
    gy, gx = np.gradient(box_mean(a, 3))
    py, px = np.nonzero(mid)
    if len(py) == 0:
        return None
    if len(py) > 4000:  # a fixed subsample: the median needs no more
        pick = np.linspace(0, len(py) - 1, 4000).astype(int)
        py, px = py[pick], px[pick]
    g = np.hypot(gy[py, px], gx[py, px])
    ok = g > 1e-6
    py, px, uy, ux = py[ok], px[ok], gy[py, px][ok] / g[ok], gx[py, px][ok] / g[ok]
    steps = np.arange(0.5, 60.5, 0.5)
    h, w = a.shape

    def along(sign):
        yy = np.rint(py[:, None] + sign * uy[:, None] * steps[None, :])
        xx = np.rint(px[:, None] + sign * ux[:, None] * steps[None, :])
        return a[np.clip(yy, 0, h - 1).astype(int), np.clip(xx, 0, w - 1).astype(int)]

    up, down = along(1.0), along(-1.0)
    reach_up = up >= 0.9 * plateau
    reach_down = down <= 0.1 * plateau
    both = reach_up.any(axis=1) & reach_down.any(axis=1)
    if not both.any():
        return None
    widths = steps[np.argmax(reach_up, axis=1)] + steps[np.argmax(reach_down, axis=1)]
    width = float(np.median(widths[both]))
    core = water & (a >= 0.8 * plateau)
    shadow = a >= 0.1 * plateau
    around = water & grow(shadow, 30) & ~grow(shadow, 10) & (a < 0.1 * plateau)
    if core.sum() < 20 or around.sum() < 20:
        return None
    darker = 1.0 - float(ys[core].mean()) / max(float(ys[around].mean()), 1e-6)
    return width, darker, float(a[core].mean()), plateau, a


def face_water(picture, parts):
    """(below / beside, below, left, right, the three boxes) for the largest face region, or
    None without a face or water beside it."""
    labels, count = components(parts["face"])
    if count == 0:
        return None
    sizes = [(labels == k).sum() for k in range(1, count + 1)]
    ys, xs = np.nonzero(labels == 1 + int(np.argmax(sizes)))
    cx, width, bottom = float(xs.mean()), float(xs.ptp() + 1), int(ys.max())
    y = luminance(picture)
    water = parts["water"] & ~grow(parts["lights"], 16)
    h, w = water.shape
    top, low = int(bottom + width / 2), int(bottom + width / 2 + 3 * width)
    boxes, means = [], []
    for centre in (cx, cx - 1.5 * width, cx + 1.5 * width):
        box = np.zeros_like(water)
        box[max(0, top):max(0, min(h, low)),
            max(0, int(centre - width / 2)):max(0, min(w, int(centre + width / 2)))] = True
        box &= water
        boxes.append(box)
        means.append(float(y[box].mean()) if box.sum() >= 30 else None)
    if None in means:
        return None
    below, left, right = means
    return below / max(0.5 * (left + right), 1e-6), below, left, right, boxes


def lit_plank(picture, mask, parts):
    """(peak / ends along the most lit plank, peak, ends, its pixels) or None. The plank: the
    4-connected region of jetty pixels with the beam hash of the brightest spot (its end and its
    top face meet on the screen, the next board's hash differs); along it, its own z from the
    least to the most it shows, in PLANK_BINS bins."""
    jetty = parts["jetty"]
    away = jetty & ~grow(parts["lights"] | parts["face"] | parts["moon"], 16)
    if away.sum() < 100:
        return None
    y = luminance(picture)
    spot = np.where(away, box_mean(np.where(jetty, y, 0.0), 5)
                    / np.maximum(box_mean(jetty.astype(np.float64), 5), 1e-9), -1.0)
    seed = np.unravel_index(int(np.argmax(spot)), spot.shape)
    along = mask[..., 1].astype(int)
    beam = mask[..., 2].astype(int)
    plank = region_from(seed, jetty, lambda p, q: abs(beam[p] - beam[q]) <= 2)
    if plank.sum() < 40:
        return None
    place = along[plank].astype(np.float64)
    lum = y[plank]
    span = max(place.max() - place.min(), 1.0)
    bins = np.minimum(((place - place.min()) / span * PLANK_BINS).astype(int), PLANK_BINS - 1)
    means = [float(lum[bins == k].mean()) for k in range(PLANK_BINS) if (bins == k).sum() >= 5]
    if len(means) < 3:
        return None
    peak, ends = max(means), 0.5 * (means[0] + means[-1])
    return peak / max(ends, 1e-6), peak, ends, plank


# -- the data copies -----------------------------------------------------------------------------
MAIN = r"\bvoid\s+main\s*\(\s*(?:void)?\s*\)"
# A light or the face where it is at least half opaque (its faint halo would tint what lies
# behind it far around), opaque.
OPAQUE = "if (gl_FragColor.a < 0.5) discard;\n    gl_FragColor = vec4(%s, 1.0);"
WRAPS = {  # file: (the renamed main, the new main's body)
    "nimbrel.frag": ("lightDrawn", OPAQUE % "1.0, 0.0, 1.0"),
    "singer.frag": ("faceDrawn", OPAQUE % "0.0, 1.0, 0.0"),
    "water.frag": ("waterDrawn",
                   "gl_FragColor = vec4(0.0, 0.0, 1.0, 1.0) + min(gl_FragColor, vec4(0.0));"),
}
# The jetty: its class, its place along the beam and the beam's hash, where its varyings are
# as today (objPos: the beam's own space; grainAxyPzz: its grain), else its class alone.
JETTY_PLACE = ("gl_FragColor = vec4(0.5, clamp(objPos.z + 0.5, 0.0, 1.0), "
               "fract(dot(grainAxyPzz, vec4(0.371, 0.613, 0.137, 0.291)) + 0.5), "
               "1.0) + min(gl_FragColor, vec4(0.0));")  # a hash of low gain: the same on the beam
JETTY_CLASS = "gl_FragColor = vec4(0.5, 0.0, 0.0, 1.0) + min(gl_FragColor, vec4(0.0));"
# The water without the jetty's shadow: its shadow lookups see light everywhere (the lookup
# still made, so the shadow map's uniform stays in use).
UNSHADOWED = ("vec4 unshadowed(sampler2DShadow map, vec3 at) {\n"
              "    return min(shadow2D(map, at) + 1.0, vec4(1.0));\n}\n")


def wrap(folder, name, renamed, body):
    """Renames the main() of folder/name and adds a main that calls it, then runs body. False
    when the source has no single main()."""
    path = os.path.join(folder, name)
    with open(path) as f:
        source = f.read()
    if len(re.findall(MAIN, source)) != 1:
        return False
    os.remove(path)  # a symlinked data folder must not have its original rewritten
    with open(path, "w") as f:
        f.write(re.sub(MAIN, "void %s()" % renamed, source)
                + "\nvoid main() {\n    %s();\n    %s\n}\n" % (renamed, body))
    return True


def mask_data(data, folder):
    """A copy of data painting each class in its colour; (folder, whether the jetty carries its
    place and beam)."""
    shutil.copytree(data, folder, symlinks=True)
    for name, (renamed, body) in WRAPS.items():
        if not wrap(folder, name, renamed, body):
            print("NOTE: %s has no single main(): its class is missing from the mask" % name)
    with open(os.path.join(data, "wood-night.frag")) as f:
        jetty = f.read()
    placed = all(re.search(r"varying\s+vec[34]\s+%s\s*;" % v, jetty)
                 for v in ("objPos", "grainAxyPzz"))
    if not placed:
        print("NOTE: wood-night.frag has no objPos / grainAxyPzz: no plank measure")
    if not wrap(folder, "wood-night.frag", "jettyDrawn", JETTY_PLACE if placed else JETTY_CLASS):
        print("NOTE: wood-night.frag has no single main(): no jetty in the mask")
        placed = False
    return folder, placed


def unshadowed_data(data, folder):
    """A copy of data whose water sees no shadow (the shadow2D lookups of water.vert and
    water.frag give light), or None when neither looks into the shadow map."""
    shutil.copytree(data, folder, symlinks=True)
    rewritten = 0
    for name in ("water.vert", "water.frag"):
        path = os.path.join(folder, name)
        with open(path) as f:
            source = f.read()
        version = re.match(r"\s*#version[^\n]*\n", source)
        if not re.search(r"\bshadow2D\s*\(", source) or not version:
            continue
        body = re.sub(r"\bshadow2D\s*\(", "unshadowed(", source[version.end():])
        os.remove(path)  # a symlinked data folder must not have its original rewritten
        with open(path, "w") as f:
            f.write(version.group(0) + UNSHADOWED + body)
        rewritten += 1
    if not rewritten:
        print("NOTE: the water makes no shadow2D lookup: the shadow is not measured")
        return None
    return folder


# -- running the demo ----------------------------------------------------------------------------
def shoot(harness, data, times, folder, tag, env=None):
    """One demo run from data taking a shot at each of times into folder: (wall seconds, the
    demo's warnings)."""
    os.makedirs(folder, exist_ok=True)
    args = ["--size", "%dx%d" % SIZE]
    for t in times:
        args += ["--shot", "%g=%s" % (t, os.path.join(folder, "%g.png" % t))]
    print("  %s: %d shots ..." % (tag, len(times)), end="", flush=True)
    began = time.time()
    with harness.Demo(workdir=data, name=tag, args=args, env=env) as demo:
        code = demo.wait_exit(900)
        said = demo.stdout() + demo.stderr()
    took = time.time() - began
    print(" %.1f s" % took, flush=True)
    if code != 0:
        sys.exit("the demo failed (%s) in run %s:\n%s" % (code, tag, said[-3000:]))
    warned = [l for l in said.splitlines() if l.startswith("w> ")
              or (" shader state " in l and not l.endswith(" shader state 1"))]
    return took, ["%s: %s" % (tag, l) for l in warned[:3]]


def source_data(build):
    """The data folder of the source tree build was configured from."""
    with open(os.path.join(build, "CMakeCache.txt")) as f:
        found = re.search(r"^CMAKE_HOME_DIRECTORY:INTERNAL=(.*)$", f.read(), re.M)
    if not found:
        sys.exit("no source tree in %s/CMakeCache.txt: give --data" % build)
    return os.path.join(found.group(1).strip(), "data")


def outline(picture, mask, colour):
    """picture with the edge of mask drawn in colour."""
    edge = grow(mask, 1) & ~mask
    out = picture.copy()
    out[edge] = colour
    return out


def run(args):
    import harness
    harness.NIMBREL = os.path.join(args.build, "runtime", "nimbrel")
    harness.DATA = args.data
    work = tempfile.mkdtemp(prefix="nimbrel-pondlight-")
    harness.OUT = os.path.join(work, "logs")
    if not os.access(harness.NIMBREL, os.X_OK):
        sys.exit("no program at %s" % harness.NIMBREL)
    pond = sorted(set(DARK_TIMES) | {GLOW_TIME, SHADOW_TIME, FACE_TIME} | set(PLANK_TIMES))
    print("Shots at %dx%d (%s, data %s):" % (SIZE[0], SIZE[1], harness.NIMBREL, args.data))
    began = time.time()
    warnings = []
    no_glow = {"NIMBREL_NO_GLOW": "1"}
    d = lambda *p: os.path.join(work, *p)  # noqa: E731
    took, w = shoot(harness, args.data, list(TITLE_TIMES) + pond, d("shots"), "pondlight")
    warnings += w
    masked, placed = mask_data(args.data, d("maskdata"))
    took, w = shoot(harness, masked, pond, d("masks"), "pondlight-mask", no_glow)
    warnings += [x for x in w if "did not link" in x or "state 0" in x]  # the wraps' own
    took, w = shoot(harness, args.data, [SHADOW_TIME, GLOW_TIME], d("plain"), "pondlight-plain",
                    no_glow)
    warnings += w
    unshadowed = unshadowed_data(args.data, d("noshadowdata"))
    if unshadowed:
        took, w = shoot(harness, unshadowed, [SHADOW_TIME], d("unshadowed"),
                        "pondlight-unshadowed", no_glow)
    shot = lambda folder, t: load(d(folder, "%g.png" % t))  # noqa: E731
    failed = []
    kept = {}

    # 1. Dark, and the lights the brightest.
    print()
    print("1. Dark: share of pixels with Y < %.2f (target <= %d %%); the brightest %.1f %% within "
          "%d px of a light, the face or the moon (target >= %d %%)" % (
              DARK_LEVEL, DARK_LIMIT * 100, BRIGHT_SHARE * 100, NEAR_LIGHT, ON_LIGHTS * 100))
    print("%7s %7s %-4s %9s %-4s %6s %6s %6s %6s" % ("time s", "dark %", "ok", "on light", "ok",
                                                    "lum", "R", "G", "B"))
    dark_ok = bright_ok = True
    for t in DARK_TIMES:
        picture = shot("shots", t)
        parts = classes(shot("masks", t))
        share = dark_share(picture)
        sources = parts["lights"] | parts["face"] | parts["moon"]
        on = bright_on_lights(picture, sources)
        top = grow(brightest(picture), 1)
        marked = outline(picture, grow(sources, NEAR_LIGHT), (0, 160, 255))
        marked[top & ~grow(sources, NEAR_LIGHT)] = (255, 0, 0)
        kept["bright-%g.png" % t] = marked
        dark_ok &= share <= DARK_LIMIT
        bright_ok &= on >= ON_LIGHTS
        rgb = picture.reshape(-1, 3).mean(axis=0)
        print("%7.1f %7.1f %-4s %8.1f%% %-4s %6.3f %6.1f %6.1f %6.1f" % (
            t, 100 * share, "pass" if share <= DARK_LIMIT else "FAIL", 100 * on,
            "pass" if on >= ON_LIGHTS else "FAIL", luminance(picture).mean(), *rgb))
    if not dark_ok:
        failed.append("dark")
    if not bright_ok:
        failed.append("lights brightest")

    # 2. The title's sky.
    print()
    print("2. Title sky: mean blue (0..1) of the top %d %% rows (target %.2f .. %.2f)" % (
        TOP_ROWS * 100, SKY_BLUE[0], SKY_BLUE[1]))
    sky_ok = True
    for t in TITLE_TIMES:
        blue = top_blue(shot("shots", t))
        ok = SKY_BLUE[0] <= blue <= SKY_BLUE[1]
        sky_ok &= ok
        print("%7.1f s %7.3f %s" % (t, blue, "pass" if ok else "FAIL"))
    if not sky_ok:
        failed.append("title sky")

    # 3. The reflection under a dancer.
    print()
    print("3. Reflection under a dancer at %g s (no glow): height / width of the blob at half its "
          "peak over the water (target >= %g)" % (GLOW_TIME, GLOW_RATIO))
    found = reflection_blob(shot("plain", GLOW_TIME), classes(shot("masks", GLOW_TIME)))
    if found is None:
        print("  no dancer with water below it, or no water around: FAIL")
        failed.append("reflection")
    else:
        ratio, height, width, box, blob = found
        ok = ratio >= GLOW_RATIO
        print("  dancer at rows %d-%d, columns %d-%d; blob %d x %d px (h x w): %.2f %s" % (
            box[0], box[2], box[1], box[3], height, width, ratio, "pass" if ok else "FAIL"))
        kept["reflection.png"] = outline(shot("plain", GLOW_TIME), blob, (0, 255, 255))
        if not ok:
            failed.append("reflection")

    # 4. The jetty's shadow.
    print()
    print("4. The jetty's shadow at %g s: edge width 10-90 %% (target >= %g px), 1 - core / "
          "water around (target <= %d %%)" % (SHADOW_TIME, EDGE_WIDTH, SHADOW_DARK * 100))
    found = None
    if unshadowed:
        found = shadow_edge(shot("plain", SHADOW_TIME), shot("unshadowed", SHADOW_TIME),
                            classes(shot("masks", SHADOW_TIME))["water"])
    if found is None:
        print("  no shadow on the water: FAIL")
        failed.append("shadow")
    else:
        width, darker, own, plateau, a = found
        ok = width >= EDGE_WIDTH and darker <= SHADOW_DARK
        print("  plateau %.2f; edge %.1f px %s; core %.0f %% darker than the water around %s "
              "(its own darkening %.0f %%)" % (
                  plateau, width, "pass" if width >= EDGE_WIDTH else "FAIL", 100 * darker,
                  "pass" if darker <= SHADOW_DARK else "FAIL", 100 * own))
        grey = np.clip(a / max(plateau, 1e-6), 0, 1)[..., None] * np.array([255, 128, 0])
        kept["shadow.png"] = np.maximum(shot("plain", SHADOW_TIME), grey).astype(np.uint8)
        if not ok:
            failed.append("shadow")

    # 5. The water under the face.
    print()
    print("5. Water under the face at %g s: mean Y below it over beside it (target >= %g)" % (
        FACE_TIME, FACE_RATIO))
    found = face_water(shot("shots", FACE_TIME), classes(shot("masks", FACE_TIME)))
    if found is None:
        print("  no face, or no water below and beside it: FAIL")
        failed.append("face water")
    else:
        ratio, below, left, right, boxes = found
        ok = ratio >= FACE_RATIO
        print("  below %.4f, left %.4f, right %.4f: %.2f %s" % (below, left, right, ratio,
                                                                "pass" if ok else "FAIL"))
        picture = shot("shots", FACE_TIME)
        for box, colour in zip(boxes, ((0, 255, 255), (255, 0, 255), (255, 0, 255))):
            picture = outline(picture, box, colour)
        kept["face.png"] = picture
        if not ok:
            failed.append("face water")

    # 6. A lit plank.
    print()
    print("6. The most lit plank: its brightest part over its ends, along the beam (target: "
          "median >= %g)" % PLANK_RATIO)
    if not placed:
        print("  the mask carries no place along the beams: not measured: FAIL")
        failed.append("plank")
    else:
        ratios = []
        for t in PLANK_TIMES:
            picture = shot("shots", t)
            found = lit_plank(picture, shot("masks", t), classes(shot("masks", t)))
            if found is None:
                print("%7.1f s  no plank away from the lights" % t)
                continue
            ratio, peak, ends, plank = found
            ratios.append(ratio)
            print("%7.1f s  peak %.3f, ends %.3f: %.2f (%d px)" % (t, peak, ends, ratio,
                                                                  plank.sum()))
            kept["plank-%g.png" % t] = outline(picture, plank, (0, 255, 255))
        median = float(np.median(ratios)) if ratios else 0.0
        ok = median >= PLANK_RATIO
        print("  median %.2f %s" % (median, "pass" if ok else "FAIL"))
        if not ok:
            failed.append("plank")

    print()
    print("Time: %.1f s in all (four runs)" % (time.time() - began))
    if warnings:
        print("\nThe demo warned:\n" + "\n".join(warnings))
        failed.append("warnings")
    if args.keep:
        os.makedirs(args.keep, exist_ok=True)
        for folder in ("shots", "masks", "plain", "unshadowed"):
            if os.path.isdir(d(folder)):
                shutil.copytree(d(folder), os.path.join(args.keep, folder), dirs_exist_ok=True)
        for name, picture in kept.items():
            Image.fromarray(picture.astype(np.uint8)).save(os.path.join(args.keep, name))
    shutil.rmtree(work, ignore_errors=True)
    print()
    print("missed: " + ", ".join(failed) if failed else "every target met")
    return 1 if failed else 0


# -- self test -----------------------------------------------------------------------------------
def selftest():
    """The measures on synthetic pictures, each with a case it must pass and one it must fail."""
    checks = []

    def check(name, held):
        checks.append((name, bool(held)))

    h, w = 200, 320
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float64)

    def picture(y):
        """A grey picture of luminance y (0..1)."""
        return np.repeat(np.clip(np.rint(y * 255), 0, 255).astype(np.uint8)[..., None], 3, axis=2)

    def mask_of(lights=None, face=None, water=None, jetty=None, along=None, beam=None):
        m = np.zeros((h, w, 3), dtype=np.uint8)
        if water is not None:
            m[water] = (0, 0, 255)
        if jetty is not None:
            m[jetty] = np.stack([np.full(jetty.sum(), 128), along[jetty], beam[jetty]], axis=1)
        if lights is not None:
            m[lights] = (255, 0, 255)
        if face is not None:
            m[face] = (0, 255, 0)
        return m

    # Dark share and the brightest pixels.
    check("dark: a black picture is all dark", dark_share(picture(np.zeros((h, w)))) == 1.0)
    check("dark: a lifted night is not", dark_share(picture(np.full((h, w), 0.03))) == 0.0)
    light = (yy - 50) ** 2 + (xx - 60) ** 2 < 36
    night = np.full((h, w), 0.05)
    lit = picture(np.where(light, 1.0, night))
    check("brightest: a light's core lies on the light", bright_on_lights(lit, light) == 1.0)
    glint = picture(np.where((yy > 150) & (yy < 160) & (xx > 200) & (xx < 300), 1.0,
                             np.where(light, 0.9, night)))
    check("brightest: a glint on the water brighter than the light fails",
          bright_on_lights(glint, light) < ON_LIGHTS)

    # The title's sky.
    sky = np.zeros((h, w, 3), dtype=np.uint8)
    sky[:, :, 2] = np.clip(np.rint(25 * (1 - yy / h)), 0, 255).astype(np.uint8)
    check("title sky: blue 25 on top is within the target",
          SKY_BLUE[0] <= top_blue(sky) <= SKY_BLUE[1])
    check("title sky: black is not", top_blue(np.zeros((h, w, 3), np.uint8)) < SKY_BLUE[0])

    # The reflection: a dancer over water, a tall streak or a wide pool under it.
    water = yy > 40
    dancer = (yy - 35) ** 2 + (xx - 160) ** 2 < 25
    base = 0.05 + 0.01 * np.sin(xx * 0.7) * np.sin(yy * 1.3)
    parts = {"lights": dancer, "water": water & ~dancer, "face": np.zeros_like(water),
             "jetty": np.zeros_like(water)}
    tall = base + 0.3 * np.exp(-((xx - 160) / 6.0) ** 2 - ((yy - 100) / 40.0) ** 2)
    wide = base + 0.3 * np.exp(-((xx - 160) / 30.0) ** 2 - ((yy - 60) / 10.0) ** 2)
    r_tall = reflection_blob(picture(np.where(dancer, 1.0, tall)), parts)
    r_wide = reflection_blob(picture(np.where(dancer, 1.0, wide)), parts)
    check("reflection: a tall streak reaches 2", r_tall is not None and r_tall[0] >= GLOW_RATIO)
    check("reflection: a wide pool does not", r_wide is not None and r_wide[0] < 1.0)

    # The shadow: a half-plane of water darkened by 25 %, with a sharp or a soft edge.
    water = np.ones((h, w), dtype=bool)
    ripples = 0.08 + 0.03 * np.sin(xx * 0.9 + yy * 0.4)
    for edge, darkness, wide_enough in ((0.5, 0.25, False), (6.0, 0.25, True)):
        s = darkness / (1 + np.exp((xx - 160) / edge))
        r = shadow_edge(picture(ripples * (1 - s)), picture(ripples), water)
        expected = 2.2 * edge * 2  # 10-90 % of a logistic: 2 ln 9 times its scale
        check("shadow: an edge of scale %.1f measures %s" % (edge, "wide" if wide_enough else
                                                             "sharp"),
              r is not None and (r[0] >= EDGE_WIDTH) == wide_enough
              and abs(r[0] - expected) <= max(2.0, 0.3 * expected))
        check("shadow: 25 %% darkness within the limit (edge %.1f)" % edge,
              r is not None and abs(r[1] - darkness) < 0.05 and r[1] <= SHADOW_DARK)
    r = shadow_edge(picture(ripples * (1 - 0.6 / (1 + np.exp((xx - 160) / 6.0)))),
                    picture(ripples), water)
    check("shadow: 60 % darker fails", r is not None and r[1] > SHADOW_DARK)

    # The water under the face: lit below it, or lit evenly.
    face = (yy - 30) ** 2 + (xx - 160) ** 2 < 400
    water = (yy > 60) & ~face
    parts = {"lights": np.zeros_like(face), "face": face, "water": water,
             "jetty": np.zeros_like(face)}
    pool = 0.04 + 0.2 * np.exp(-((xx - 160) / 15.0) ** 2)
    r_pool = face_water(picture(np.where(face, 0.9, pool)), parts)
    r_even = face_water(picture(np.where(face, 0.9, 0.05)), parts)
    check("face: water lit below the face reaches 2",
          r_pool is not None and r_pool[0] >= FACE_RATIO)
    check("face: evenly lit water does not", r_even is not None and r_even[0] < 1.2)

    # The plank: two beams side by side; the upper one lit in its middle or evenly.
    jetty = (yy > 100) & (yy < 140) & (xx > 40) & (xx < 280)
    along = np.clip(np.rint((xx - 40) / 240 * 255), 0, 255)
    beam = np.where(yy < 120, 60, 200)
    none = np.zeros_like(jetty)
    parts = {"lights": none, "face": none, "moon": none,
             "water": np.zeros_like(jetty), "jetty": jetty}
    m = mask_of(jetty=jetty, along=along, beam=beam)
    pooled = np.where(jetty & (yy < 120), 0.05 + 0.3 * np.exp(-((xx - 160) / 40.0) ** 2), 0.04)
    r = lit_plank(picture(pooled), m, parts)
    check("plank: light pooled mid-beam reaches 2", r is not None and r[0] >= PLANK_RATIO
          and r[3][110, 160] and not r[3][130, 160])
    r = lit_plank(picture(np.where(jetty & (yy < 120), 0.3, 0.04)), m, parts)
    check("plank: an evenly lit beam does not", r is not None and r[0] < 1.2)

    for name, held in checks:
        print("%-62s %s" % (name, "ok" if held else "WRONG"))
    wrong = [n for n, held in checks if not held]
    print("%d passed, %d failed" % (len(checks) - len(wrong), len(wrong)))
    return 1 if wrong else 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--data", help="the data folder to run in (default: the build's source tree's)")
    ap.add_argument("--keep", metavar="DIR", help="keep the shots, masks and overlays")
    ap.add_argument("--selftest", action="store_true",
                    help="check the measures on synthetic pictures, without the demo")
    args = ap.parse_args()
    if args.selftest:
        sys.exit(selftest())
    args.build = os.path.abspath(args.build)
    args.data = os.path.abspath(args.data or source_data(args.build))
    sys.exit(run(args))


if __name__ == "__main__":
    main()
