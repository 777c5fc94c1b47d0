#!/usr/bin/env python3
"""Tunnel light: how the mine tunnel is lit, measured on shots of the real demo at 1024 x 768
(the shot defaults: anti-aliased, whole picture).

Luminance is Y = 0.2126 R + 0.7152 G + 0.0722 B (Rec. 709 weights) on the sRGB values / 255, as
they are stored (not linearised). Four targets, each printed with its value and pass or FAIL:

1. Torch hand-overs. The ride: the scene clock t (ms) is 20000 where the tunnel starts and runs
   with demo time; the train's speed is 0.0001 + (t - 20000) / 30 000 000, its track parameter
   s = speed x t (held at the path's end, about 205.6). The lit torch is the multiple of 10 among
   trunc(s) - 3 ... trunc(s) + 6, so it changes where s crosses 10 m + 4. Around every such
   crossing before the plunge (s = 4 ... 194; past s = 200 the picture goes black), consecutive
   1/60-s frames (the shots' virtual clock) are shot over +-WINDOW s (default 0.2) and the mean
   luminance of each is taken; the step between two frames is the difference of their means.
   "At" is the largest step within 3 frames of the predicted crossing (the frame whose s, with
   the speed of the frame before, first reaches 10 m + 4), "away" the largest elsewhere in the
   window: the baseline of the flames' flicker and the ride (up to 0.007 late in the ride, where
   the train nears the next torch fast). "Worst@" is where the window's largest step lies, in
   frames from the predicted one: 0 when it is the hand-over's. Target: the step at every
   hand-over at most 0.005; the baseline is shown, not held.
2. Near a torch: moments where the look-at point is NEAR path units (default 0.5) short of a
   torch: torches 20, 50, 80 and 150, two on each side of the track, over the ride (the flames of
   130 and 140 hide behind the carts there). The brightest 0.5 % of the pixels at least 0.6 (the
   99.5th percentile of the luminance); a flame's core at least 0.9, measured as the largest
   luminance box-averaged over 5 x 5 pixels (so that no single pixel, a glint on a cart's edge,
   decides); among the darkest 30 % of the pixels (by luminance) the mean blue at least the mean
   red (the night is cool, not orange mud).
3. Acts: the frames at 45, 70 and 92 s differ pairwise by Delta E (CIE76) of at least 8, where
   each frame's colour is the mean of its per-pixel CIELAB values (sRGB to XYZ, D65 white). The
   Delta E of the frames' mean sRGB colours is printed beside it, for comparison.
4. Texture: the standard deviation of the luminance within 32 x 32 tiles, averaged over the
   tiles, at 38, 45, 60, 70, 86 and 92 s and at the near-torch moments. The bottom third of the
   frame (the tiles wholly inside it) at least 0.03. Lit rock at least 0.05. What is rock: a
   second run draws the same moments from a copy of the data folder whose rock fragment shader
   is wrapped to paint every rock fragment magenta (the original still runs first, so its
   uniforms stay in use); that masks the rock exactly, whatever colour the rock, the timber or
   the light have. A tile is lit rock when at least 95 % of its pixels are rock in the mask and
   its mean luminance in the real frame is at least 0.05 (rock that only the ambient light
   reaches lies at 0.01-0.04 today). A moment with fewer than 4 such tiles shows no lit rock and
   is not held to it; the target fails when no moment shows lit rock at all.

Each moment's mean luminance and mean colour (sRGB, 0..255) is printed too, for a before/after
note. The script exits with status 1 when a target is missed (or the demo warned).

Every hand-over frame and every moment is shot in one run of the demo (510 shots: about 3 minutes
here, 5 to 6 with the heavier shaders of the first lighting pass), the rock mask in a second (10
shots, about 10 s); --quick takes the hand-overs at s = 44, 64, 84 and 184 only (1 to 2 minutes
in all). --keep DIR keeps each moment's shot (moments/), the same with the rock mask tinted
magenta and the lit rock tiles outlined in cyan (rock/), the two frames of the largest step of
the three worst hand-overs (handovers/) and every window's mean luminances (handovers.csv).
--selftest checks the measures and the judging on synthetic pictures (an artificial step at a
hand-over, a lone bright pixel, a warm night, smooth rock, ...) without the demo, and fails when
a measure misses a fault it should catch.

    /usr/bin/python3 tests/bench/tunnellight.py [--build build] [--data data] [--quick]
                                                [--window 0.2] [--near 0.5] [--keep DIR]
    /usr/bin/python3 tests/bench/tunnellight.py --selftest
"""
import argparse
import csv
import math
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

