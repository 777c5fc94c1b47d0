"""The mine cart's parts: a dented, riveted, tapered trough on a chassis, its load of ore, and a
wheelset.

Cart frame (model units): x across the track, y up, z along the track; origin on the track's
centre line, 1.35 above the rail tops (see README.md for how the sizes follow from the tunnel).
"""
import math
import random

from geometry import MeshBuilder, add, cross, dot, mul, norm, sub

# --- rails (fixed by the tunnel) ---
RAIL_TOP = -1.35          # rail top surface
RAIL_INNER = 1.05         # |x| of the rails' inner edges (centres at 1.5, width 0.9)

# --- trough ---
Y_B = -0.45               # outer bottom
Y_W = 0.84                # top of the sheet walls, bottom of the rim band
Y_T = 0.96                # top of the rim
HALF_W_BOTTOM = 0.60      # outer half-width at Y_B (fits between the wheels)
HALF_W_TOP = 1.80         # outer half-width at Y_W
HALF_L_BOTTOM = 1.55      # outer half-length at Y_B
HALF_L_TOP = 2.05         # outer half-length at Y_W
WALL = 0.06               # sheet thickness
RIM_OUT = 0.06            # rim band stands this far out of the wall
RIM_CHAMFER = 0.035
DENT = 0.045              # largest dent or bulge of a sheet panel, either way
SLOPE_X = (HALF_W_TOP - HALF_W_BOTTOM) / (Y_W - Y_B)
SLOPE_Z = (HALF_L_TOP - HALF_L_BOTTOM) / (Y_W - Y_B)

# --- load: a heap of ore filling the trough ---
LOAD_EDGE = 0.68          # mean height where the heap meets the walls, 0.28 below the rim
LOAD_CREST = 1.04         # height of the heap's middle, a little over the rim
LOAD_LUMP = 0.06          # largest lump, up or down
LOAD_COLS, LOAD_ROWS = 12, 14  # grid cells across (x) and along (z) the trough
LOAD_INTO_WALL = 0.02     # the heap's border reaches this far into the sheet, so no crack shows
Y_INNER = LOAD_EDGE - LOAD_LUMP - 0.08  # the inner sheet starts here, hidden under the heap

# --- wheelset (axle along its local z) ---
AXLE_Y = -0.85            # axle height in the cart frame
AXLE_Z = 1.20             # |z| of the two axles
AXLE_RADIUS = 0.10
WHEEL_SEGMENTS = 16       # a multiple of 4, so a tread vertex sits exactly on the rail
# Wheel cross-section from the inner face to the hub cap, as (distance from the cart's centre
# plane along the axle, radius); the tread (radius 0.50) rolls on the rail top, the flange
# (radius 0.62) runs just inside the rail.
WHEEL_PROFILE = [(0.88, AXLE_RADIUS), (0.88, 0.62), (0.95, 0.62), (1.05, 0.50), (1.50, 0.50),
                 (1.54, 0.46), (1.54, 0.36), (1.49, 0.36), (1.49, 0.20), (1.60, 0.20),
                 (1.60, 0.0)]
TREAD_RADIUS = 0.50


def half_width(y, inner=False):
    """Half-width of the trough's outer (or inner) wall surface at height y."""
    w = HALF_W_BOTTOM + (y - Y_B) * SLOPE_X
    return w - WALL * math.sqrt(1 + SLOPE_X ** 2) if inner else w


def half_length(y, inner=False):
    """Half-length of the trough's outer (or inner) wall surface at height y."""
    h = HALF_L_BOTTOM + (y - Y_B) * SLOPE_Z
    return h - WALL * math.sqrt(1 + SLOPE_Z ** 2) if inner else h


