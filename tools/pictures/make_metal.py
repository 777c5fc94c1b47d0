#!/usr/bin/python3
"""Metal plates for the carts' reflections.

"img/metal-square.png": brushed, weathered dark steel with a little rust.
"img/pointy-metal-square.png": a steel plate with pointed studs in a grid.

Both 256 x 256, written as 24-bit RGB PNG (no alpha, no palette), because
the tunnel uploads the decoded pixels directly as tightly packed GL_RGB rows.
Both tile: all noise is periodic and the stud grid divides the picture.
"""
import numpy as np

from common import blur_wrap, mix, periodic_fbm, save_png, smoothstep

SIZE = 256
SEED = 4711


def brushed_steel(rng, darkness):
    """Shared base: brushed streaks, weathering and rust.  Returns RGB."""
    # Brushing: white noise smeared along x (on the torus), so long fine
    # streaks run horizontally; a second, softer layer varies them.
    streaks = rng.normal(0.0, 1.0, (SIZE, SIZE))
    streaks = blur_wrap(streaks, 0.6)
    k = np.fft.rfftfreq(SIZE)[None, :]
    ky = np.fft.fftfreq(SIZE)[:, None]
    smear = np.exp(-2.0 * (np.pi * 40.0) ** 2 * k * k
                   - 2.0 * (np.pi * 0.3) ** 2 * ky * ky)
    streaks = np.fft.irfft2(np.fft.rfft2(streaks) * smear, s=streaks.shape)
    streaks /= streaks.std()

    broad = periodic_fbm(rng, SIZE, 2, 5, 0.55)
    grime = periodic_fbm(rng, SIZE, 4, 6, 0.6)
    pits = periodic_fbm(rng, SIZE, 32, 2, 0.5)
    rust_noise = periodic_fbm(rng, SIZE, 4, 6, 0.6)

    steel_dark = np.array([0.16, 0.17, 0.19])
    steel_light = np.array([0.50, 0.52, 0.55])
    t = np.clip(0.45 + 0.25 * broad + 0.035 * streaks, 0.0, 1.0) * darkness
    colour = mix(steel_dark, steel_light, t[..., None])

    # Weathering: dull grey-brown film in patches, darker specks.
    film = smoothstep(0.0, 0.6, grime)
    colour = mix(colour, np.array([0.18, 0.16, 0.14]), 0.45 * film[..., None])
    speck = smoothstep(0.55, 0.9, pits) * 0.3
    colour *= (1.0 - speck)[..., None]

    # A little rust where the grime is heaviest.
    rust = smoothstep(0.35, 0.65, rust_noise + 0.25 * grime) * \
        (0.6 + 0.4 * smoothstep(-0.3, 0.5, pits))
    rust_col = mix(np.array([0.30, 0.13, 0.05]), np.array([0.50, 0.25, 0.09]),
                   np.clip(0.5 + pits, 0.0, 1.0)[..., None])
    colour = mix(colour, rust_col, 0.75 * rust[..., None])
    return colour


def metal_square(rng):
    return brushed_steel(rng, 1.0)


def pointy_metal_square(rng, base):
    """Conical studs on a plate; shaded for a light from the upper left."""
    cells = 4                      # 4 x 4 studs, 64 pixels apart
    pitch = SIZE // cells
    ys, xs = np.mgrid[0:SIZE, 0:SIZE].astype(float)
    # Offset within the cell, -1..1, centred on the stud.
    u = ((xs + 0.5) % pitch) / pitch * 2.0 - 1.0
    v = ((ys + 0.5) % pitch) / pitch * 2.0 - 1.0
    r = np.hypot(u, v)
    half = 0.55                    # stud radius in half-cells
    inside = r < half
    # A cone: its normal leans outwards by the cone's slope.
    slope = 1.4
    safe = np.maximum(r, 1e-6)
    nx = np.where(inside, u / safe * slope, 0.0)
    ny = np.where(inside, v / safe * slope, 0.0)
    nz = np.ones_like(u)
    norm = np.sqrt(nx * nx + ny * ny + nz * nz)
    lx, ly, lz = -0.62, -0.45, 0.64
    lam = (nx * lx + ny * ly + nz * lz) / norm
    light = np.clip(lam, 0.0, 1.0)

    # Soft shadow of each stud towards the lower right.
    shadow_mask = smoothstep(half + 0.02, half - 0.02, r)
    shifted = np.roll(np.roll(shadow_mask, 6, axis=0), 8, axis=1)
    shadow = blur_wrap(shifted, 3.0) * (1.0 - shadow_mask)

    # A darker ring where the stud meets the plate.
    rim = smoothstep(half - 0.03, half + 0.02, r) * \
        (1.0 - smoothstep(half + 0.02, half + 0.10, r))

    colour = base * (0.35 + 1.0 * light)[..., None]
    colour *= (1.0 - 0.55 * shadow)[..., None]
    colour *= (1.0 - 0.35 * rim)[..., None]

    # Specular glint near each tip and along the lit edges.
    tip = np.exp(-((u + 0.04) ** 2 + (v + 0.03) ** 2) / 0.003)
    sheen = inside * smoothstep(0.75, 1.0, lam)
    glint = 0.35 * tip + 0.25 * sheen
    colour = colour + glint[..., None] * np.array([0.85, 0.86, 0.88])
    return blur_wrap(colour, 0.45)


def main():
    rng = np.random.default_rng(SEED)
    plain = metal_square(rng)
    save_png(plain, "metal-square.png", "RGB")
    base = brushed_steel(rng, 0.9)
    save_png(pointy_metal_square(rng, base), "pointy-metal-square.png", "RGB")


if __name__ == "__main__":
    main()