SIZE = (1024, 768)
FPS = 60.0
LUMA = np.array([0.2126, 0.7152, 0.0722])  # Rec. 709

# The ride (scene clock in ms; path units).
CLOCK_AT_START = 20000.0
SPEED_AT_START = 0.0001
ACCELERATION = 1.0 / 30000000.0  # speed per ms
PATH_END = 205.6
PLUNGE = 200.0  # past it the view stops following the path down and the picture goes black
TORCH_EVERY = 10
HANDOVER_AT = 4  # the lit torch changes where s crosses 10 m + 4
QUICK_HANDOVERS = (44, 64, 84, 184)  # --quick: the two first seen, and the worst two of c04ae69

# Targets.
STEP_LIMIT = 0.005
NEAR_PERCENTILE, NEAR_BRIGHT = 99.5, 0.6
CORE_BOX, CORE_LIMIT = 5, 0.9
DARK_SHARE = 0.30
ACT_TIMES, ACT_DELTA_E = (45.0, 70.0, 92.0), 8.0
TILE = 32
BOTTOM_STD, ROCK_STD = 0.03, 0.05
ROCK_COVER, ROCK_LIT, ROCK_MIN_TILES = 0.95, 0.05, 4
TEXTURE_TIMES = (38.0, 45.0, 60.0, 70.0, 86.0, 92.0)
NEAR_TORCHES = (20, 50, 80, 150)  # flames in sight at 0.5 (130 and 140 hide behind the carts)
AT_FRAMES = 3  # "at the hand-over": steps within this many frames of the predicted one


# -- the ride ---------------------------------------------------------------------------------
def scene_clock(seconds, tunnel_start):
    """The tunnel's scene clock (ms) at demo time seconds."""
    return CLOCK_AT_START + (seconds - tunnel_start) * 1000.0


def time_of_track(s, tunnel_start):
    """Demo time (s) where the track parameter reaches s (below the path's end)."""
    a = ACCELERATION
    b = SPEED_AT_START - CLOCK_AT_START * ACCELERATION
    t = (-b + math.sqrt(b * b + 4.0 * a * s)) / (2.0 * a)
    return tunnel_start + (t - CLOCK_AT_START) / 1000.0


def frame_track(n, tunnel_start):
    """s of the frame drawn at frame time n / 60 s: speed of the frame before times its clock."""
    t = scene_clock(n / FPS, tunnel_start)
    before = scene_clock((n - 1) / FPS, tunnel_start)
    return min((SPEED_AT_START + (before - CLOCK_AT_START) * ACCELERATION) * t, PATH_END)


def handovers(span, window, only=None):
    """[(s of the crossing, its demo time, [frame numbers of the window], index in the window of
    the first frame past the crossing)] for every crossing whose window lies inside span."""
    start, end = span
    out = []
    m = 0
    while TORCH_EVERY * m + HANDOVER_AT < PLUNGE:
        s = TORCH_EVERY * m + HANDOVER_AT
        m += 1
        if only is not None and s not in only:
            continue
        at = time_of_track(s, start)
        if at - window <= start + 0.05 or at + window >= end - 0.05:
            continue
        n = int(round(at * FPS))
        while frame_track(n, start) >= s:
            n -= 1
        while frame_track(n, start) < s:
            n += 1
        half = int(round(window * FPS))
        frames = list(range(n - half, n + half + 1))
        out.append((s, at, frames, half))
    return out


def request_time(frame):
    """The --shot time that takes frame (drawn at about frame / 60 s): half a frame before it, so
    that the first frame at or after it is that frame whatever the clock's rounding."""
    return (frame - 0.5) / FPS


def near_moments(span, near):
    """[(name, demo time, torch)]: the look-at point near path units short of each torch."""
    return [("near-%d" % torch, round(time_of_track(torch - near, span[0]), 3), torch)
            for torch in NEAR_TORCHES if torch - near < PATH_END]


