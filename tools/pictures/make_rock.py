#!/usr/bin/python3
"""Rock wall picture "img/fels.jpg": dark, rough, cracked, layered stone.

512 x 512, tileable in both directions: every noise below is periodic over
the picture, the cracks come from a Worley pattern on a torus and the strata
are sine bands with a whole number of periods.  Kept dark on purpose: the
rock shader lights it with orange torchlight.
"""
import numpy as np

from common import blur_wrap, mix, periodic_fbm, save_jpeg, smoothstep

SIZE = 512
SEED = 1957


def periodic_worley(rng, size, cells, warp_x, warp_y, cells_y=None):
    """Worley pattern: F1, F2, the nearest cell's id and the offset from it.

    One jittered feature point per cell of a `cells` x `cells_y` grid; the
    neighbourhood search wraps, so the pattern tiles.  `warp_x`/`warp_y` are
    periodic offsets in cell units that bend the cell borders.  Distances
    are measured in x cell units, so more rows than columns give flat,
    wide blocks.
    """
    cy_n = cells if cells_y is None else cells_y
    pts = rng.uniform(0.0, 1.0, (cy_n, cells, 2))
    ys, xs = np.mgrid[0:size, 0:size].astype(float)
    px = xs * (cells / size) + warp_x
    py = ys * (cy_n / size) + warp_y
    aspect = cells / cy_n
    cx = np.floor(px).astype(int)
    cy = np.floor(py).astype(int)
    f1 = np.full((size, size), 1e9)
    f2 = np.full((size, size), 1e9)
    cell_id = np.zeros((size, size), dtype=int)
    rel_x = np.zeros((size, size))
    rel_y = np.zeros((size, size))
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            gx = cx + dx
            gy = cy + dy
            p = pts[gy % cy_n, gx % cells]
            ox = px - (gx + p[..., 0])
            oy = (py - (gy + p[..., 1])) * aspect
            d = np.hypot(ox, oy)
            nearer = d < f1
            f2 = np.where(nearer, f1, np.minimum(f2, d))
            f1 = np.where(nearer, d, f1)
            cell_id = np.where(nearer, (gy % cy_n) * cells + gx % cells,
                               cell_id)
            rel_x = np.where(nearer, ox, rel_x)
            rel_y = np.where(nearer, oy, rel_y)
    return f1, f2, cell_id, rel_x, rel_y


def main():
    rng = np.random.default_rng(SEED)
    ys, xs = np.mgrid[0:SIZE, 0:SIZE].astype(float)
    u = xs / SIZE
    v = ys / SIZE

    large = periodic_fbm(rng, SIZE, 4, 6, 0.55)
    medium = periodic_fbm(rng, SIZE, 16, 5, 0.5)
    fine = periodic_fbm(rng, SIZE, 64, 3, 0.6)
    warp_a = periodic_fbm(rng, SIZE, 4, 4)
    warp_b = periodic_fbm(rng, SIZE, 4, 4)

    # Strata: gently waving layers (whole periods, so they wrap vertically).
    bend = 0.05 * warp_a + 0.02 * np.sin(2 * np.pi * u)
    strata = (0.55 * np.sin(2 * np.pi * 9 * (v + bend))
              + 0.30 * np.sin(2 * np.pi * 23 * (v + bend + 0.3 * medium * 0.05))
              + 0.15 * np.sin(2 * np.pi * 47 * (v + bend)))

    # Stone blocks: a warped Worley pattern; each block is a tilted facet
    # and the block borders are the big cracks.
    cells, rows = 4, 9
    f1, f2, cid, rx, ry = periodic_worley(rng, SIZE, cells, 0.5 * warp_a,
                                          1.2 * warp_b, cells_y=rows)
    n = cells * rows
    tilt = rng.normal(0.0, 0.45, (n, 2))
    lift = rng.uniform(-0.3, 0.3, n)
    tone = rng.uniform(-1.0, 1.0, n)
    facet = tilt[cid, 0] * rx + tilt[cid, 1] * ry + lift[cid]
    edge = (f2 - f1) / (1.0 + 0.35 * fine)
    # Not every joint is open: some borders fade into the stone.
    openness = smoothstep(-0.35, 0.25, periodic_fbm(rng, SIZE, 6, 3))
    width = 0.012 + 0.03 * np.clip(medium + 0.4, 0.0, 1.0)
    cracks = (1.0 - smoothstep(0.0, width, edge)) * (0.25 + 0.75 * openness)
    g1, g2, _, _, _ = periodic_worley(rng, SIZE, 13, 0.6 * warp_b,
                                      0.6 * medium, cells_y=19)
    hair = 1.0 - smoothstep(0.0, 0.025, g2 - g1)
    hair *= smoothstep(0.1, 0.5, medium + 0.25)  # hair cracks in patches

    # Height field: chunky facets, rounded at the cracks, rough on top.
    height = (0.55 * facet + 0.30 * large + 0.16 * medium + 0.05 * fine
              + 0.06 * strata + 0.6 * np.minimum(edge, 0.04)
              - 0.30 * cracks - 0.08 * hair)
    height = blur_wrap(height, 1.0)

    # Relief light from the upper left, computed on the torus.
    gain = 55.0
    gx = (np.roll(height, -1, 1) - np.roll(height, 1, 1)) * 0.5 * gain
    gy = (np.roll(height, -1, 0) - np.roll(height, 1, 0)) * 0.5 * gain
    nz = 1.0 / np.sqrt(1.0 + gx ** 2 + gy ** 2)
    nx = -gx * nz
    ny = -gy * nz
    lx, ly, lz = -0.45, -0.5, 0.74
    diffuse = np.clip(nx * lx + ny * ly + nz * lz, 0.0, 1.0)

    # Cavity darkening: low spots against their surroundings.
    cavity = np.clip((height - blur_wrap(height, 8.0)) * 5.0 + 0.6, 0.0, 1.0)

    # Colours: near-black basalt, grey-brown shale, a few ochre stains.
    black = np.array([0.045, 0.040, 0.038])
    grey_brown = np.array([0.35, 0.30, 0.25])
    slate = np.array([0.25, 0.25, 0.26])
    dark_band = np.array([0.14, 0.12, 0.11])
    ochre = np.array([0.42, 0.29, 0.16])

    layer = smoothstep(-0.5, 0.7, strata + 0.5 * large + 0.3 * tone[cid])
    base = mix(slate, grey_brown, layer[..., None])
    band = smoothstep(0.55, 0.85, strata + 0.15 * medium)
    base = mix(base, dark_band, 0.7 * band[..., None])
    stain = smoothstep(0.30, 0.75, periodic_fbm(rng, SIZE, 8, 4) + 0.3 * large)
    base = mix(base, ochre, 0.45 * stain[..., None])
    speck = np.clip(fine * 0.6 + 0.5, 0.0, 1.0)
    base *= (0.8 + 0.4 * speck)[..., None]

    shade = (0.45 + 0.75 * diffuse) * (0.55 + 0.55 * cavity)
    colour = base * shade[..., None]
    dark = np.clip(cracks * 0.92 + hair * 0.55, 0.0, 1.0)
    colour = mix(colour, black, dark[..., None])

    save_jpeg(colour, "fels.jpg", quality=90)


if __name__ == "__main__":
    main()
