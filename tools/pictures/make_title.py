#!/usr/bin/python3
"""Title picture "img/nimbrel.png": the word Nimbrel in gold with a blue glow.

1215 x 404 RGBA with straight (not premultiplied) alpha and a transparent
background.  The demo draws it at half size over the night, so the letters
are heavy, outlined and free of hair-thin detail.  The glow lies around the
letters: it falls off with the distance from their outline, so it is
brightest along the letters' edges and fades in the gaps and holes between
them instead of filling the word like a plate.
Font: FreeSerif Bold from Debian's fonts-freefont-ttf.
"""
import numpy as np
from PIL import Image, ImageDraw, ImageFont

from common import blur, mix, save_png, smoothstep

WIDTH, HEIGHT = 1215, 404
FONT = "/usr/share/fonts/truetype/freefont/FreeSerifBold.ttf"
TEXT = "Nimbrel"
SS = 2                     # render the letters at twice the size, then reduce


def letter_mask():
    """Coverage 0..1 of the word, centred on the canvas."""
    size = 250 * SS
    font = ImageFont.truetype(FONT, size)
    w, h = WIDTH * SS, HEIGHT * SS
    img = Image.new("L", (w, h), 0)
    draw = ImageDraw.Draw(img)
    left, top, right, bottom = draw.textbbox((0, 0), TEXT, font=font)
    x = (w - (right - left)) // 2 - left
    y = (h - (bottom - top)) // 2 - top - 4 * SS
    draw.text((x, y), TEXT, fill=255, font=font)
    img = img.resize((WIDTH, HEIGHT), Image.LANCZOS)
    return np.asarray(img).astype(float) / 255.0


def outline_distance(mask, reach):
    """Distance in pixels from each pixel outside the letters (coverage below one half) to the
    nearest pixel inside them, exact (Euclidean) up to reach and reach beyond; 0 inside."""
    inside = mask >= 0.5
    h, w = mask.shape
    far = float(reach)
    # down each column: the distance to the nearest inside pixel above and below
    rows = np.arange(h, dtype=float)[:, None] * np.ones((1, w))
    above = np.where(inside, rows, -np.inf)
    above = np.maximum.accumulate(above, axis=0)
    below = np.where(inside, rows, np.inf)
    below = np.minimum.accumulate(below[::-1], axis=0)[::-1]
    column = np.minimum(rows - above, below - rows)
    column = np.minimum(column, far)
    # along each row: the nearest of the columns within reach, by its offset and its distance
    best = column ** 2
    for dx in range(1, int(reach) + 1):
        shifted = np.full((h, w), far * far)
        shifted[:, dx:] = column[:, :-dx] ** 2
        best = np.minimum(best, shifted + dx * dx)
        shifted = np.full((h, w), far * far)
        shifted[:, :-dx] = column[:, dx:] ** 2
        best = np.minimum(best, shifted + dx * dx)
    return np.minimum(np.sqrt(best), far)


def main():
    mask = letter_mask()
    ys = np.arange(HEIGHT, dtype=float)[:, None]
    rows = np.nonzero(mask.max(axis=1) > 0.5)[0]
    top, bottom = rows[0], rows[-1]
    # vertical position inside the letters: 0 at the top, 1 at the baseline
    v = np.clip((ys - top) / (bottom - top), 0.0, 1.0) * np.ones((1, WIDTH))

    # ---- gold fill: pale top, bright band, deep amber bottom
    pale = np.array([1.00, 0.95, 0.70])
    gold = np.array([1.00, 0.78, 0.26])
    amber = np.array([0.72, 0.42, 0.07])
    dark_gold = np.array([0.52, 0.30, 0.05])
    fill = mix(pale, gold, smoothstep(0.0, 0.45, v)[..., None])
    fill = mix(fill, amber, smoothstep(0.48, 0.62, v)[..., None])
    fill = mix(fill, gold * 0.95, smoothstep(0.70, 1.0, v)[..., None] * 0.6)
    fill = mix(fill, dark_gold, smoothstep(0.93, 1.05, v)[..., None] * 0.5)

    # ---- bevel: light from the upper left on a rounded letter surface
    height = blur(mask, 3.0)
    gy, gx = np.gradient(height)
    shade = (-gx * 0.55 - gy * 0.85) * 9.0           # > 0 on lit edges
    inner = blur(mask, 1.2)
    bevel = np.clip(shade, -0.6, 0.9) * smoothstep(0.2, 0.9, inner)
    letters = fill * (1.0 + 0.55 * np.minimum(bevel, 0.0))[..., None]
    letters = letters + (np.maximum(bevel, 0.0) * 0.45)[..., None] * \
        np.array([1.0, 0.95, 0.8])
    letters = np.clip(letters, 0.0, 1.0)

    # ---- outline: a thin dark rim so the gold stands off the glow
    rim = np.clip(blur(mask, 2.2) * 2.6, 0.0, 1.0)
    rim_col = np.array([0.10, 0.06, 0.10])

    # ---- glow: a tight pale blue halo and a wide night-blue one, each falling off with the
    # distance from the letters' outline (pixels; the pixel's half taken off at the edge), and
    # gone before the distance's reach, so that no faint plate of it is left beyond
    reach = 80.0
    d = np.maximum(outline_distance(mask, reach) - 0.5, 0.0)
    ends = smoothstep(reach - 4.0, 0.6 * reach, d)
    near_glow = blur(0.62 * np.exp(-d / 7.0) * ends, 1.0)
    far_glow = blur(0.50 * np.exp(-d / 22.0) * ends, 1.0)
    near_col = np.array([0.45, 0.65, 1.00])
    far_col = np.array([0.10, 0.22, 0.75])

    # composite back to front in premultiplied space
    def over(dst_rgb, dst_a, rgb, a):
        rgb_p = rgb * a[..., None]
        return rgb_p + dst_rgb * (1.0 - a)[..., None], a + dst_a * (1.0 - a)

    rgb = np.zeros((HEIGHT, WIDTH, 3))
    alpha = np.zeros((HEIGHT, WIDTH))
    rgb, alpha = over(rgb, alpha, far_col * np.ones_like(rgb), far_glow)
    rgb, alpha = over(rgb, alpha, near_col * np.ones_like(rgb), near_glow)
    rgb, alpha = over(rgb, alpha, rim_col * np.ones_like(rgb), rim * 0.85)
    rgb, alpha = over(rgb, alpha, letters, mask)

    # fade everything out before the picture's edge
    margin_x = np.minimum(np.arange(WIDTH), WIDTH - 1 - np.arange(WIDTH))
    margin_y = np.minimum(np.arange(HEIGHT), HEIGHT - 1 - np.arange(HEIGHT))
    edge = smoothstep(4.0, 28.0, np.minimum(margin_y[:, None], margin_x[None, :]))
    rgb *= edge[..., None]
    alpha *= edge

    # straight alpha; fully transparent texels keep the glow's colour so a
    # filtered edge never turns grey
    safe = np.maximum(alpha, 1e-6)[..., None]
    straight = np.where(alpha[..., None] > 1e-4, rgb / safe, far_col)
    out = np.concatenate([np.clip(straight, 0, 1), alpha[..., None]], axis=-1)
    save_png(out, "nimbrel.png", "RGBA")


if __name__ == "__main__":
    main()
