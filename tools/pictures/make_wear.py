#!/usr/bin/python3
"""Weathering picture "img/wear.png" for the carts' steel: where the rust is and its colour.

256 x 256 RGBA, 8 bits a channel, read by the cart shader as data (projected from three
sides in the cart's own space), not shown as a photo:

- A is the coverage, 0..1: 0 bare dark steel, about 0.5 patchy rust, 1 thick rust.  Broad
  patches of clean steel and of heavy rust, frayed edges, a few run-off streaks below the
  rust, and fine scratches and pits (two or three texels wide) as small dips.
- RGB is the rust's colour where there is rust (deep red-brown crusts, orange-brown rust,
  lighter powdery orange spots and streaks); where there is none it is the dark steel grey
  STEEL, so a filtered lookup across a rust edge blends only steel and rust.

Up is the first row: the run-off streaks start at rust patches and run towards the last row.
Tiles in both directions: every noise is periodic over the picture, the streaks are smeared
on the torus and the scratches wrap around the edges.  Colours are stored as the shader
reads them (no sRGB encoding).
"""
import numpy as np

from common import blur_wrap, lattice_steps, mix, periodic_fbm, save_png, smoothstep

SIZE = 256
SEED = 8128

STEEL = np.array([0.16, 0.17, 0.19])          # bare dark steel
CRUST = np.array([0.17, 0.065, 0.03])         # thick dark red-brown crust
RED_BROWN = np.array([0.33, 0.13, 0.05])      # deep red-brown rust
ORANGE_BROWN = np.array([0.50, 0.24, 0.08])   # orange-brown rust
POWDER = np.array([0.66, 0.34, 0.11])         # light powdery orange


def smear_down(img, length):
    """One-sided exponential smear towards higher rows (downwards), wrapping around.

    Each texel spreads to the rows below it with weight exp(-d / length); the kernel's
    sum is 1, so a long run of equal values keeps its value.
    """
    d = np.arange(SIZE, dtype=float)
    kernel = np.exp(-d / length)
    kernel /= kernel.sum()
    spectrum = np.fft.rfft(kernel)[:, None]   # along rows (axis 0)
    return np.fft.irfft(np.fft.rfft(img, axis=0) * spectrum, n=SIZE, axis=0)


def periodic_rows(rng, cells):
    """1-D periodic value noise, SIZE samples that wrap around, -1..1."""
    lattice = rng.uniform(-1.0, 1.0, cells)
    i0, i1, f = lattice_steps(SIZE, cells)
    return lattice[i0] + (lattice[i1] - lattice[i0]) * f


def warped_fbm(rng, base_cells, octaves, gain, warp_x, warp_y):
    """Periodic fractal value noise sampled at texel (x + warp_x, y + warp_y), -1..1.

    The warps are periodic fields in texels, so the result still tiles; bending the
    lattice this way gives rust patches ragged, flowing outlines instead of round blobs.
    """
    ys, xs = np.mgrid[0:SIZE, 0:SIZE].astype(float)
    px = xs + warp_x
    py = ys + warp_y
    total = np.zeros((SIZE, SIZE))
    amp, norm, cells = 1.0, 0.0, base_cells
    for _ in range(octaves):
        lattice = rng.uniform(-1.0, 1.0, (cells, cells))
        gx = px * (cells / SIZE)
        gy = py * (cells / SIZE)
        x0 = np.floor(gx).astype(int)
        y0 = np.floor(gy).astype(int)
        fx = gx - x0
        fy = gy - y0
        fx = fx * fx * fx * (fx * (fx * 6 - 15) + 10)
        fy = fy * fy * fy * (fy * (fy * 6 - 15) + 10)
        x0 %= cells
        y0 %= cells
        x1 = (x0 + 1) % cells
        y1 = (y0 + 1) % cells
        top = lattice[y0, x0] + (lattice[y0, x1] - lattice[y0, x0]) * fx
        bot = lattice[y1, x0] + (lattice[y1, x1] - lattice[y1, x0]) * fx
        total += amp * (top + (bot - top) * fy)
        norm += amp
        amp *= gain
        cells *= 2
    return total / norm


def splat_lines(rng, count, length_range, angle_sampler):
    """Thin straight scratches with faded ends, drawn on the torus.

    Returns a 0..1 field whose scratches are about two texels wide.
    """
    field = np.zeros((SIZE, SIZE))
    for _ in range(count):
        x0, y0 = rng.uniform(0.0, SIZE, 2)
        length = rng.uniform(*length_range)
        angle = angle_sampler(rng)
        depth = rng.uniform(0.5, 1.0)
        steps = int(length * 4)
        t = np.linspace(0.0, 1.0, steps)
        xs = x0 + np.cos(angle) * length * t
        ys = y0 + np.sin(angle) * length * t
        weight = depth * np.sin(np.pi * t) ** 0.5 * 0.25
        # bilinear splat, wrapping around both edges
        ix = np.floor(xs).astype(int)
        iy = np.floor(ys).astype(int)
        fx = xs - ix
        fy = ys - iy
        for dy, wy in ((0, 1.0 - fy), (1, fy)):
            for dx, wx in ((0, 1.0 - fx), (1, fx)):
                np.add.at(field, ((iy + dy) % SIZE, (ix + dx) % SIZE), weight * wx * wy)
    field = blur_wrap(field, 0.7)
    return np.clip(field / 0.17, 0.0, 1.0)


def pits(rng, density, sigma):
    """Sparse round pits of radius about `sigma` texels, 0..1 deep (a Gaussian each)."""
    impulses = (rng.random((SIZE, SIZE)) < density) * rng.uniform(0.5, 1.0, (SIZE, SIZE))
    peak = 1.0 / (2.0 * np.pi * sigma * sigma)   # a lone impulse's height after the blur
    return np.clip(blur_wrap(impulses, sigma) / peak, 0.0, 1.0)


