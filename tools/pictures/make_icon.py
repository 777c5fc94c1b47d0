#!/usr/bin/python3
"""The program's icon "dist/icons/hicolor/<N>x<N>/apps/nimbrel.png", from the title picture.

The golden "N" of img/nimbrel.png with its blue glow, on a rounded square of night sky.
RGBA with straight alpha, transparent outside the rounded square: the picture is made at
256 x 256 and reduced to the smaller sizes of the hicolor icon theme, and each size gets its
own antialiased rounded square as alpha.  Reads the
title picture, so run make_title.py first when the title changes (make_all.py does).
"""
import os

import numpy as np
from PIL import Image

from common import IMG_DIR, REPO, smoothstep, to_u8

SIZES = (256, 128, 64, 48, 32, 16)     # pixels; every size the desktop entry may ask for
MASTER = 256
ICON_DIR = os.path.join(REPO, "dist", "icons", "hicolor")
CORNER = 0.16                          # corner radius, fraction of the side
LETTER = 0.78                          # the letter's box with its glow, fraction of the side
EDGE_FADE = 0.16                       # the glow fades out over this share of the letter's box
SKY_TOP = np.array([0.05, 0.08, 0.20])
SKY_BOTTOM = np.array([0.11, 0.18, 0.42])


def icon_path(size):
    return os.path.join(ICON_DIR, "%dx%d" % (size, size), "apps", "nimbrel.png")


def first_letter(title):
    """Premultiplied RGBA crop of the title's first letter with its glow, square."""
    alpha = title[..., 3]
    cols = np.nonzero((alpha >= 0.98).any(axis=0))[0]
    # the first run of columns with opaque letter pixels is the "N"
    gaps = np.nonzero(np.diff(cols) > 1)[0]
    left, right = cols[0], cols[gaps[0]] if len(gaps) else cols[-1]
    rows = np.nonzero((alpha[:, left:right + 1] >= 0.98).any(axis=1))[0]
    top, bottom = rows[0], rows[-1]
    cx, cy = (left + right) / 2.0, (top + bottom) / 2.0
    half = 0.62 * max(right - left, bottom - top)
    x0, x1 = int(round(cx - half)), int(round(cx + half))
    y0, y1 = int(round(cy - half)), int(round(cy + half))
    # the next letter's rim and glow end halfway to it, faded over some pixels
    cut = (right + cols[gaps[0] + 1]) / 2.0 if len(gaps) else float(title.shape[1])
    keep = smoothstep(cut + 2.0, cut - 10.0, np.arange(title.shape[1], dtype=float))
    title = title.copy()
    title[..., 3] *= keep[None, :]
    # pad with transparency where the square reaches past the picture
    pad = max(0, -x0, -y0, x1 - title.shape[1], y1 - title.shape[0])
    padded = np.pad(title, ((pad, pad), (pad, pad), (0, 0)))
    crop = padded[y0 + pad:y1 + pad, x0 + pad:x1 + pad].copy()
    # the glow fades out before the square's sides, so that no straight edge of it shows
    u = (np.arange(crop.shape[1], dtype=float) + 0.5) / crop.shape[1]
    v = (np.arange(crop.shape[0], dtype=float) + 0.5) / crop.shape[0]
    window = (smoothstep(0.0, EDGE_FADE, u) * smoothstep(1.0, 1.0 - EDGE_FADE, u))[None, :] * \
        (smoothstep(0.0, EDGE_FADE, v) * smoothstep(1.0, 1.0 - EDGE_FADE, v))[:, None]
    crop[..., 3] *= window
    crop[..., :3] *= crop[..., 3:4]
    return crop


def resize_premultiplied(rgba, size):
    """Lanczos reduction of a premultiplied float RGBA picture, channel by channel, clipped
    to 0..1."""
    channels = [np.asarray(Image.fromarray(rgba[..., c].astype(np.float32), "F")
                           .resize((size, size), Image.LANCZOS)) for c in range(4)]
    return np.clip(np.stack(channels, axis=-1).astype(float), 0.0, 1.0)


def rounded_square(size):
    """Coverage 0..1 of a square with rounded corners filling the picture, antialiased."""
    c = np.arange(size, dtype=float) + 0.5
    r = max(CORNER * size, 3.0)        # at least 3 pixels, so that 16 x 16 keeps round corners
    dx = np.maximum(np.abs(c - size / 2.0) - (size / 2.0 - r), 0.0)
    dist = np.hypot(dx[None, :], dx[:, None])
    return smoothstep(r + 0.5, r - 0.5, dist)


def master():
    """The 256 x 256 picture of the icon as an opaque float RGB square."""
    title = np.asarray(Image.open(os.path.join(IMG_DIR, "nimbrel.png")).convert("RGBA"),
                       dtype=float) / 255.0
    v = (np.arange(MASTER, dtype=float) / (MASTER - 1))[:, None, None]
    out = SKY_TOP + (SKY_BOTTOM - SKY_TOP) * v * np.ones((1, MASTER, 1))
    side = int(round(LETTER * MASTER))
    letter = resize_premultiplied(first_letter(title), side)
    at = (MASTER - side) // 2
    region = out[at:at + side, at:at + side]
    region[...] = letter[..., :3] + region * (1.0 - letter[..., 3:4])
    return out


def save(rgb, size):
    """Writes the picture at size with the rounded square, drawn at that size, as its alpha."""
    data = to_u8(np.concatenate([rgb, rounded_square(size)[..., None]], axis=-1))
    path = icon_path(size)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    Image.fromarray(data, "RGBA").save(path, optimize=True)


def main():
    big = master()
    for size in SIZES:
        opaque = np.concatenate([big, np.ones((MASTER, MASTER, 1))], axis=-1)
        save(big if size == MASTER else resize_premultiplied(opaque, size)[..., :3], size)


if __name__ == "__main__":
    main()
