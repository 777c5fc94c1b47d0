#!/usr/bin/python3
"""Snowy night cube map "img/cubemap_snow/snow_<face>.jpg".

Every texel of the six 256 x 256 faces is a view direction; the colour is one
environment function of that direction (sky, stars, hills, pines, snow), so
the faces meet without seams.  Face orientation follows OpenGL's cube-map
rules; with sc, tc in -1..1 across a face (column left to right, row top to
bottom, the first row of the file being the first row uploaded):

    face   direction (x, y, z)
    +X     ( 1,  -tc, -sc)
    -X     (-1,  -tc,  sc)
    +Y     (sc,    1,  tc)
    -Y     (sc,   -1, -tc)
    +Z     (sc,  -tc,   1)
    -Z     (-sc, -tc,  -1)

y is up.  The horizon (hills and trees) depends on the azimuth only.
"""
import numpy as np

from common import mix, save_jpeg, smoothstep

SIZE = 256
SEED = 2024
SUPERSAMPLE = 3          # per axis, to keep stars and tree edges smooth

FACES = ("positive_x", "negative_x", "positive_y",
         "negative_y", "positive_z", "negative_z")


def face_directions(face, n, offsets=(0.5,)):
    """Unit view directions for every texel of a face, shape (n, n, 3).

    With several `offsets` the texel is sampled at a grid of sub-positions
    and an extra axis of samples is returned: shape (k, n, n, 3).
    """
    out = []
    for oy in offsets:
        for ox in offsets:
            j, i = np.mgrid[0:n, 0:n].astype(float)
            sc = 2.0 * (i + ox) / n - 1.0
            tc = 2.0 * (j + oy) / n - 1.0
            one = np.ones_like(sc)
            d = {
                "positive_x": (one, -tc, -sc),
                "negative_x": (-one, -tc, sc),
                "positive_y": (sc, one, tc),
                "negative_y": (sc, -one, -tc),
                "positive_z": (sc, -tc, one),
                "negative_z": (-sc, -tc, -one),
            }[face]
            v = np.stack(d, axis=-1)
            out.append(v / np.linalg.norm(v, axis=-1, keepdims=True))
    return np.stack(out) if len(offsets) > 1 else out[0]


class Lattice:
    """Smooth 2D value noise evaluated at arbitrary float coordinates."""

    def __init__(self, rng, period=256):
        self.p = period
        self.v = rng.uniform(-1.0, 1.0, (period, period))

    def __call__(self, x, y):
        x0 = np.floor(x)
        y0 = np.floor(y)
        fx = x - x0
        fy = y - y0
        fx = fx * fx * (3 - 2 * fx)
        fy = fy * fy * (3 - 2 * fy)
        xi = x0.astype(np.int64) % self.p
        yi = y0.astype(np.int64) % self.p
        x1 = (xi + 1) % self.p
        y1 = (yi + 1) % self.p
        a = self.v[yi, xi]
        b = self.v[yi, x1]
        c = self.v[y1, xi]
        d = self.v[y1, x1]
        return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy

    def fbm(self, x, y, octaves, gain=0.5):
        total = np.zeros_like(x)
        amp, norm, f = 1.0, 0.0, 1.0
        for o in range(octaves):
            total += amp * self(x * f + 17.3 * o, y * f - 9.1 * o)
            norm += amp
            amp *= gain
            f *= 2.03
        return total / norm


