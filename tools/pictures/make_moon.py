#!/usr/bin/python3
"""Blurred half moon "img/halbmond-verschwommen.png", 256 x 256 RGBA.

A pale half moon lit from the right, softly blurred, with faint maria, a
trace of earthshine on the dark half and a faint bluish halo.  Alpha is the
coverage and reaches 0 well inside the picture.  The colour channels already
fade to black together with the alpha, so the moon also looks right when it
is drawn without blending over the black night sky.
"""
import numpy as np

from common import blur, mix, save_png, smoothstep, value_noise_2d

SIZE = 256
SEED = 1412
RADIUS = 58.0


def main():
    rng = np.random.default_rng(SEED)
    c = (SIZE - 1) / 2.0
    ys, xs = np.mgrid[0:SIZE, 0:SIZE].astype(float)
    dx, dy = xs - c, ys - c
    r = np.hypot(dx, dy)

    disc = smoothstep(RADIUS + 0.8, RADIUS - 0.8, r)
    # sphere coordinates on the disc, for limb darkening and the terminator
    z = np.sqrt(np.clip(1.0 - (r / RADIUS) ** 2, 0.0, 1.0))
    nx = dx / RADIUS
    # half moon: the sun stands exactly to the right
    rough = value_noise_2d(rng, SIZE, SIZE, 6.0) * 0.03
    lit = smoothstep(-0.05, 0.08, nx + rough) * disc
    lambert = np.clip(nx, 0.0, 1.0) * 0.35 + 0.65

    # maria: darker grey patches; a little crater speckle
    maria = blur(value_noise_2d(rng, SIZE, SIZE, 22.0) * 0.6
                 + value_noise_2d(rng, SIZE, SIZE, 9.0) * 0.4, 5.0)
    maria = smoothstep(0.0, 0.4, maria)
    speck = value_noise_2d(rng, SIZE, SIZE, 4.0)
    albedo = 0.95 - 0.30 * maria + 0.05 * speck
    limb = 0.78 + 0.22 * z

    moon_col = np.array([0.96, 0.95, 0.86])
    surface = moon_col * (albedo * limb * lambert)[..., None]
    earthshine = np.array([0.030, 0.036, 0.055]) * disc[..., None]
    body = mix(earthshine, surface, lit[..., None])
    body_a = mix(0.5 * disc, disc, lit)

    # soft blur: the moon is seen through thin haze
    body = blur(body, 2.2)
    body_a = blur(body_a, 2.2)

    # halo around the lit crescent, fading out well inside the picture
    halo = blur(lit, 16.0) * 0.55 + blur(lit, 34.0) * 0.45
    halo = halo / halo.max() * 0.5
    halo *= smoothstep(118.0, 76.0, r)
    # the halo lies around the moon, hardly over its dark half
    halo *= 1.0 - 0.97 * blur(disc * (1.0 - lit), 3.0)
    halo_col = np.array([0.55, 0.64, 0.86])

    # composite: halo behind the moon, premultiplied
    rgb = halo_col * halo[..., None] * (1.0 - body_a[..., None]) + body
    alpha = body_a + halo * (1.0 - body_a)

    # The colour is the moon as seen on black (it works without blending);
    # the alpha is the coverage.  Blended, the body looks the same and the
    # halo a little fainter.  Both reach 0 well inside the picture.
    rgb *= smoothstep(120.0, 100.0, r)[..., None]
    alpha *= smoothstep(120.0, 100.0, r)
    out = np.concatenate([np.clip(rgb, 0, 1), alpha[..., None]], axis=-1)
    save_png(out, "halbmond-verschwommen.png", "RGBA")


if __name__ == "__main__":
    main()