def shift_rows(img, shift):
    """Each row moved right by `shift[row]` texels (linear interpolation, wrapping)."""
    xs = np.arange(SIZE)[None, :] - shift[:, None]
    x0 = np.floor(xs).astype(int)
    f = xs - x0
    rows = np.arange(SIZE)[:, None]
    return img[rows, x0 % SIZE] * (1.0 - f) + img[rows, (x0 + 1) % SIZE] * f


def run_off(rng, cover, count):
    """Thin streaks that run down from heavy rust, fading over a few dozen rows."""
    heavy = smoothstep(0.55, 0.9, cover)
    xs = np.arange(SIZE)
    runs = np.zeros((SIZE, SIZE))
    for _ in range(count):
        cx = rng.uniform(0.0, SIZE)
        width = rng.uniform(0.9, 1.5)
        dist = (xs - cx + SIZE / 2) % SIZE - SIZE / 2
        column = np.exp(-0.5 * (dist / width) ** 2)
        streak = smear_down(heavy * column[None, :], rng.uniform(18.0, 30.0))
        streak *= rng.uniform(2.2, 3.0)
        # a drip wanders a little sideways as it runs down
        runs = np.maximum(runs, shift_rows(streak, 1.8 * periodic_rows(rng, 8)))
    return np.clip(runs, 0.0, 0.75)


def coverage(rng):
    """Rust coverage before the fine dips, and the fields the colour reuses."""
    warp_x = 22.0 * periodic_fbm(rng, SIZE, 4, 3, 0.5)
    warp_y = 22.0 * periodic_fbm(rng, SIZE, 4, 3, 0.5)
    broad = warped_fbm(rng, 4, 5, 0.5, warp_x, warp_y)
    medium = warped_fbm(rng, 12, 3, 0.55, 0.5 * warp_x, 0.5 * warp_y)
    # Fine grain: blurred white noise (round, no lattice), about -1..1.
    fine = blur_wrap(rng.normal(0.0, 1.0, (SIZE, SIZE)), 1.3)
    fine *= 0.45 / fine.std()

    # Patches: the broad field decides, medium and fine fray the edges.
    field = broad + 0.28 * medium + 0.06 * fine
    lo, hi = np.quantile(field, (0.32, 0.84))
    cover = smoothstep(lo, hi, field)
    # Patchy rust is mottled: where coverage is middling, medium noise breaks it up.
    middling = 4.0 * cover * (1.0 - cover)
    cover = np.clip(cover + 0.22 * middling * medium, 0.0, 1.0)
    # Freckles: small rust spots scattered around the patches' edges.
    near = smoothstep(0.0, 0.5, blur_wrap(cover, 6.0)) * (1.0 - cover)
    cover = np.clip(cover + 0.8 * near * pits(rng, 0.006, 1.6), 0.0, 1.0)
    # Thick rust is not flat: its interior varies a little.
    cover *= 1.0 - 0.15 * smoothstep(0.8, 1.0, cover) * np.clip(0.5 + fine, 0.0, 1.0)

    # Run-off below the patches; only its part on cleaner steel shows.
    runs = run_off(rng, cover, 5) * (1.0 - smoothstep(0.3, 0.8, cover))
    cover = np.maximum(cover, runs)
    return cover, runs, broad, medium, fine


def wear(rng):
    """The picture as floats, (SIZE, SIZE, 4): RGB the rust's colour, A the coverage."""
    cover, runs, broad, medium, fine = coverage(rng)

    # Fine wear: scrapes mostly along the rows (cargo slid along the cart), a few at random;
    # pits in the rust.  Both are dips in the coverage, two or three texels across.
    scrapes = splat_lines(rng, 18, (12.0, 45.0),
                          lambda r: r.normal(0.0, 0.18) + (np.pi if r.random() < 0.5 else 0.0))
    random_scratches = splat_lines(rng, 10, (6.0, 20.0), lambda r: r.uniform(0.0, np.pi))
    scratch = np.clip(scrapes + random_scratches, 0.0, 1.0)
    pitting = pits(rng, 0.004, 1.1)
    alpha = cover * (1.0 - 0.35 * scratch) * (1.0 - 0.35 * pitting)

    # Rust colour: red-brown to orange-brown, dark crusts where it is thick, powdery orange
    # spots and light streaks.
    tone = np.clip(0.4 + 1.0 * medium + 0.3 * fine, 0.0, 1.0)
    rust = mix(RED_BROWN, ORANGE_BROWN, tone[..., None])
    crust = smoothstep(0.0, 0.45, broad + 0.25 * fine) * smoothstep(0.7, 1.0, cover)
    rust = mix(rust, CRUST, 0.75 * crust[..., None])
    clusters = smoothstep(-0.1, 0.5, periodic_fbm(rng, SIZE, 8, 2, 0.5))
    spots = pits(rng, 0.012, 1.8) * clusters * smoothstep(0.2, 0.6, cover)
    rust = mix(rust, POWDER, 0.8 * spots[..., None])
    rust = mix(rust, ORANGE_BROWN, 0.6 * smoothstep(0.05, 0.4, runs)[..., None])
    rust *= (0.9 + 0.2 * np.clip(0.5 + fine, 0.0, 1.0))[..., None]

    # No rust, no rust colour: towards bare steel the colour turns to the steel grey.
    rusty = smoothstep(0.02, 0.3, cover)
    colour = mix(STEEL, rust, rusty[..., None])

    return np.concatenate([colour, alpha[..., None]], axis=-1)


def main():
    save_png(wear(np.random.default_rng(SEED)), "wear.png", "RGBA")


if __name__ == "__main__":
    main()
