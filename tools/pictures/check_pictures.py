#!/usr/bin/python3
"""Checks the demo's pictures under data/img/ and the program's icons under dist/icons/.

Run with Debian's interpreter:  /usr/bin/python3 tools/pictures/check_pictures.py
Prints one line per failed check and exits with status 1 if any failed.
Optional argument: another image folder to check instead of data/img/.
"""
import os
import struct
import sys

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
IMG = os.path.normpath(os.path.join(HERE, "..", "..", "data", "img"))
ICONS = os.path.normpath(os.path.join(HERE, "..", "..", "dist", "icons", "hicolor"))
ICON_SIZES = (256, 128, 64, 48, 32, 16)

FACE_NAMES = ("positive_x", "negative_x", "positive_y",
              "negative_y", "positive_z", "negative_z")

# OpenGL's cube-map selection table: for each face the major axis and its
# sign, and which axis (with which sign) gives sc and tc.
#            major (axis, sign)  sc (axis, sign)  tc (axis, sign)
GL_FACES = {
    "positive_x": ((0, +1), (2, -1), (1, -1)),
    "negative_x": ((0, -1), (2, +1), (1, -1)),
    "positive_y": ((1, +1), (0, +1), (2, +1)),
    "negative_y": ((1, -1), (0, +1), (2, -1)),
    "positive_z": ((2, +1), (0, +1), (1, -1)),
    "negative_z": ((2, -1), (0, -1), (1, -1)),
}

failures = []


def fail(msg):
    failures.append(msg)
    print("FAIL: " + msg)


def png_header(path):
    """(width, height, bit depth, colour type) from a PNG's IHDR chunk."""
    with open(path, "rb") as f:
        head = f.read(33)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    w, h, depth, ctype = struct.unpack(">IIBB", head[16:26])
    return w, h, depth, ctype


def load(name, kind, size, mode):
    """Open a picture and check its format; returns a float array or None."""
    path = os.path.join(IMG, name)
    if not os.path.isfile(path):
        fail("%s: missing" % name)
        return None
    try:
        im = Image.open(path)
        im.load()
    except Exception as exc:  # unreadable file
        fail("%s: cannot be read (%s)" % (name, exc))
        return None
    if im.format != kind:
        fail("%s: is %s, expected %s" % (name, im.format, kind))
    if im.size != size:
        fail("%s: size %dx%d, expected %dx%d" % ((name,) + im.size + size))
    if im.mode != mode:
        fail("%s: mode %s, expected %s" % (name, im.mode, mode))
    if kind == "PNG":
        hdr = png_header(path)
        want = {"RGB": 2, "RGBA": 6}[mode]
        if hdr is None or hdr[2] != 8 or hdr[3] != want:
            fail("%s: PNG header %r, expected 8-bit colour type %d "
                 "(no palette, no grey)" % (name, hdr, want))
    if kind == "JPEG" and len(im.getbands()) != 3:
        fail("%s: JPEG with %d components, expected 3" % (name, len(im.getbands())))
    return np.asarray(im.convert(mode)).astype(float)


def luminance(rgb):
    return rgb[..., 0] * 0.299 + rgb[..., 1] * 0.587 + rgb[..., 2] * 0.114


# ------------------------------------------------------------------ title --

def check_title():
    a = load("nimbrel.png", "PNG", (1215, 404), "RGBA")
    if a is None:
        return
    alpha = a[..., 3]
    border = np.concatenate([alpha[:3].ravel(), alpha[-3:].ravel(),
                             alpha[:, :3].ravel(), alpha[:, -3:].ravel()])
    if border.max() > 0:
        fail("nimbrel.png: border not transparent (max alpha %d)" % border.max())
    solid = alpha >= 250
    if solid.sum() < 0.04 * alpha.size:
        fail("nimbrel.png: too few opaque letter pixels (%d)" % solid.sum())
    else:
        letters = a[solid][:, :3].mean(axis=0)
        if not (letters[0] > letters[2] + 60 and letters[1] > letters[2] + 20):
            fail("nimbrel.png: opaque letters are not gold (mean %s)" % letters.round())
    glow = (alpha > 20) & (alpha < 200)
    if glow.sum() < 0.04 * alpha.size:
        fail("nimbrel.png: no soft glow around the letters")
    else:
        g = a[glow][:, :3].mean(axis=0)
        if not g[2] > g[0] + 40:
            fail("nimbrel.png: glow is not blue (mean %s)" % g.round())
    # readable at half size: the nearest-sampled half picture keeps the word
    half = solid[::2, ::2]
    if half.sum() < 0.9 * solid.sum() / 4:
        fail("nimbrel.png: letters thin out at half size")