class Environment:
    def __init__(self, seed):
        rng = np.random.default_rng(seed)
        self.noise = Lattice(rng)
        self.noise2 = Lattice(rng)

        # Horizon profiles: sums of sines with whole frequencies in the
        # azimuth, so they close up after a full turn.
        def profile(n_terms, base, amp, lo_freq):
            freqs = np.arange(lo_freq, lo_freq + n_terms)
            amps = amp / freqs ** 0.9
            phases = rng.uniform(0, 2 * np.pi, n_terms)
            return base, freqs, amps * rng.uniform(0.5, 1.0, n_terms), phases
        self.far = profile(12, 0.110, 0.070, 2)
        self.near = profile(10, 0.045, 0.090, 1)

        # Pines: clustered along the ridges; azimuth, height, width.
        trees = []
        clusters = rng.uniform(0, 2 * np.pi, 11)
        for c in clusters:
            count = rng.integers(5, 16)
            spread = rng.uniform(0.05, 0.22)
            for _ in range(count):
                a = c + rng.normal(0.0, spread)
                trees.append((a, rng.uniform(0.035, 0.085),
                              rng.uniform(0.30, 0.42), rng.integers(0, 2)))
        for _ in range(30):  # a few lone trees
            trees.append((rng.uniform(0, 2 * np.pi), rng.uniform(0.03, 0.06),
                          rng.uniform(0.3, 0.42), rng.integers(0, 2)))
        self.trees = trees

        # Stars: uniform over the upper hemisphere, most of them faint.
        n = 700
        z = rng.uniform(0.02, 1.0, n)
        phi = rng.uniform(0, 2 * np.pi, n)
        r = np.sqrt(1 - z * z)
        self.stars = np.stack([r * np.cos(phi), z, r * np.sin(phi)], axis=1)
        self.star_mag = rng.uniform(0.0, 1.0, n) ** 5.0 * 0.9 + 0.08
        self.star_tint = rng.uniform(-1.0, 1.0, n)

        # Moon glow direction (roughly where the pond's moon hangs).
        m = np.array([np.cos(0.35) * np.cos(0.33), np.sin(0.35),
                      np.cos(0.35) * np.sin(0.33)])
        self.moon = m / np.linalg.norm(m)

    @staticmethod
    def _ridge(azimuth, prof):
        base, freqs, amps, phases = prof
        h = np.full_like(azimuth, base)
        for f, a, p in zip(freqs, amps, phases):
            h = h + a * np.sin(f * azimuth + p)
        return h

    def _trees(self, azimuth, elev, ridge_fn):
        """Coverage 0..1 of pine silhouettes standing on a ridge."""
        cover = np.zeros_like(azimuth)
        band = (elev > -0.08) & (elev < 0.25)
        if not band.any():
            return cover
        az_b = azimuth[band]
        el_b = elev[band]
        cov_b = np.zeros_like(az_b)
        for a0, height, half_w, kind in self.trees:
            da = (az_b - a0 + np.pi) % (2 * np.pi) - np.pi  # wrapped difference
            near = np.abs(da) < height * 0.7
            if not near.any():
                continue
            base = ridge_fn(np.array([a0]))[0] - 0.004
            e = el_b[near]
            d = da[near]
            rel = (e - base) / height                     # 0 at foot, 1 at tip
            # tiered outline: three or four sagging layers of branches
            tiers = 3 + kind
            saw = (rel * tiers) % 1.0
            width = half_w * height * (1.0 - rel) * (0.62 + 0.38 * saw)
            width = np.where(rel < 0.08, 0.12 * height, width)  # trunk
            edge = np.clip((width - np.abs(d)) / 0.0015 + 0.5, 0.0, 1.0)
            inside = edge * (rel >= -0.2) * (rel <= 1.0)
            cov_b[near] = np.maximum(cov_b[near], inside)
        cover[band] = cov_b
        return cover

    def __call__(self, d):
        """Colour for unit directions d (..., 3)."""
        x, y, z = d[..., 0], d[..., 1], d[..., 2]
        elev = np.arcsin(np.clip(y, -1.0, 1.0))
        azim = np.arctan2(z, x)

        # ---- sky
        up = np.clip(y, 0.0, 1.0)
        zenith = np.array([0.010, 0.016, 0.045])
        low = np.array([0.050, 0.075, 0.150])
        sky = mix(low, zenith, (up ** 0.45)[..., None])
        mdot = np.clip(d @ self.moon, -1.0, 1.0)
        glow = np.exp((mdot - 1.0) * 9.0) * 0.10 + np.exp((mdot - 1.0) * 60.0) * 0.12
        sky = sky + glow[..., None] * np.array([0.55, 0.62, 0.80])
        # thin moonlit clouds on a plane overhead
        h = np.maximum(y, 0.05)
        cx, cz = x / h * 1.6, z / h * 1.6
        wisp = self.noise.fbm(cx * 0.9 + 3.0, cz * 2.2, 5)
        cloud = smoothstep(0.10, 0.55, wisp) * smoothstep(0.06, 0.35, y) * 0.6
        sky = mix(sky, np.array([0.16, 0.19, 0.28]) + glow[..., None] * 0.8,
                  (cloud * 0.55)[..., None])

        # stars are added per texel by star_field(), weighted by this:
        # dimmed by clouds and by the haze near the horizon
        star_weight = smoothstep(0.04, 0.30, y) * (1.0 - 0.85 * cloud)

        # ---- snow field below the horizon, seen on a plane one unit down
        down = np.maximum(-y, 0.02)
        gx, gz = x / down, z / down
        dist = np.hypot(gx, gz)
        detail = 1.0 / (1.0 + dist * 0.12)          # fade texture with distance
        def drifts(px, pz):
            return self.noise2.fbm(px * 0.3, pz * 0.3, 4)
        drift = drifts(gx, gz)
        step = 0.05
        ddx = (drifts(gx + step, gz) - drift) / step
        ddz = (drifts(gx, gz + step) - drift) / step
        mx, mz = self.moon[0], self.moon[2]
        lit = np.clip((ddx * mx + ddz * mz) * 1.0, -0.4, 0.4) * detail
        ripple = self.noise2.fbm(gx * 2.2 + 40, gz * 2.2, 3) * detail ** 2
        snow_near = np.array([0.36, 0.40, 0.48])
        snow_far = np.array([0.19, 0.22, 0.31])
        t = smoothstep(0.0, 0.4, -y)
        snow = mix(snow_far, snow_near, t[..., None])
        snow = snow * (1.0 + 0.35 * lit + 0.06 * drift * detail
                       + 0.05 * ripple)[..., None]
        snow = snow + (np.exp((mdot - 1.0) * 4.0) * 0.04)[..., None]

        # ---- hills: far range, then nearer slopes in front
        def ridge_far(a):
            return self._ridge(a, self.far)

        def ridge_near(a):
            return self._ridge(a, self.near)

        far_h = ridge_far(azim)
        near_h = ridge_near(azim)
        # shading by the slope of the ridge: moonlit flanks face +x/+z
        eps = 0.01
        slope_far = (ridge_far(azim + eps) - ridge_far(azim - eps)) / (2 * eps)
        slope_near = (ridge_near(azim + eps) - ridge_near(azim - eps)) / (2 * eps)
        far_col = np.array([0.20, 0.23, 0.32])
        near_col = np.array([0.33, 0.36, 0.44])
        far_shade = 1.0 + np.clip(slope_far * 1.2, -0.2, 0.2)
        near_shade = 1.0 + np.clip(slope_near * 1.0, -0.2, 0.2)
        fall_far = smoothstep(-0.05, far_h, elev)     # lighter snow caps
        fall_near = smoothstep(-0.10, near_h, elev)
        far_hill = far_col[None] * (far_shade * (0.8 + 0.35 * fall_far))[..., None]
        near_hill = near_col[None] * (near_shade * (0.85 + 0.25 * fall_near))[..., None]
        tex = self.noise.fbm(azim * 40.0, elev * 40.0, 3)
        far_hill = far_hill * (1.0 + 0.05 * tex)[..., None]
        near_hill = near_hill * (1.0 + 0.07 * tex)[..., None]

        aa = 0.0015
        in_far = np.clip((far_h - elev) / aa + 0.5, 0.0, 1.0)
        in_near = np.clip((near_h - elev) / aa + 0.5, 0.0, 1.0)

        colour = np.where((y < 0)[..., None], snow, sky)
        colour = mix(colour, far_hill, in_far[..., None])
        far_trees = self._trees(azim, elev, ridge_far)
        pine = np.array([0.012, 0.018, 0.030])
        colour = mix(colour, pine * 1.6, (far_trees * (1 - in_near))[..., None])
        colour = mix(colour, near_hill, in_near[..., None])
        near_trees = self._trees(azim + 1.3, elev, ridge_near_shift(ridge_near))
        colour = mix(colour, pine, near_trees[..., None])

        # below both ridges the slopes run down into the snow field
        below = smoothstep(0.0, -0.12, elev - np.minimum(near_h, 0.0))
        colour = mix(colour, snow, below[..., None])
        visible = (1.0 - in_far) * (1.0 - in_near) * (1.0 - far_trees) * \
            (1.0 - near_trees) * (y > 0)
        return colour, star_weight * visible

    def star_field(self, d, texel):
        """Stars as small Gaussians, widened by the texel's angular size so
        that each star keeps its brightness wherever it falls on a texel."""
        sigma = np.sqrt(0.0022 ** 2 + texel ** 2 / 6.0).reshape(-1)
        scale = ((0.0022 / sigma) ** 2).astype(np.float32)
        inv2s2 = (0.5 / sigma ** 2).astype(np.float32)
        flat = d.reshape(-1, 3).astype(np.float32)
        sky = flat[:, 1] > 0.0
        acc = np.zeros((flat.shape[0], 3), np.float32)
        stars = self.stars.astype(np.float32)
        mag = self.star_mag.astype(np.float32)
        warm = np.array([1.0, 0.92, 0.78], np.float32)
        cold = np.array([0.78, 0.86, 1.0], np.float32)
        col = np.where((self.star_tint > 0)[:, None], warm, cold)
        col = (col * mag[:, None]).astype(np.float32)
        idx = np.nonzero(sky)[0]
        for start in range(0, idx.size, 8192):
            part = idx[start:start + 8192]
            cosang = flat[part] @ stars.T
            ang2 = 2.0 * (1.0 - np.minimum(cosang, 1.0))   # ~ angle squared
            w = np.exp(-ang2 * inv2s2[part, None])
            acc[part] = (w @ col) * scale[part, None]
        return acc.reshape(d.shape).astype(float)


def ridge_near_shift(ridge_near):
    """The near pines use the tree list turned by 1.3 rad (a second forest)."""
    return lambda a: ridge_near(a - 1.3)


def render_face(env, face, n=SIZE, ss=SUPERSAMPLE):
    offsets = tuple((k + 0.5) / ss for k in range(ss))
    dirs = face_directions(face, n, offsets)
    colour, weight = env(dirs)
    centre = face_directions(face, n)
    # angular size of a texel where it is seen (smaller towards corners)
    texel = (2.0 / n) * np.abs(centre).max(axis=-1) ** 2
    stars = env.star_field(centre, texel)
    return colour.mean(axis=0) + stars * weight.mean(axis=0)[..., None]


def main():
    env = Environment(SEED)
    for face in FACES:
        img = render_face(env, face)
        save_jpeg(img, "cubemap_snow/snow_%s.jpg" % face, quality=90)


if __name__ == "__main__":
    main()