# -- measures (pictures: H x W x 3 arrays of sRGB levels 0..255) --------------------------------
def luminance(picture):
    """Per-pixel luminance 0..1."""
    return picture.astype(np.float64) @ LUMA / 255.0


def mean_luminance(picture):
    return float(luminance(picture).mean())


def steps(means):
    """|difference| between consecutive frames' mean luminances."""
    return np.abs(np.diff(np.asarray(means, dtype=np.float64)))


def judge_handover(means, crossing):
    """(largest step within AT_FRAMES of the crossing, largest step elsewhere, offset in frames of
    the window's largest step from the crossing's, ok: the step at the hand-over within the
    limit). crossing: index of the first frame past it; step k lies between frames k and k + 1, so
    the crossing's own step is crossing - 1."""
    d = steps(means)
    own = crossing - 1
    near = [k for k in range(len(d)) if abs(k - own) <= AT_FRAMES]
    far = [k for k in range(len(d)) if abs(k - own) > AT_FRAMES]
    at = float(d[near].max()) if near else 0.0
    away = float(d[far].max()) if far else 0.0
    worst = int(np.argmax(d))
    return at, away, worst - own, at <= STEP_LIMIT


def box_max(y, size):
    """Largest mean of y over size x size boxes wholly inside the picture."""
    c = np.pad(np.cumsum(np.cumsum(y, axis=0), axis=1), ((1, 0), (1, 0)))
    sums = c[size:, size:] - c[:-size, size:] - c[size:, :-size] + c[:-size, :-size]
    return float(sums.max() / (size * size))


def darkest(picture, share):
    """Mean (R, G, B) levels of the darkest share of the pixels by luminance."""
    flat = picture.reshape(-1, 3).astype(np.float64)
    count = max(1, int(len(flat) * share))
    idx = np.argpartition(flat @ LUMA, count - 1)[:count]
    return flat[idx].mean(axis=0)


def near_torch(picture):
    """(99.5th percentile of the luminance, the core: largest 5 x 5 mean of the luminance, mean
    (R, G, B) of the darkest 30 %, ok)."""
    y = luminance(picture)
    bright = float(np.percentile(y, NEAR_PERCENTILE))
    core = box_max(y, CORE_BOX)
    dark = darkest(picture, DARK_SHARE)
    ok = bright >= NEAR_BRIGHT and core >= CORE_LIMIT and dark[2] >= dark[0]
    return bright, core, dark, ok


def srgb_to_lab(picture):
    """Per-pixel CIELAB (D65 white) of sRGB levels 0..255: (..., 3) array of L*, a*, b*."""
    c = picture.astype(np.float64) / 255.0
    lin = np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    m = np.array([[0.4124564, 0.3575761, 0.1804375],
                  [0.2126729, 0.7151522, 0.0721750],
                  [0.0193339, 0.1191920, 0.9503041]])
    xyz = lin @ m.T / np.array([0.95047, 1.0, 1.08883])
    e = 216.0 / 24389.0
    f = np.where(xyz > e, np.cbrt(xyz), (24389.0 / 27.0 * xyz + 16.0) / 116.0)
    return np.stack([116.0 * f[..., 1] - 16.0, 500.0 * (f[..., 0] - f[..., 1]),
                     200.0 * (f[..., 1] - f[..., 2])], axis=-1)


def mean_lab(picture):
    """The mean of the per-pixel CIELAB values."""
    return srgb_to_lab(picture).reshape(-1, 3).mean(axis=0)


def delta_e(a, b):
    """CIE76 Delta E between two Lab colours."""
    return float(np.linalg.norm(np.asarray(a) - np.asarray(b)))


def tile_stats(picture):
    """(standard deviation, mean) of the luminance of each whole 32 x 32 tile, as (rows, columns)
    arrays."""
    y = luminance(picture)
    rows, cols = y.shape[0] // TILE, y.shape[1] // TILE
    tiles = y[:rows * TILE, :cols * TILE].reshape(rows, TILE, cols, TILE)
    return tiles.std(axis=(1, 3)), tiles.mean(axis=(1, 3))


def bottom_texture(picture):
    """Mean of the tiles' luminance deviation over the tiles wholly in the bottom third."""
    std, _ = tile_stats(picture)
    first = int(math.ceil(picture.shape[0] * 2.0 / 3.0 / TILE))
    return float(std[first:].mean())