# ------------------------------------------------------------------- moon --

def check_moon():
    a = load("halbmond-verschwommen.png", "PNG", (256, 256), "RGBA")
    if a is None:
        return
    alpha = a[..., 3]
    n = alpha.shape[0]
    ys, xs = np.mgrid[0:n, 0:n]
    r = np.hypot(xs - (n - 1) / 2, ys - (n - 1) / 2)
    if alpha[r > 0.47 * n].max() > 0:
        fail("halbmond-verschwommen.png: alpha not 0 near the edges")
    if alpha.max() < 250:
        fail("halbmond-verschwommen.png: no opaque moon")
    lum = luminance(a[..., :3]) * alpha / 255
    left = lum[:, : n // 2].sum()
    right = lum[:, n // 2:].sum()
    if not right > 3 * left:
        fail("halbmond-verschwommen.png: not a half moon lit from one side "
             "(left %.0f, right %.0f)" % (left, right))
    sharp = np.abs(np.diff(alpha, axis=1)).max()
    if sharp > 80:
        fail("halbmond-verschwommen.png: edge too sharp for a blurred moon "
             "(alpha step %d)" % sharp)


# ------------------------------------------------------------------- face --

def check_face():
    path = os.path.join(IMG, "gesicht.png")
    mode = "RGB"
    if os.path.isfile(path) and Image.open(path).mode == "RGBA":
        mode = "RGBA"
    a = load("gesicht.png", "PNG", (512, 512), mode)
    if a is None:
        return
    lum = luminance(a[..., :3])
    n = lum.shape[0]
    ys, xs = np.mgrid[0:n, 0:n]
    r = np.hypot(xs - (n - 1) / 2, ys - (n - 1) / 2) / (n / 2)
    rim = lum[r > 0.95].mean()
    centre = lum[r < 0.4].mean()
    if not (rim < 30 and centre > 3 * rim + 60):
        fail("gesicht.png: not a pale face on a dark ground "
             "(centre %.0f, rim %.0f)" % (centre, rim))
    w = (lum > 60).astype(float)          # the face's silhouette
    cx = (w * xs).sum() / max(w.sum(), 1.0) / n
    cy = (w * ys).sum() / max(w.sum(), 1.0) / n
    if abs(cx - 0.5) > 0.04 or abs(cy - 0.5) > 0.06:
        fail("gesicht.png: face not centred (centroid %.2f, %.2f)" % (cx, cy))
    # the face stays inside the circle a sphere mapping shows
    if lum[r > 0.9].max() > 90:
        fail("gesicht.png: bright parts reach the picture's rim")
    # roughly symmetric about the vertical axis (a frontal face)
    sym = np.abs(lum - lum[:, ::-1]).mean()
    if sym > 18:
        fail("gesicht.png: not frontal/symmetric (mean mirror difference %.1f)" % sym)


# ---------------------------------------------------------------- cube map --

def face_dir(face, sc, tc):
    (ma, ms), (sa, ss), (ta, ts) = GL_FACES[face]
    d = np.zeros(sc.shape + (3,))
    d[..., ma] = ms
    d[..., sa] = sc * ss
    d[..., ta] = tc * ts
    return d


def lookup(faces, d):
    """Sample the cube map (nearest texel) the way OpenGL selects faces."""
    out = np.zeros(d.shape[:-1] + (3,))
    major = np.abs(d).argmax(axis=-1)
    for name, ((ma, ms), (sa, ss), (ta, ts)) in GL_FACES.items():
        sel = (major == ma) & (np.sign(d[..., ma]) == ms)
        if not sel.any():
            continue
        m = np.abs(d[sel][:, ma])
        s = (d[sel][:, sa] * ss / m + 1) / 2
        t = (d[sel][:, ta] * ts / m + 1) / 2
        img = faces[name]
        n = img.shape[0]
        col = np.clip((s * n).astype(int), 0, n - 1)
        row = np.clip((t * n).astype(int), 0, n - 1)
        out[sel] = img[row, col]
    return out


def edge_mismatch(faces, name):
    """Mean colour difference between a face's border texels and the texels
    just across its four edges on the neighbouring faces."""
    img = faces[name]
    n = img.shape[0]
    k = np.arange(1, n - 1)            # leave the corners out
    centre = (2 * k + 1) / n - 1       # texel centres in sc/tc
    out = -1 - 1.0 / n                 # one texel beyond the left/top edge
    diffs = []
    for own, sc, tc in (
            (img[k, 0], np.full_like(centre, out), centre),       # left
            (img[k, n - 1], np.full_like(centre, -out), centre),  # right
            (img[0, k], centre, np.full_like(centre, out)),       # top
            (img[n - 1, k], centre, np.full_like(centre, -out))):  # bottom
        other = lookup(faces, face_dir(name, sc, tc))
        diffs.append(np.abs(own - other).mean())
    return float(np.mean(diffs))


def check_cubemap():
    faces = {}
    for name in FACE_NAMES:
        a = load("cubemap_snow/snow_%s.jpg" % name, "JPEG", (256, 256), "RGB")
        if a is not None:
            faces[name] = a
    if len(faces) != 6:
        return
    tolerance = 3.0
    worst = 0.0
    for name in FACE_NAMES:
        m = edge_mismatch(faces, name)
        worst = max(worst, m)
        if m > tolerance:
            fail("cubemap_snow/snow_%s.jpg: edges do not meet the neighbours "
                 "(mean difference %.1f > %.1f)" % (name, m, tolerance))
        # The edge test must be able to see a wrongly turned face.
        for label, turn in (("mirrored", lambda x: x[:, ::-1]),
                            ("upside down", lambda x: x[::-1]),
                            ("rotated", lambda x: np.rot90(x))):
            wrong = dict(faces)
            wrong[name] = turn(faces[name])
            mw = edge_mismatch(wrong, name)
            if mw < max(2.0 * m, m + 1.5):
                fail("cubemap_snow/snow_%s.jpg: a %s copy would pass the edge "
                     "test too (%.1f vs %.1f); too little structure to check "
                     "orientation" % (name, label, mw, m))
    # night sky above, snow below
    up, down = luminance(faces["positive_y"]), luminance(faces["negative_y"])
    if not (up.mean() < 40 and down.mean() > up.mean() + 25):
        fail("cube map: +Y should be dark night sky and -Y snow "
             "(means %.0f, %.0f)" % (up.mean(), down.mean()))
    sky = faces["positive_y"].mean(axis=(0, 1))
    if not sky[2] > sky[0] + 5:
        fail("cube map: sky is not blue (mean %s)" % sky.round())
    for name in ("positive_x", "negative_x", "positive_z", "negative_z"):
        lum = luminance(faces[name])
        if not lum[:64].mean() + 20 < lum[-64:].mean():
            fail("cubemap_snow/snow_%s.jpg: upper part should be sky, lower "
                 "part snow" % name)
    # stars: a few small bright points in the sky
    peaks = (up > 90).sum()
    if not 5 <= peaks <= 2000:
        fail("cube map: expected a few stars on +Y, found %d bright texels" % peaks)


# ------------------------------------------------------------- tiling -----

def check_tiles(name, img):
    lum = luminance(img)
    for axis, label in ((1, "left/right"), (0, "top/bottom")):
        a = np.moveaxis(lum, axis, 0)
        n = a.shape[0]
        seam = np.abs(a[0] - a[-1]).mean()
        neighbour = np.abs(np.diff(a, axis=0)).mean()
        distant = np.abs(a - np.roll(a, n // 2, axis=0)).mean()
        if not (seam <= 1.6 * neighbour + 1.0 and seam < 0.6 * distant):
            fail("%s: %s edges do not continue each other (seam %.1f, "
                 "neighbouring lines %.1f, distant lines %.1f)"
                 % (name, label, seam, neighbour, distant))


def check_rock():
    a = load("fels.jpg", "JPEG", (512, 512), "RGB")
    if a is None:
        return
    check_tiles("fels.jpg", a)
    lum = luminance(a)
    if not 20 < lum.mean() < 90:
        fail("fels.jpg: mean brightness %.0f, expected dark rock (20..90)" % lum.mean())
    if lum.std() < 8:
        fail("fels.jpg: too little texture (deviation %.1f)" % lum.std())
    mean = a.mean(axis=(0, 1))
    if not (mean[0] >= mean[2] - 2 and mean.max() - mean.min() < 30):
        fail("fels.jpg: expected grey-brown rock, mean colour %s" % mean.round())


def check_metal():
    for name in ("metal-square.png", "pointy-metal-square.png"):
        a = load(name, "PNG", (256, 256), "RGB")
        if a is None:
            continue
        h, w = a.shape[:2]
        if h % 4 or w % 4:
            fail("%s: width and height must be multiples of 4" % name)
        check_tiles(name, a)
        mean = a.mean(axis=(0, 1))
        if not 30 < luminance(mean) < 150:
            fail("%s: brightness %.0f outside dark steel range" % (name, luminance(mean)))


# ------------------------------------------------------------------- wear --

WEAR_STEEL = np.array([0.16, 0.17, 0.19]) * 255


def shifted(a, dy, dx):
    """a[y + dy, x + dx], wrapping around the edges."""
    return np.roll(np.roll(a, -dy, 0), -dx, 1)


def hue_degrees(rgb):
    """Hue of each colour in degrees (0 red, 60 yellow, 120 green, 240 blue)."""
    r, g, b = rgb[..., 0], rgb[..., 1], rgb[..., 2]
    mx = rgb.max(axis=-1)
    span = np.maximum(mx - rgb.min(axis=-1), 1e-6)
    h = np.where(mx == r, ((g - b) / span) % 6,
                 np.where(mx == g, (b - r) / span + 2, (r - g) / span + 4))
    return h * 60.0


def check_wear_wrap(name, plane, label):
    """Across each wrap edge the picture changes no more than between two
    neighbouring lines inside it (the 90th percentile of those steps: the few
    largest cross a patch's edge), and clearly less than between distant lines."""
    for axis, edges in ((1, "left/right"), (0, "top/bottom")):
        a = np.moveaxis(plane, axis, 0)
        inside = np.percentile(np.abs(np.diff(a, axis=0)).mean(axis=1), 90)
        seam = np.abs(a[0] - a[-1]).mean()
        distant = np.abs(a - np.roll(a, a.shape[0] // 2, axis=0)).mean()
        if not (seam <= inside and seam < 0.5 * distant):
            fail("%s: %s %s edges do not continue each other (seam %.3g, "
                 "steps inside %.3g, distant lines %.3g)"
                 % (name, label, edges, seam, inside, distant))


def blur_plane(a, sigma):
    """Gaussian blur on the torus (the picture tiles)."""
    fy = np.fft.fftfreq(a.shape[0])[:, None]
    fx = np.fft.rfftfreq(a.shape[1])[None, :]
    k = np.exp(-2.0 * (np.pi * sigma) ** 2 * (fx * fx + fy * fy))
    return np.fft.irfft2(np.fft.rfft2(a) * k, s=a.shape)


def check_wear():
    name = "wear.png"
    a = load(name, "PNG", (256, 256), "RGBA")
    if a is None:
        return
    rgb, alpha = a[..., :3], a[..., 3] / 255.0
    check_wear_wrap(name, luminance(rgb), "colour")
    check_wear_wrap(name, alpha, "alpha")

    # Coverage: a middling mean, and both clean steel and heavy rust in quantity.
    clean, heavy = (alpha < 0.1).mean(), (alpha > 0.7).mean()
    if not (0.35 <= alpha.mean() <= 0.45 and alpha.std() >= 0.25
            and clean >= 0.15 and heavy >= 0.15):
        fail("%s: alpha mean %.3f (0.35..0.45), deviation %.3f (>= 0.25), "
             "share below 0.1 %.2f and above 0.7 %.2f (each >= 0.15)"
             % (name, alpha.mean(), alpha.std(), clean, heavy))

    # Readable with mipmaps: broad patches carry the variation, fine detail
    # (scratches, pits) is a small part of it and not single texels.
    fine = alpha - blur_plane(alpha, 1.0)
    reduced = alpha.reshape(64, 4, 64, 4).mean(axis=(1, 3))
    if fine.std() > 0.12 * alpha.std() or reduced.std() < 0.8 * alpha.std():
        fail("%s: alpha too noisy for mipmaps (texel-scale deviation %.3f of "
             "%.3f; at 64 x 64 %.3f)" % (name, fine.std(), alpha.std(), reduced.std()))
    lum = luminance(rgb)
    fine = lum - blur_plane(lum, 1.0)
    if fine.std() > 0.3 * lum.std():
        fail("%s: colour too noisy for mipmaps (texel-scale deviation %.2f "
             "of %.2f)" % (name, fine.std(), lum.std()))

    # Rust where alpha is high: red-brown to orange-brown, dark, saturated, varied.
    rust = rgb[alpha > 0.7]
    if len(rust):
        hue = hue_degrees(rust)
        red_brown = ((hue >= 5) & (hue <= 40)
                     & (rust.max(axis=-1) - rust.min(axis=-1) >= 0.5 * rust.max(axis=-1)))
        rl = luminance(rust)
        if red_brown.mean() < 0.97 or not 20 <= rl.mean() <= 80 or rl.std() < 5:
            fail("%s: where alpha > 0.7 the colour is not varied red-brown rust "
                 "(%.2f of it red-brown, hue 5..40 degrees; luminance %.0f "
                 "+- %.1f)" % (name, red_brown.mean(), rl.mean(), rl.std()))
    # Bare steel where alpha is near 0, and nothing bluer or greener than it
    # anywhere, so a filtered lookup across a rust edge brings no foreign colour.
    bare = rgb[alpha < 0.03]
    if len(bare) == 0 or np.abs(bare.mean(axis=0) - WEAR_STEEL).max() > 4:
        fail("%s: where alpha is near 0 the colour should be the steel grey "
             "%s, is %s" % (name, WEAR_STEEL.round(),
                            bare.mean(axis=0).round() if len(bare) else "absent"))
    foreign = ((rgb[..., 2] - rgb[..., 0] > WEAR_STEEL[2] - WEAR_STEEL[0] + 3)
               | (rgb[..., 1] - rgb[..., 0] > WEAR_STEEL[1] - WEAR_STEEL[0] + 3))
    if foreign.any():
        fail("%s: %d texels bluer or greener than the steel grey"
             % (name, foreign.sum()))

    # Run-off streaks: thin vertical ridges of coverage on cleaner steel that
    # fade downwards (the first row is the top).
    ridge = lambda dy: (shifted(alpha, dy, 0) - np.maximum(
        shifted(alpha, dy, -3), shifted(alpha, dy, 3)))
    streak = (ridge(0) > 0.08) & (ridge(-3) > 0.04) & (ridge(3) > 0.04) & (alpha < 0.7)
    fade = (shifted(alpha, -4, 0) - shifted(alpha, 4, 0))[streak]
    if streak.sum() < 150 or fade.mean() < 0.02:
        fail("%s: expected run-off streaks fading downwards (%d streak texels, "
             "mean fade %.3f from 4 rows above to 4 below)"
             % (name, streak.sum(), fade.mean() if len(fade) else 0.0))


# ------------------------------------------------------------------ icons --

def check_icons():
    for n in ICON_SIZES:
        name = "%dx%d/apps/nimbrel.png" % (n, n)
        path = os.path.join(ICONS, name)
        if not os.path.isfile(path):
            fail("icon %s: missing" % name)
            continue
        if png_header(path) != (n, n, 8, 6):
            fail("icon %s: PNG header %r, expected %dx%d 8-bit RGBA" % (name, png_header(path), n, n))
            continue
        a = np.asarray(Image.open(path).convert("RGBA")).astype(float)
        alpha = a[..., 3]
        if max(alpha[0, 0], alpha[0, -1], alpha[-1, 0], alpha[-1, -1]) > 0:
            fail("icon %s: corners not transparent (no rounded square)" % name)
        if alpha[n // 4:3 * n // 4, n // 4:3 * n // 4].min() < 255:
            fail("icon %s: its middle is not opaque" % name)
        # the golden letter: among the middle's brightest pixels red and green outweigh blue
        middle = a[n // 4:3 * n // 4, n // 4:3 * n // 4, :3].reshape(-1, 3)
        bright = middle[luminance(middle) >= np.percentile(luminance(middle), 80)].mean(axis=0)
        if not (bright[0] > bright[2] + 40 and bright[1] > bright[2]):
            fail("icon %s: no golden letter in the middle (bright mean %s)" % (name, bright.round()))


def check_total_size():
    total = 0
    for root, _, files in os.walk(IMG):
        for f in files:
            total += os.path.getsize(os.path.join(root, f))
    if total > 2 * 1024 * 1024:
        fail("pictures take %d bytes, more than 2 MB" % total)


def main():
    global IMG
    if len(sys.argv) > 1:
        IMG = os.path.abspath(sys.argv[1])
    check_title()
    check_moon()
    check_face()
    check_cubemap()
    check_rock()
    check_metal()
    check_wear()
    check_icons()
    check_total_size()
    if failures:
        print("%d picture check(s) failed" % len(failures))
        return 1
    print("all picture checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