class Panel:
    """One of the four walls: axis 'x' (a side) or 'z' (an end) and sign +1 or -1."""

    def __init__(self, axis, sign):
        self.axis, self.sign = axis, sign

    def point(self, u, y, inner=False, out=0.0):
        """Wall point at height y, u in -1..1 across the wall, pushed out horizontally by out."""
        if self.axis == 'x':
            return (self.sign * (half_width(y, inner) + out), y, u * half_length(y, inner))
        return (u * half_width(y, inner), y, self.sign * (half_length(y, inner) + out))

    def outward(self):
        """Horizontal outward direction."""
        return (self.sign, 0.0, 0.0) if self.axis == 'x' else (0.0, 0.0, self.sign)

    def along(self):
        """Horizontal direction across the wall (increasing u)."""
        return (0.0, 0.0, 1.0) if self.axis == 'x' else (1.0, 0.0, 0.0)

    def normal(self):
        """Outward normal of the sloping wall surface."""
        slope = SLOPE_X if self.axis == 'x' else SLOPE_Z
        o = self.outward()
        return norm((o[0], -slope, o[2]))


PANELS = [Panel('x', 1), Panel('x', -1), Panel('z', 1), Panel('z', -1)]
SIDE_RIBS = (-1.0 / 3.0, 1.0 / 3.0)   # u of the ribs on the long sides
END_RIBS = (0.0,)


def panel_columns(panel):
    """Grid columns (u) of a wall; the ribs sit on columns."""
    n = 6 if panel.axis == 'x' else 4
    return [-1.0 + 2.0 * i / n for i in range(n + 1)]


PANEL_ROWS = 3


def dent_field(rng):
    """Per wall, a displacement for each interior grid node that carries no rib."""
    field = {}
    for p in PANELS:
        cols = panel_columns(p)
        ribs = SIDE_RIBS if p.axis == 'x' else END_RIBS
        for i, u in enumerate(cols):
            for j in range(PANEL_ROWS + 1):
                edge = i in (0, len(cols) - 1) or j in (0, PANEL_ROWS)
                on_rib = any(abs(u - r) < 1e-9 for r in ribs)
                field[(p.axis, p.sign, i, j)] = 0.0 if edge or on_rib else rng.uniform(-DENT, DENT)
    return field


def smooth_grid_normals(grid, want):
    """Per-node normals of a grid of points (grid[i][j]), averaged over the cells around each
    node and facing along want, so a gently dented sheet shades without showing its triangles."""
    cols, rows = len(grid) - 1, len(grid[0]) - 1
    cell = {}
    for i in range(cols):
        for j in range(rows):
            n = cross(sub(grid[i + 1][j + 1], grid[i][j]), sub(grid[i][j + 1], grid[i + 1][j]))
            cell[(i, j)] = mul(norm(n), 1.0 if dot(n, want) > 0.0 else -1.0)
    normals = []
    for i in range(cols + 1):
        column = []
        for j in range(rows + 1):
            around = [cell[(a, b)] for a in (i - 1, i) for b in (j - 1, j) if (a, b) in cell]
            column.append(norm((sum(n[0] for n in around), sum(n[1] for n in around),
                                sum(n[2] for n in around))))
        normals.append(column)
    return normals


def add_walls(m, dents):
    """Each wall's outer sheet, dented, with normals smooth across the wall; and its inner sheet
    from under the load up to the rim, flat."""
    for p in PANELS:
        cols = panel_columns(p)
        grid = [[p.point(u, Y_B + (Y_W - Y_B) * j / PANEL_ROWS, False,
                         dents[(p.axis, p.sign, i, j)])
                 for j in range(PANEL_ROWS + 1)] for i, u in enumerate(cols)]
        want = p.outward()
        normals = smooth_grid_normals(grid, want)
        for i in range(len(cols) - 1):
            for j in range(PANEL_ROWS):
                m.oriented_quad(grid[i][j], grid[i + 1][j], grid[i + 1][j + 1], grid[i][j + 1], want,
                                (normals[i][j], normals[i + 1][j], normals[i + 1][j + 1],
                                 normals[i][j + 1]))
        m.oriented_quad(p.point(-1.0, Y_INNER, True), p.point(1.0, Y_INNER, True),
                        p.point(1.0, Y_T, True), p.point(-1.0, Y_T, True), mul(want, -1.0))