def rock_mask(mask_picture):
    """Pixels the mask run painted magenta (the rock), anti-aliased edges half covered or more."""
    p = mask_picture.astype(np.int32)
    return (p[..., 0] >= 160) & (p[..., 1] <= 80) & (p[..., 2] >= 160)


def rock_texture(picture, mask):
    """(mean of the tiles' luminance deviation over the lit rock tiles or None, their count, the
    (rows, columns) array of which tiles are lit rock)."""
    std, mean = tile_stats(picture)
    rows, cols = std.shape
    cover = mask[:rows * TILE, :cols * TILE].reshape(rows, TILE, cols, TILE).mean(axis=(1, 3))
    lit = (cover >= ROCK_COVER) & (mean >= ROCK_LIT)
    count = int(lit.sum())
    return (float(std[lit].mean()) if count >= ROCK_MIN_TILES else None), count, lit


# -- the rock mask's data folder --------------------------------------------------------------
MASK_MAIN = """
// Added by tests/bench/tunnellight.py: the rock as drawn, then painted magenta. Adding the
// drawn colour's non-positive part keeps every uniform of the original in use.
void main() {
    rockDrawn();
    gl_FragColor = vec4(1.0, 0.0, 1.0, 1.0) + min(gl_FragColor, vec4(0.0));
}
"""


def mask_data(data, folder):
    """A copy of the data folder whose rock.frag paints every rock fragment magenta."""
    shutil.copytree(data, folder, symlinks=True)
    path = os.path.join(folder, "rock.frag")
    with open(path) as f:
        source = f.read()
    pattern = r"\bvoid\s+main\s*\(\s*(?:void)?\s*\)"
    if len(re.findall(pattern, source)) != 1:
        sys.exit("rock.frag: no single main() to wrap for the rock mask")
    os.remove(path)  # a symlinked data folder must not have its original rewritten
    with open(path, "w") as f:
        f.write(re.sub(pattern, "void rockDrawn()", source) + MASK_MAIN)
    return folder


# -- running the demo --------------------------------------------------------------------------
def load(path):
    return np.asarray(Image.open(path).convert("RGB"))


def shoot(runner, shots, folder, tag):
    """One demo run taking every (demo seconds, file name) shot into folder: wall seconds."""
    os.makedirs(folder, exist_ok=True)
    args = ["--size", "%dx%d" % SIZE]
    for seconds, name in shots:
        args += ["--shot", "%.6f=%s" % (seconds, os.path.join(folder, name))]
    print("  %s: %d shots ..." % (tag, len(shots)), end="", flush=True)
    code, took, err = runner.run(tag, args, timeout=1800)
    print(" %.1f s" % took, flush=True)
    if code != 0:
        sys.exit("the demo failed (%s) in run %s:\n%s" % (code, tag, err[-3000:]))
    return took


def moment_name(seconds):
    return "%06.2fs" % seconds


