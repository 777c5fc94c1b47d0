"""Measures how the cart fits the tunnel: timber frames (with their random tilt), rock walls,
floor, rails, and how much of the rider's view the cart's own front wall covers.

All in the cart frame: the cart is drawn at scale 0.1 on the path frame, and the props at
propBaseMatrix = R_y(90) T(0, 0.45, 0) S(0.3) on the same frame.
"""
import math

from collada import matmul, rot_x, rot_y, rot_z, scale, transform_point, translate

CART_SCALE = 0.1
PROP_TO_CART = matmul(scale(1 / CART_SCALE, 1 / CART_SCALE, 1 / CART_SCALE),
                      matmul(rot_y(90), matmul(translate(0, 0.45, 0), scale(0.3, 0.3, 0.3))))
CUBE_HALF = 0.15                    # GLUT solid cube of edge 0.3
MAX_YAW, MAX_PITCH = 12.0, 6.0      # timber frame wobble: randomTable (-1..1) x 12 and x 6 degrees
K = 8.333333

# Rock walls, floor and ceiling of a segment (prop units -> cart units by x = 3 pz, y = 3 py + 4.5).
WALL_X = 3 * 1.4                    # side walls start at prop z = 1.4
FLOOR_Y = 3 * -2.2 + 4.5            # highest point of the floor quad
CEILING_Y = 3 * 0.2 + 4.5           # lowest point of the ceiling quad
# Rails (not tilted): prop z = +-0.5 +- 0.15, top at prop y = -1.95.
RAIL_X = (3 * 0.35, 3 * 0.65)
RAIL_TOP = 3 * -1.95 + 4.5
RAIL_BOTTOM = 3 * -2.25 + 4.5
# Rider's eye: 0.2 path units above the path point one unit back, i.e. in the last cart's centre.
EYE_Y = 0.2 / CART_SCALE
VIEW_DOWN = math.atan(0.2)          # the view looks at the path point one unit ahead
HALF_FOV = math.radians(22.5)


def timber_boxes(yaw, pitch):
    """Matrices that put the unit cube of each tilted timber beam into prop coordinates."""
    w = matmul(rot_y(yaw), rot_z(pitch))
    beams = []
    cross_beam = matmul(w, matmul(translate(-0.99, 0, 0), scale(1, 1, 10)))
    beams += [cross_beam, matmul(cross_beam, translate(2, 0, 0))]
    for sign in (1, -1):
        post = matmul(w, matmul(rot_x(80 * sign), matmul(translate(-1, 1, 1.2 * sign), scale(1, 1, K))))
        beams += [post, matmul(post, translate(2, 0, 0))]
    turned = matmul(w, rot_y(90))
    for x in (1, -1):
        beams.append(matmul(turned, matmul(translate(x, -0.3, 0), scale(1, 1, K))))
    return beams


def cross_section(points):
    """Convex hull (counter-clockwise) of the points' (x, y) projection along the track."""
    pts = sorted(set((round(p[0], 9), round(p[1], 9)) for p in points))
    if len(pts) < 3:
        return pts

    def turn(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and turn(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and turn(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def gap(a, b):
    """Largest gap between two convex polygons along their edge normals (< 0: they overlap).
    A lower bound of their distance."""
    best = -math.inf
    for poly in (a, b):
        for i in range(len(poly)):
            p, q = poly[i], poly[(i + 1) % len(poly)]
            n = (q[1] - p[1], p[0] - q[0])
            length = math.hypot(*n)
            n = (n[0] / length, n[1] / length)
            pa = [v[0] * n[0] + v[1] * n[1] for v in a]
            pb = [v[0] * n[0] + v[1] * n[1] for v in b]
            best = max(best, min(pb) - max(pa), min(pa) - max(pb))
    return best


def timber_margin(cart_points):
    """Smallest clearance between the cart's cross-section and any beam of a tilted frame,
    over a grid of tilts up to the largest; the cart passes through every frame, so what
    counts is the projection of both along the track."""
    hull = cross_section(cart_points)
    worst = math.inf
    steps = 8
    for iy in range(-steps, steps + 1):
        for ip in range(-steps // 2, steps // 2 + 1):
            yaw, pitch = MAX_YAW * iy / steps, MAX_PITCH * ip / (steps // 2)
            for beam in timber_boxes(yaw, pitch):
                m = matmul(PROP_TO_CART, beam)
                corners = [transform_point(m, (x, y, z)) for x in (-CUBE_HALF, CUBE_HALF)
                           for y in (-CUBE_HALF, CUBE_HALF) for z in (-CUBE_HALF, CUBE_HALF)]
                worst = min(worst, gap(hull, cross_section(corners)))
    return worst


def view_cover(cart_points):
    """Share of the rider's screen height, from the bottom, hidden by the own cart's front."""
    top = -math.inf
    for x, y, z in cart_points:
        if z > 0.5 and abs(x) < z * math.tan(HALF_FOV) * 16 / 9:
            top = max(top, math.atan2(y - EYE_Y, z))
    screen_y = math.tan(top + VIEW_DOWN) / math.tan(HALF_FOV)
    return (1 + screen_y) / 2


def report(cart_points):
    """The fit figures, as a dict."""
    xs, ys, zs = zip(*cart_points)
    on_rails = [y for x, y, z in cart_points if RAIL_X[0] <= abs(x) <= RAIL_X[1]]
    inside_rail = [p for p in cart_points if RAIL_X[0] + 1e-4 < abs(p[0]) < RAIL_X[1] - 1e-4
                   and RAIL_BOTTOM < p[1] < RAIL_TOP - 1e-4]
    return {
        "bbox": ((min(xs), max(xs)), (min(ys), max(ys)), (min(zs), max(zs))),
        "timber margin": timber_margin(cart_points),
        "wall margin": WALL_X - max(abs(x) for x in xs),
        "floor margin": min(ys) - FLOOR_Y,
        "ceiling margin": CEILING_Y - max(ys),
        "lowest over the rails": min(on_rails),
        "points inside a rail": len(inside_rail),
        "view covered by own cart": view_cover(cart_points),
    }