def add_floor(m):
    """The outer floor; the inside lies under the load."""
    b, l = HALF_W_BOTTOM, HALF_L_BOTTOM
    m.oriented_quad((b, Y_B, l), (-b, Y_B, l), (-b, Y_B, -l), (b, Y_B, -l), (0, -1, 0))


def rim_loop(y, out, inner=False):
    """The four corners of a horizontal loop around the trough at height y, pushed out by out."""
    w, l = half_width(y, inner) + out, half_length(y, inner) + out
    return [(w, y, l), (w, y, -l), (-w, y, -l), (-w, y, l)]


def add_rim(m):
    """Rim band around the top: ledge, band, chamfer and top, mitred at the corners."""
    y_c = Y_T - RIM_CHAMFER
    rings = [rim_loop(Y_W, 0.0), rim_loop(Y_W, RIM_OUT), rim_loop(y_c, RIM_OUT),
             rim_loop(Y_T, RIM_OUT - RIM_CHAMFER), rim_loop(Y_T, 0.0, inner=True)]
    ups = [-1.0, 0.0, 1.0, 1.0]
    for k in range(4):
        for s in range(4):
            a, b = rings[k][s], rings[k][(s + 1) % 4]
            c, d = rings[k + 1][(s + 1) % 4], rings[k + 1][s]
            mid = mul(add(a, b), 0.5)
            side_out = norm((mid[0], 0.0, 0.0)) if s in (0, 2) else norm((0.0, 0.0, mid[2]))
            want = (0, ups[k], 0) if k in (0, 3) else add(side_out, (0, ups[k], 0))
            m.oriented_quad(a, b, c, d, want)


def rivet(m, p, n, along, radius=0.04, height=0.022, sides=6):
    """A low dome on the surface point p with outward normal n, smooth-shaded."""
    e1 = norm(along)
    e2 = cross(n, e1)
    top = add(p, mul(n, height))
    base = sub(p, mul(n, 0.004))  # sunk a little so no gap shows at the rim
    sphere = (radius ** 2 + height ** 2) / (2 * height)
    tilt = math.asin(radius / sphere)
    ring, normals = [], []
    for k in range(sides):
        t = 2 * math.pi * k / sides
        radial = add(mul(e1, math.cos(t)), mul(e2, math.sin(t)))
        ring.append(add(base, mul(radial, radius)))
        normals.append(add(mul(n, math.cos(tilt)), mul(radial, math.sin(tilt))))
    for k in range(sides):
        k1 = (k + 1) % sides
        if dot(cross(sub(ring[k], top), sub(ring[k1], top)), n) > 0.0:
            m.tri(top, ring[k], ring[k1], (n, normals[k], normals[k1]))
        else:
            m.tri(top, ring[k1], ring[k], (n, normals[k1], normals[k]))


def add_prism(m, bottom, top, outward_hints):
    """Side faces between two matching profiles (closed polygons) and flat caps.

    outward_hints[k] is the direction face k (from corner k to k+1) should face; None skips it.
    """
    n = len(bottom)
    for k in range(n):
        if outward_hints[k] is None:
            continue
        k1 = (k + 1) % n
        m.oriented_quad(bottom[k], bottom[k1], top[k1], top[k], outward_hints[k])
    for profile, up in ((bottom, -1.0), (top, 1.0)):
        for k in range(1, n - 1):  # fan from corner 0; profiles here are star-shaped from it
            m.oriented_quad(profile[0], profile[k], profile[k + 1], profile[k + 1], (0, up, 0))