def run(args):
    import harness
    from aa import Runner
    harness.NIMBREL = os.path.join(args.build, "runtime", "nimbrel")
    harness.DATA = args.data
    work = tempfile.mkdtemp(prefix="nimbrel-tunnellight-")
    harness.OUT = os.path.join(work, "logs")
    runner = Runner(harness, harness.NIMBREL)
    runner.wait_for_program()
    span = harness.scene_span("tunnel")

    windows = handovers(span, args.window, QUICK_HANDOVERS if args.quick else None)
    near = near_moments(span, args.near)
    moments = sorted(set(TEXTURE_TIMES) | set(ACT_TIMES) | {t for _, t, _ in near})
    texture_times = sorted(set(TEXTURE_TIMES) | {t for _, t, _ in near})

    shots = [(t, "moment-%s.png" % moment_name(t)) for t in moments]
    for s, _, frames, _ in windows:
        shots += [(request_time(n), "s%03d-f%05d.png" % (s, n)) for n in frames]
    began = time.time()
    print("Shots at %dx%d (%s, data %s):" % (SIZE[0], SIZE[1], harness.NIMBREL, args.data))
    shot_seconds = shoot(runner, shots, os.path.join(work, "shots"), "tunnellight")
    masked = mask_data(args.data, os.path.join(work, "maskdata"))
    harness.DATA = masked
    mask_seconds = shoot(runner, [(t, "mask-%s.png" % moment_name(t)) for t in texture_times],
                         os.path.join(work, "masks"), "tunnellight-mask")
    harness.DATA = args.data

    shots_dir, masks_dir = os.path.join(work, "shots"), os.path.join(work, "masks")
    failed = []

    # 1. Torch hand-overs.
    results = []
    duplicates = 0
    for s, at, frames, crossing in windows:
        pictures = [load(os.path.join(shots_dir, "s%03d-f%05d.png" % (s, n))) for n in frames]
        duplicates += sum(np.array_equal(a, b) for a, b in zip(pictures, pictures[1:]))
        means = [mean_luminance(p) for p in pictures]
        step_at, away, where, ok = judge_handover(means, crossing)
        worst = int(np.argmax(steps(means)))
        results.append((s, at, frames, crossing, means, step_at, away, where, ok, worst))
    print()
    print("1. Torch hand-overs: mean luminance steps between consecutive 1/60-s frames, +-%.2f s "
          "(target: the step at each hand-over <= %.3f)" % (args.window, STEP_LIMIT))
    print("%5s %7s %6s %8s %8s %8s %-4s" % ("s", "time s", "lum", "at", "away", "worst@", "ok"))
    for s, at, frames, crossing, means, step_at, away, where, ok, _ in results:
        print("%5d %7.3f %6.3f %8.4f %8.4f %+8d %-4s" % (
            s, at, means[crossing], step_at, away, where, "pass" if ok else "FAIL"))
    by_step = sorted(results, key=lambda r: -r[5])
    if results:
        print("worst three at the hand-over: %s" % ", ".join(
            "s=%d (%.2f s) %.4f" % (r[0], r[1], r[5]) for r in by_step[:3]))
        largest_at = max(r[5] for r in results)
        largest_away = max(r[6] for r in results)
        ok = all(r[8] for r in results)
        print("largest step at a hand-over %.4f, away from one %.4f: %s" % (
            largest_at, largest_away, "pass" if ok else "FAIL"))
        if not ok:
            failed.append("torch hand-overs")
    if duplicates:
        print("NOTE: %d pairs of consecutive shots were the same picture (a frame taken twice?)"
              % duplicates)

    # 2. Near a torch.
    print()
    print("2. Near a torch (look-at point %.2g path units short of it): brightest %.1f %% >= %.1f, "
          "core (max %dx%d mean) >= %.1f, darkest %d %%: mean blue >= mean red" % (
              args.near, 100 - NEAR_PERCENTILE, NEAR_BRIGHT, CORE_BOX, CORE_BOX, CORE_LIMIT,
              DARK_SHARE * 100))
    print("%-9s %7s %7s %7s %6s %6s %6s %-4s" % ("torch", "time s", "p99.5", "core", "dark R",
                                                "dark B", "B-R", "ok"))
    all_near = True
    for name, t, torch in near:
        bright, core, dark, ok = near_torch(load(os.path.join(shots_dir, "moment-%s.png"
                                                              % moment_name(t))))
        all_near &= ok
        print("%-9s %7.2f %7.3f %7.3f %6.1f %6.1f %+6.1f %-4s" % (
            torch, t, bright, core, dark[0], dark[2], dark[2] - dark[0], "pass" if ok else "FAIL"))
    if not all_near:
        failed.append("near a torch")

    # 3. Acts.
    print()
    print("3. Acts: Delta E (CIE76) of the mean per-pixel CIELAB (D65) >= %g; of the mean sRGB "
          "colour in brackets" % ACT_DELTA_E)
    labs, means = {}, {}
    for t in ACT_TIMES:
        picture = load(os.path.join(shots_dir, "moment-%s.png" % moment_name(t)))
        labs[t] = mean_lab(picture)
        means[t] = srgb_to_lab(picture.reshape(-1, 3).mean(axis=0))
        print("  %5.1f s: L* %5.1f a* %+5.1f b* %+5.1f" % ((t,) + tuple(labs[t])))
    acts_ok = True
    for i, a in enumerate(ACT_TIMES):
        for b in ACT_TIMES[i + 1:]:
            de = delta_e(labs[a], labs[b])
            ok = de >= ACT_DELTA_E
            acts_ok &= ok
            print("  %5.1f - %5.1f s: %5.2f (%5.2f) %s" % (a, b, de, delta_e(means[a], means[b]),
                                                          "pass" if ok else "FAIL"))
    if not acts_ok:
        failed.append("acts")

    # 4. Texture, and 5. each moment's luminance and colour.
    print()
    print("4. Texture: luminance deviation in %dx%d tiles, averaged: bottom third >= %.2f, lit "
          "rock >= %.2f (tiles >= %d %% rock, mean luminance >= %.2f)" % (
              TILE, TILE, BOTTOM_STD, ROCK_STD, ROCK_COVER * 100, ROCK_LIT))
    print("%7s %7s %-4s %9s %6s %-4s" % ("time s", "bottom", "ok", "lit rock", "tiles", "ok"))
    texture_ok, rock_seen = True, False
    tiles = {}
    for t in texture_times:
        picture = load(os.path.join(shots_dir, "moment-%s.png" % moment_name(t)))
        mask = rock_mask(load(os.path.join(masks_dir, "mask-%s.png" % moment_name(t))))
        bottom = bottom_texture(picture)
        rock, count, lit = rock_texture(picture, mask)
        tiles[t] = (mask, lit)
        bottom_ok = bottom >= BOTTOM_STD
        rock_ok = rock is None or rock >= ROCK_STD
        rock_seen |= rock is not None
        texture_ok &= bottom_ok and rock_ok
        print("%7.2f %7.4f %-4s %9s %6d %-4s" % (
            t, bottom, "pass" if bottom_ok else "FAIL", "-" if rock is None else "%.4f" % rock,
            count, "" if rock is None else ("pass" if rock_ok else "FAIL")))
    if not rock_seen:
        print("no moment shows lit rock (%d tiles or more): FAIL" % ROCK_MIN_TILES)
    if not (texture_ok and rock_seen):
        failed.append("texture")

    print()
    print("5. Moments: mean luminance and mean colour (sRGB 0..255)")
    print("%7s %6s %6s %6s %6s  %s" % ("time s", "lum", "R", "G", "B", "what"))
    torch_at = {t: torch for _, t, torch in near}
    kinds = {t: ", ".join(([("acts")] if t in ACT_TIMES else [])
                          + (["texture"] if t in TEXTURE_TIMES else [])
                          + (["near torch %d" % torch_at[t]] if t in torch_at else []))
             for t in moments}
    for t in moments:
        picture = load(os.path.join(shots_dir, "moment-%s.png" % moment_name(t)))
        rgb = picture.reshape(-1, 3).mean(axis=0)
        print("%7.2f %6.3f %6.1f %6.1f %6.1f  %s" % ((t, mean_luminance(picture)) + tuple(rgb)
                                                   + (kinds[t],)))

    print()
    print("Time: %d shots in %.1f s, the rock mask %.1f s; %.1f s in all" % (
        len(shots), shot_seconds, mask_seconds, time.time() - began))
    if runner.warnings:
        print("\nThe demo warned:\n" + "\n".join(runner.warnings))
        failed.append("warnings")
    if len(runner.builds) > 1:
        print("\nNOTE: the program was rebuilt during the benchmark: the numbers mix builds")

    if args.keep:
        keep(args.keep, shots_dir, masks_dir, moments, tiles, by_step[:3], results)
    shutil.rmtree(work, ignore_errors=True)
    print()
    print("missed: " + ", ".join(failed) if failed else "every target met")
    return 1 if failed else 0


