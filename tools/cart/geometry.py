"""Small vector helpers and a triangle-list builder with flat or per-vertex normals."""
import math


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    length = math.sqrt(dot(a, a))
    if length == 0.0:
        raise ValueError("zero-length vector")
    return (a[0] / length, a[1] / length, a[2] / length)


def lerp(a, b, t):
    return add(a, mul(sub(b, a), t))


class MeshBuilder:
    """Collects triangles as ((p0, p1, p2), (n0, n1, n2)), counter-clockwise seen from outside."""

    def __init__(self):
        self.tris = []

    def tri(self, a, b, c, normals=None):
        """One triangle; flat normal from its winding unless per-corner normals are given."""
        face = cross(sub(b, a), sub(c, a))
        if dot(face, face) < 1e-14:
            return  # degenerate sliver: nothing to draw
        if normals is None:
            n = norm(face)
            normals = (n, n, n)
        else:
            normals = tuple(norm(n) for n in normals)
            for n in normals:
                if dot(n, face) <= 0.0:
                    raise ValueError("vertex normal faces away from the triangle's front")
        self.tris.append(((a, b, c), normals))

    def quad(self, a, b, c, d, normals=None):
        """Quad a-b-c-d as two triangles; normals, when given, per corner in the same order."""
        if normals is None:
            self.tri(a, b, c)
            self.tri(a, c, d)
        else:
            na, nb, nc, nd = normals
            self.tri(a, b, c, (na, nb, nc))
            self.tri(a, c, d, (na, nc, nd))

    def oriented_quad(self, a, b, c, d, want, normals=None):
        """Quad whose front faces along want: the corner order is reversed when it does not."""
        if dot(cross(sub(c, a), sub(d, b)), want) < 0.0:  # diagonals give the quad's facing
            a, b, c, d = d, c, b, a
            if normals is not None:
                normals = tuple(reversed(normals))
        self.quad(a, b, c, d, normals)

    def box(self, lo, hi):
        """Axis-aligned box between corners lo and hi, flat faces facing out."""
        x0, y0, z0 = lo
        x1, y1, z1 = hi
        p = [(x, y, z) for x in (x0, x1) for y in (y0, y1) for z in (z0, z1)]
        # index = 4*ix + 2*iy + iz
        faces = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
        for f in faces:
            self.quad(*(p[i] for i in f))

    def extend(self, other):
        self.tris.extend(other.tris)