def add_corner_guards(m, rivets):
    """Angle irons over the four vertical corners, riveted to both walls."""
    t, w = 0.03, 0.20
    for sx in (1, -1):
        for sz in (1, -1):
            def profile(y):
                c = (sx * half_width(y), y, sz * half_length(y))
                return [add(c, (sx * t, 0, sz * t)), add(c, (sx * t, 0, -sz * w)),
                        add(c, (0, 0, -sz * w)), c, add(c, (-sx * w, 0, 0)),
                        add(c, (-sx * w, 0, sz * t))]
            hints = [(sx, 0, 0), (0, 0, -sz), None, None, (-sx, 0, 0), (0, 0, sz)]
            lo, hi = profile(Y_B), profile(Y_W)
            add_prism(m, [lo[0], lo[1], lo[2], lo[3], lo[4], lo[5]],
                      [hi[0], hi[1], hi[2], hi[3], hi[4], hi[5]], hints)
            side, end = Panel('x', sx), Panel('z', sz)
            for f in (0.2, 0.5, 0.8):
                y = Y_B + (Y_W - Y_B) * f
                u_side = sz * (1.0 - (w - t) / 2 / half_length(y))
                rivets.append((side.point(u_side, y, out=t), side.normal(), side.along()))
                u_end = sx * (1.0 - (w - t) / 2 / half_width(y))
                rivets.append((end.point(u_end, y, out=t), end.normal(), end.along()))


def add_ribs(m, rivets):
    """Flat bars up the walls over the rib columns."""
    t, hw = 0.035, 0.06
    for p in PANELS:
        for u in (SIDE_RIBS if p.axis == 'x' else END_RIBS):
            def profile(y):
                c = p.point(u, y)
                a = p.along()
                o = p.outward()
                return [add(c, add(mul(a, -hw), mul(o, -0.01))), add(c, add(mul(a, -hw), mul(o, t))),
                        add(c, add(mul(a, hw), mul(o, t))), add(c, add(mul(a, hw), mul(o, -0.01)))]
            a, o = p.along(), p.outward()
            add_prism(m, profile(Y_B), profile(Y_W), [mul(a, -1), o, a, None])
            for f in (0.2, 0.5, 0.8):
                y = Y_B + (Y_W - Y_B) * f
                rivets.append((p.point(u, y, out=t), p.normal(), p.along()))


def add_rim_rivets(rivets):
    """A row of rivets along the middle of the rim band."""
    y = (Y_W + Y_T - RIM_CHAMFER) / 2
    for p in PANELS:
        count = 7 if p.axis == 'x' else 6
        for k in range(count):
            u = -1.0 + 2.0 * (k + 1) / (count + 1)
            rivets.append((p.point(u, y, out=RIM_OUT), p.normal(), p.along()))


def add_chassis(m):
    """Two sills under the trough, axle guards round the axles, end beams, buffers, couplers."""
    sill = Y_B - 0.21  # underside of the sills, just above the axles
    for sx in (1, -1):
        m.box(*_lo_hi(sx, 0.38, 0.58, sill, Y_B, -2.05, 2.05))
        for az in (AXLE_Z, -AXLE_Z):
            m.box(*_lo_hi(sx, 0.40, 0.56, AXLE_Y - 0.18, sill, az - 0.16, az + 0.16))
    for sz in (1, -1):
        z0, z1 = sorted((sz * 1.92, sz * 2.08))
        m.box((-1.15, sill - 0.02, z0), (1.15, Y_B + 0.02, z1))
        z0, z1 = sorted((sz * 2.08, sz * 2.20))
        m.box((-0.18, sill + 0.04, z0), (0.18, Y_B - 0.04, z1))
        z0, z1 = sorted((sz * 2.20, sz * 2.24))
        m.box((-0.05, sill + 0.09, z0), (0.05, Y_B - 0.09, z1))


def _lo_hi(sx, x0, x1, y0, y1, z0, z1):
    xs = sorted((sx * x0, sx * x1))
    return (xs[0], y0, z0), (xs[1], y1, z1)


def build_trough(seed=1927):
    """The trough with its chassis, in the cart frame."""
    rng = random.Random(seed)
    m = MeshBuilder()
    add_walls(m, dent_field(rng))
    add_floor(m)
    add_rim(m)
    rivets = []
    add_corner_guards(m, rivets)
    add_ribs(m, rivets)
    add_rim_rivets(rivets)
    for p, n, along in rivets:
        rivet(m, p, n, along)
    add_chassis(m)
    return m


