#!/usr/bin/python3
"""Face picture "img/gesicht.png": a calm face with closed eyes, 512 x 512 RGB.

The face is modelled as a relief (a height field built from soft elliptical
bumps and hollows: skull, brow, eye sockets and closed lids, nose, cheeks,
lips, chin) and lit like a pale stone mask from the upper left.  Colour runs
from cool blue in the shadows to ivory in the light, on a dark ground; the
face fades into the dark at its rim.  Upright: forehead at the top row.
It is centred and stays inside the inner circle of the picture, so a sphere
mapping from the sphere's own position shows all of it.
"""
import numpy as np

from common import blur, mix, save_png, smoothstep

SIZE = 512

# Picture coordinates: u to the right, v downwards, both -1..1.
_c = (np.arange(SIZE) + 0.5) / SIZE * 2.0 - 1.0
V, U = np.meshgrid(_c, _c, indexing="ij")


def bump(cu, cv, su, sv, angle=0.0, power=2.0):
    """Smooth bump 0..1 centred at (cu, cv) with radii su, sv."""
    du, dv = U - cu, V - cv
    if angle:
        ca, sa = np.cos(angle), np.sin(angle)
        du, dv = ca * du + sa * dv, -sa * du + ca * dv
    r2 = (du / su) ** 2 + (dv / sv) ** 2
    return np.exp(-0.5 * r2 ** (power / 2.0))


def pair(cu, cv, su, sv, angle=0.0, power=2.0):
    """The same bump on both sides of the face (mirrored in u)."""
    return bump(cu, cv, su, sv, angle, power) + bump(-cu, cv, su, sv, -angle, power)


def curve_line(v_of_u, u0, u1, width):
    """Soft line along v = v_of_u(u) for u0 < |u| < u1 region given by caller."""
    d = V - v_of_u(U)
    inside = smoothstep(u0 - 0.02, u0 + 0.02, U) * smoothstep(u1 + 0.02, u1 - 0.02, U)
    return np.exp(-0.5 * (d / width) ** 2) * inside


def face_outline():
    """Oval of the face, narrower at the chin; 1 inside, soft at the rim."""
    cv = 0.0
    a = 0.55 - 0.13 * smoothstep(0.1, 0.7, V)
    b = np.where(V < cv, 0.80, 0.72)
    # rounder, broader forehead: a superellipse above, an ellipse below
    p = np.where(V < cv, 2.6, 2.0)
    r = ((np.abs(U) / a) ** p + (np.abs(V - cv) / b) ** p) ** (1.0 / p)
    return r


MOUTH = 0.40          # where the lips meet


def ridge(centre_v, thickness, half_width, u0=0.0):
    """A soft ridge along v = centre_v(u), tapering towards |u - u0| = half_width."""
    x = (U - u0) / half_width
    taper = np.sqrt(np.clip(1.0 - x * x, 0.0, 1.0))
    th = thickness * (0.25 + 0.75 * taper)
    return np.exp(-0.5 * ((V - centre_v(x)) / th) ** 2) * taper


def upper_lip():
    # an M-shaped line: two peaks either side of the centre dip
    def centre(x):
        return MOUTH - 0.02 - 0.012 * np.exp(-0.5 * ((np.abs(x) - 0.22) / 0.15) ** 2) \
            + 0.01 * x * x
    return ridge(centre, 0.016, 0.15)


def lower_lip():
    def centre(x):
        return MOUTH + 0.028 - 0.012 * x * x
    return ridge(centre, 0.022, 0.125)


def height_field():
    r = face_outline()
    # skull / face volume: a rounded dome
    h = np.sqrt(np.clip(1.0 - np.minimum(r, 1.0) ** 2, 0.0, 1.0)) * 0.55

    eye_u, eye_v = 0.215, -0.04
    # forehead: gentle rounding and a brow ridge
    h += 0.05 * bump(0.0, -0.45, 0.45, 0.25)
    for side in (-1.0, 1.0):
        h += 0.022 * ridge(lambda x: -0.15 - 0.035 * (1.0 - x * x),
                           0.06, 0.19, side * 0.21)
    h += 0.02 * bump(0.0, -0.13, 0.07, 0.07)          # glabella
    h += 0.04 * bump(0.0, -0.06, 0.045, 0.08)         # bridge between the eyes
    # eye sockets and the closed lids inside them
    h -= 0.065 * pair(eye_u, eye_v - 0.01, 0.115, 0.075)
    h += 0.045 * pair(eye_u, eye_v + 0.005, 0.09, 0.048)
    h -= 0.02 * pair(eye_u + 0.11, eye_v - 0.01, 0.05, 0.05)   # outer corners
    # nose: bridge, ridge, tip, wings, nostrils
    t = np.clip((V + 0.08) / 0.32, 0.0, 1.0)            # 0 at bridge, 1 at tip
    ridge_w = 0.035 + 0.03 * t
    along = smoothstep(-0.12, -0.05, V) * smoothstep(0.30, 0.22, V)
    h += (0.05 + 0.09 * t) * np.exp(-0.5 * (U / ridge_w) ** 2) * along
    h += 0.07 * bump(0.0, 0.215, 0.055, 0.05)
    h += 0.04 * pair(0.062, 0.235, 0.04, 0.04)
    h -= 0.03 * pair(0.04, 0.262, 0.015, 0.009)
    h -= 0.01 * bump(0.0, 0.27, 0.025, 0.012)           # under the tip
    # cheeks and cheekbones
    h += 0.05 * pair(0.30, 0.12, 0.16, 0.16)
    h += 0.03 * pair(0.33, 0.02, 0.10, 0.06, angle=-0.3)
    # soft folds from the nose wings to the mouth
    fold = pair(0.15, 0.33, 0.02, 0.10, angle=0.35)
    h -= 0.015 * fold
    # philtrum and lips
    m = MOUTH
    h -= 0.012 * bump(0.0, m - 0.07, 0.014, 0.03)
    h += 0.006 * pair(0.02, m - 0.07, 0.008, 0.03)
    h += 0.045 * upper_lip() + 0.055 * lower_lip()
    h -= 0.02 * bump(0.0, m, 0.11, 0.006, power=2.5)   # parting
    # mouth corners tuck in
    h -= 0.02 * pair(0.15, m, 0.02, 0.016)
    # below the lip, then the chin
    h -= 0.02 * bump(0.0, m + 0.095, 0.09, 0.022)
    h += 0.05 * bump(0.0, 0.59, 0.13, 0.075)
    # temples
    h -= 0.03 * pair(0.42, -0.20, 0.08, 0.14)
    return h, r