def rock_picture(picture, mask, lit):
    """The shot with the rock mask's pixels tinted magenta and the lit rock tiles outlined."""
    out = picture.astype(np.float64)
    out[mask] = 0.6 * out[mask] + 0.4 * np.array([255.0, 0.0, 255.0])
    for row, col in zip(*np.nonzero(lit)):
        y, x = row * TILE, col * TILE
        for edge in (out[y, x:x + TILE], out[y + TILE - 1, x:x + TILE], out[y:y + TILE, x],
                     out[y:y + TILE, x + TILE - 1]):
            edge[...] = (0.0, 255.0, 255.0)
    return Image.fromarray(np.clip(out, 0, 255).astype(np.uint8), "RGB")


def keep(folder, shots_dir, masks_dir, moments, tiles, worst, results):
    for sub in ("moments", "rock", "handovers"):
        os.makedirs(os.path.join(folder, sub), exist_ok=True)
    for t in moments:
        shutil.copy(os.path.join(shots_dir, "moment-%s.png" % moment_name(t)),
                    os.path.join(folder, "moments", moment_name(t) + ".png"))
    for t, (mask, lit) in tiles.items():
        picture = load(os.path.join(shots_dir, "moment-%s.png" % moment_name(t)))
        rock_picture(picture, mask, lit).save(os.path.join(folder, "rock",
                                                           moment_name(t) + ".png"))
    for s, _, frames, _, _, _, _, _, _, k in worst:
        for n, side in ((frames[k], "before"), (frames[k + 1], "after")):
            shutil.copy(os.path.join(shots_dir, "s%03d-f%05d.png" % (s, n)),
                        os.path.join(folder, "handovers", "s%03d-%s-f%05d.png" % (s, side, n)))
    with open(os.path.join(folder, "handovers.csv"), "w", newline="") as f:
        out = csv.writer(f)
        out.writerow(["s", "frame", "demo seconds", "from crossing", "mean luminance"])
        for s, _, frames, crossing, means, *_ in results:
            for i, (n, m) in enumerate(zip(frames, means)):
                out.writerow([s, n, "%.4f" % (n / FPS), i - crossing, "%.5f" % m])
    print("kept in %s: moments/, rock/ (the rock mask tinted magenta, the lit rock tiles outlined "
          "in cyan), handovers/ (the two frames of the largest step of the worst three), "
          "handovers.csv" % folder)