def build_load(seed=1928):
    """The heap of ore in the trough: a mound from the walls (about LOAD_EDGE) up to LOAD_CREST,
    broken into lumps (a jittered grid with seeded heights), flat-shaded like crushed rock. Its
    border lies LOAD_INTO_WALL inside the inner sheet all round."""
    rng = random.Random(seed)
    grid = []
    for i in range(LOAD_COLS + 1):
        column = []
        for j in range(LOAD_ROWS + 1):
            u, v = -1.0 + 2.0 * i / LOAD_COLS, -1.0 + 2.0 * j / LOAD_ROWS
            edge_u, edge_v = i in (0, LOAD_COLS), j in (0, LOAD_ROWS)
            # the grid's inner nodes wander up to a third of a cell, along the border only
            if not edge_u:
                u += rng.uniform(-1.0, 1.0) / (3.0 * LOAD_COLS)
            if not edge_v:
                v += rng.uniform(-1.0, 1.0) / (3.0 * LOAD_ROWS)
            mound = (1.0 - u * u) * (1.0 - v * v)
            lump = rng.uniform(-LOAD_LUMP, LOAD_LUMP) * (0.5 if edge_u or edge_v else 1.0)
            y = LOAD_EDGE + (LOAD_CREST - LOAD_EDGE) * mound + lump
            column.append((u * (half_width(y, True) + LOAD_INTO_WALL), y,
                           v * (half_length(y, True) + LOAD_INTO_WALL)))
        grid.append(column)
    m = MeshBuilder()
    for i in range(LOAD_COLS):
        for j in range(LOAD_ROWS):
            a, b, c, d = grid[i][j], grid[i + 1][j], grid[i + 1][j + 1], grid[i][j + 1]
            if rng.random() < 0.5:  # either diagonal, so the facets do not line up
                a, b, c, d = b, c, d, a
            m.oriented_quad(a, b, c, d, (0.0, 1.0, 0.0))
    return m


def build_wheelset():
    """Two flanged wheels on an axle, axle along local z, centred on the local origin."""
    m = MeshBuilder()
    n = WHEEL_SEGMENTS
    for side in (1, -1):
        prof = [(side * a, r) for a, r in WHEEL_PROFILE]
        for (a0, r0), (a1, r1) in zip(prof, prof[1:]):
            # Walking the profile keeps the wheel's solid on one side, so (-dr, da) points out
            # of it; mirroring the profile for the other wheel turns that side round.
            na, nr = side * -(r1 - r0), side * (a1 - a0)

            def ring(a, r, t):
                return (r * math.cos(t), r * math.sin(t), a)

            def nrm(t):
                return norm((nr * math.cos(t), nr * math.sin(t), na))
            for k in range(n):
                t0, t1 = 2 * math.pi * k / n, 2 * math.pi * (k + 1) / n
                quad = [ring(a0, r0, t0), ring(a0, r0, t1), ring(a1, r1, t1), ring(a1, r1, t0)]
                m.oriented_quad(*quad, nrm((t0 + t1) / 2), (nrm(t0), nrm(t1), nrm(t1), nrm(t0)))
    # axle between the wheels' inner faces
    a = WHEEL_PROFILE[0][0]
    for k in range(n):
        t0, t1 = 2 * math.pi * k / n, 2 * math.pi * (k + 1) / n
        c0, s0, c1, s1 = math.cos(t0), math.sin(t0), math.cos(t1), math.sin(t1)
        r = AXLE_RADIUS
        quad = [(r * c0, r * s0, -a), (r * c1, r * s1, -a), (r * c1, r * s1, a), (r * c0, r * s0, a)]
        m.oriented_quad(*quad, ((c0 + c1) / 2, (s0 + s1) / 2, 0),
                        ((c0, s0, 0), (c1, s1, 0), (c1, s1, 0), (c0, s0, 0)))
    return m