def main():
    h, r = height_field()
    h = blur(h, 1.2)

    # normals (v grows downward, so "up" in the picture is -v)
    gy, gx = np.gradient(h, 2.0 / SIZE)
    n = np.stack([-gx, -gy, np.ones_like(h)], axis=-1)
    n /= np.linalg.norm(n, axis=-1, keepdims=True)
    key = np.array([-0.38, -0.42, 0.82])
    key /= np.linalg.norm(key)
    fill = np.array([0.45, 0.45, 0.77])
    fill /= np.linalg.norm(fill)
    diffuse = np.clip(n @ key, 0.0, 1.0)
    fill_l = np.clip(n @ fill, 0.0, 1.0)
    # soft wrap lighting, as on skin or alabaster
    wrap = np.clip((n @ key + 0.35) / 1.35, 0.0, 1.0)
    occl = np.clip(1.0 + (h - blur(h, 10.0)) * 4.0, 0.6, 1.15)

    light = 0.50 * wrap + 0.34 * diffuse + 0.18 * fill_l
    light *= occl
    glint_dir = key + np.array([0.0, 0.0, 1.0])
    glint_dir /= np.linalg.norm(glint_dir)
    specular = np.clip(n @ glint_dir, 0.0, 1.0) ** 30 * 0.08

    ivory = np.array([0.90, 0.87, 0.79])
    blue_shadow = np.array([0.17, 0.23, 0.42])
    mid = np.array([0.55, 0.61, 0.76])
    col = mix(blue_shadow, mid, smoothstep(0.1, 0.62, light)[..., None])
    col = mix(col, ivory, smoothstep(0.6, 1.05, light)[..., None])
    col = col + specular[..., None]
    col = col * 0.92            # leave headroom for the singer's brightening

    # closed eyes: lash lines curving gently downward, and soft lashes
    eye_u, eye_v = 0.215, -0.04
    for side in (-1.0, 1.0):
        du = (U - side * eye_u) / 0.085
        inside = smoothstep(1.05, 0.8, np.abs(du))
        lid_v = eye_v + 0.012 + 0.022 * (1.0 - du ** 2) - 0.008 * side * du
        d = V - lid_v
        line = np.exp(-0.5 * (d / 0.0055) ** 2) * inside
        lash_shadow = np.exp(-0.5 * ((d - 0.012) / 0.012) ** 2) * inside * 0.5
        crease_v = eye_v - 0.03 - 0.01 * (1.0 - du ** 2)
        crease = np.exp(-0.5 * ((V - crease_v) / 0.008) ** 2) * \
            smoothstep(1.1, 0.6, np.abs(du)) * 0.25
        dark = np.clip(line * 0.8 + lash_shadow * 0.35 + crease, 0.0, 1.0)
        col = mix(col, np.array([0.10, 0.12, 0.22]), dark[..., None])
        # eyebrows: soft, faint arcs
        bu = (U - side * 0.21) / 0.14
        brow_v = -0.175 - 0.035 * (1.0 - bu ** 2) + 0.02 * side * bu
        brow = np.exp(-0.5 * ((V - brow_v) / 0.014) ** 2) * \
            smoothstep(1.1, 0.5, np.abs(bu)) * smoothstep(-1.2, 0.2, -side * bu) * 0.28
        col = mix(col, np.array([0.30, 0.32, 0.45]), brow[..., None])

    # lips: a faint warm tint and the dark line where they part
    lips = np.clip(upper_lip() + lower_lip(), 0.0, 1.0)
    col = mix(col, col * np.array([1.0, 0.84, 0.85]), (0.7 * lips)[..., None])
    mouth_v = MOUTH + 0.002 - 0.008 * (U / 0.14) ** 2
    parting = np.exp(-0.5 * ((V - mouth_v) / 0.005) ** 2) * \
        smoothstep(0.16, 0.10, np.abs(U))
    col = mix(col, np.array([0.16, 0.10, 0.18]), (0.55 * parting)[..., None])
    # nostrils deepened
    nostrils = pair(0.04, 0.262, 0.013, 0.008)
    col = mix(col, np.array([0.12, 0.12, 0.22]), (0.35 * nostrils)[..., None])

    # fade the face into the dark at its rim; a dim halo around it
    face = smoothstep(1.0, 0.80, r)
    ground_inner = np.array([0.05, 0.07, 0.14])
    ground_outer = np.array([0.008, 0.010, 0.025])
    rr = np.hypot(U, V)
    ground = mix(ground_inner, ground_outer, smoothstep(0.5, 1.0, rr)[..., None])
    halo = smoothstep(1.25, 0.9, r) * 0.10
    ground = ground + halo[..., None] * np.array([0.4, 0.5, 0.8])
    out = mix(ground, col, face[..., None])
    save_png(out, "gesicht.png", "RGB")


if __name__ == "__main__":
    main()