# -- self-test: the measures and the judging on synthetic pictures ------------------------------
def selftest():
    rng = np.random.default_rng(7)
    checks = []

    def check(name, held):
        checks.append((name, bool(held)))

    def grey(level, h=48, w=64):
        return np.full((h, w, 3), level, dtype=np.float64)

    # Hand-overs: 25 flickering frames; the same with one step of 0.02 at the crossing, and with
    # the step two frames late; a ramp of steps below the limit.
    flicker = [grey(50 + rng.uniform(-0.3, 0.3)) for _ in range(25)]
    means = [mean_luminance(p) for p in flicker]
    check("hand-over: flicker alone passes", judge_handover(means, 12)[3])
    stepped = [p + (5.1 if i >= 12 else 0.0) for i, p in enumerate(flicker)]
    at, away, where, ok = judge_handover([mean_luminance(p) for p in stepped], 12)
    check("hand-over: a step of 0.02 at the crossing fails", not ok and at > 0.015 and where == 0)
    check("hand-over: the flicker stays the baseline", away < STEP_LIMIT)
    late = [p + (5.1 if i >= 20 else 0.0) for i, p in enumerate(flicker)]
    at, away, where, ok = judge_handover([mean_luminance(p) for p in late], 12)
    check("hand-over: a step 8 frames late is the baseline's, and located", ok and where == 8
          and away > 0.015 and at < STEP_LIMIT)
    near = [p + (5.1 if i >= 15 else 0.0) for i, p in enumerate(flicker)]
    check("hand-over: a step 3 frames late is the hand-over's", not judge_handover(
        [mean_luminance(p) for p in near], 12)[3])
    ramp = [grey(40 + 0.9 * i) for i in range(25)]  # 0.0035 a frame
    check("hand-over: a steady fade passes", judge_handover([mean_luminance(p)
                                                             for p in ramp], 12)[3])

    # The ride: crossings where the brief's moments say.
    times = {s: at for s, at, _, _ in handovers((32.0, 99.5), 0.2)}
    check("ride: s = 44 at 57.8 s, s = 64 at 65.1 s", abs(times[44] - 57.81) < 0.01
          and abs(times[64] - 65.13) < 0.01)
    check("ride: 20 crossings before the plunge, s = 4 to 194",
          sorted(times) == list(range(4, 195, 10)))
    check("ride: each crossing's frame is the first past it", all(
        frame_track(frames[k] - 1, 32.0) < s <= frame_track(frames[k], 32.0)
        for s, _, frames, k in handovers((32.0, 99.5), 0.2)))

    # Near a torch: a cool night with a flame (white-gold core, warm halo) passes; a lone white
    # pixel, a flame without a core, and a warm night each fail.
    night = np.zeros((200, 300, 3))
    night[..., :] = (12, 16, 24)
    flame = night.copy()
    flame[60:110, 100:140] = (255, 170, 60)
    flame[75:95, 112:128] = (255, 245, 220)
    check("near: a flame on a cool night passes", near_torch(flame)[3])
    lone = night.copy()
    lone[100, 100] = 255
    bright, core, _, ok = near_torch(lone)
    check("near: a lone white pixel is no core", not ok and core < 0.1)
    dim = night.copy()
    dim[60:110, 100:140] = (255, 170, 60)
    bright, core, _, ok = near_torch(dim)
    check("near: an orange flame without a hot core fails", not ok and bright >= NEAR_BRIGHT
          and core < CORE_LIMIT)
    warm = flame.copy()
    warm[warm[..., 0] < 50] = (24, 14, 8)
    check("near: a warm night fails", not near_torch(warm)[3])

    # Lab: white, black, sRGB red and mid grey against their published values.
    lab = srgb_to_lab(np.array([[255, 255, 255], [0, 0, 0], [255, 0, 0], [119, 119, 119]]))
    check("lab: white, black, red, grey 119", np.allclose(lab[0], (100, 0, 0), atol=0.01)
          and np.allclose(lab[1], 0, atol=0.01) and np.allclose(lab[2], (53.24, 80.09, 67.20),
                                                               atol=0.02)
          and np.allclose(lab[3], (50.03, 0, 0), atol=0.02))
    a = mean_lab(grey(30) + (8, 0, -6))
    b = mean_lab(grey(30) + (-4, 0, 10))
    check("acts: a warm and a cool night differ", delta_e(a, b) >= ACT_DELTA_E)
    check("acts: two equal frames do not", delta_e(a, mean_lab(grey(30) + (8, 0, -6))) == 0.0)

    # Texture: noise passes, a flat frame fails; lit rock counts only masked, lit tiles.
    frame = np.clip(grey(60, 768, 1024) + rng.normal(0, 20, (768, 1024, 1)), 0, 255)
    check("texture: noise in the bottom third", bottom_texture(frame) >= BOTTOM_STD)
    check("texture: a flat bottom third fails", bottom_texture(grey(60, 768, 1024)) < BOTTOM_STD)
    flat_bottom = frame.copy()
    flat_bottom[512:] = 60
    check("texture: only the bottom third counts", bottom_texture(flat_bottom) < 1e-9)
    mask_picture = np.zeros((768, 1024, 3))
    mask_picture[256:512, :256] = (255, 0, 255)  # 64 rock tiles
    mask = rock_mask(mask_picture)
    rock, count, lit = rock_texture(frame, mask)
    check("texture: masked lit rock", count == 64 and rock >= ROCK_STD and lit[8:16, :8].all())
    smooth = frame.copy()
    smooth[256:512, :256] = 60
    check("texture: smooth rock fails, whatever the rest", rock_texture(smooth, mask)[0]
          < ROCK_STD)
    dark = frame.copy()
    dark[256:512, :256] = rng.uniform(0, 8, (256, 256, 1))
    check("texture: unlit rock shows none", rock_texture(dark, mask)[:2] == (None, 0))

    for name, held in checks:
        print("%-62s %s" % (name, "ok" if held else "WRONG"))
    wrong = [n for n, held in checks if not held]
    print("%d passed, %d failed" % (len(checks) - len(wrong), len(wrong)))
    return 1 if wrong else 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--data", default=os.path.join(ROOT, "data"), help="the data folder to run in")
    ap.add_argument("--quick", action="store_true",
                    help="only the hand-overs at s = %s" % ", ".join(map(str, QUICK_HANDOVERS)))
    ap.add_argument("--window", type=float, default=0.2,
                    help="seconds shot either side of each hand-over (default 0.2)")
    ap.add_argument("--near", type=float, default=0.5,
                    help="path units the look-at point is short of the torch at the near-torch "
                         "moments (default 0.5)")
    ap.add_argument("--keep", metavar="DIR", help="keep the moments, masks and worst hand-overs")
    ap.add_argument("--selftest", action="store_true",
                    help="check the measures on synthetic pictures, without the demo")
    args = ap.parse_args()
    if args.selftest:
        sys.exit(selftest())
    args.build, args.data = os.path.abspath(args.build), os.path.abspath(args.data)
    sys.exit(run(args))


if __name__ == "__main__":
    main()
