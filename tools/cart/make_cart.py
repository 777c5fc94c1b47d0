#!/usr/bin/python3
"""Generates data/models/lore.dae, the tunnel's mine cart, and checks its fit in the tunnel.

    /usr/bin/python3 tools/cart/make_cart.py           write the document, print the fit
    /usr/bin/python3 tools/cart/make_cart.py --check   exit 1 if the cart does not fit or the file
                                                       differs from a fresh run
    /usr/bin/python3 tools/cart/make_cart.py --out F   write the document to F instead
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cart  # noqa: E402
import tunnel_fit  # noqa: E402
from collada import Node, document, transform_point  # noqa: E402
from geometry import MeshBuilder  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "models",
                   "lore.dae")

# Limits the fit must respect (the cart's bounding box; README.md derives them).
MAX_TRIANGLES = 3000
MAX_HALF_WIDTH = 2.00
MIN_Y, MAX_Y = -1.55, 1.30
MAX_HALF_LENGTH, MIN_LENGTH = 2.30, 4.20

TROUGH_ORIGIN = (0.0, 0.30, 0.0)

CAMERAS = ('    <camera id="Camera-camera" name="Camera">\n'
           '      <optics>\n'
           '        <technique_common>\n'
           '          <perspective>\n'
           '            <xfov>49.13434</xfov>\n'
           '            <aspect_ratio>1.777778</aspect_ratio>\n'
           '            <znear>0.1</znear>\n'
           '            <zfar>100</zfar>\n'
           '          </perspective>\n'
           '        </technique_common>\n'
           '      </optics>\n'
           '    </camera>\n')
LIGHTS = ('    <light id="Lamp-light" name="Lamp">\n'
          '      <technique_common>\n'
          '        <point>\n'
          '          <color>1 0.8 0.55</color>\n'
          '          <constant_attenuation>1</constant_attenuation>\n'
          '          <linear_attenuation>0</linear_attenuation>\n'
          '          <quadratic_attenuation>0.05</quadratic_attenuation>\n'
          '        </point>\n'
          '      </technique_common>\n'
          '    </light>\n')


def moved(mesh, offset):
    """The mesh shifted by -offset, i.e. expressed relative to a node placed at offset."""
    out = MeshBuilder()
    for corners, normals in mesh.tris:
        out.tris.append((tuple(tuple(c[i] - offset[i] for i in range(3)) for c in corners), normals))
    return out


def build():
    """Nodes in document order (as an exporter sorts them by name) and the geometries."""
    trough = moved(cart.build_trough(), TROUGH_ORIGIN)
    load = moved(cart.build_load(), TROUGH_ORIGIN)
    wheels = cart.build_wheelset()
    nodes = [
        Node("Camera", (0, 4.5, -12), (-165, 0, 180), instance='<instance_camera url="#Camera-camera"/>'),
        Node("Cube", TROUGH_ORIGIN, mesh=trough, instance='<instance_geometry url="#Cube-mesh"/>',
             name="trough"),
        Node("Cube.001", TROUGH_ORIGIN, mesh=load, instance='<instance_geometry url="#Cube_001-mesh"/>',
             name="ore"),
        Node("Cylinder", (0, cart.AXLE_Y, cart.AXLE_Z), (0, 90, 0), mesh=wheels,
             instance='<instance_geometry url="#Cylinder-mesh"/>', name="wheels.front"),
        Node("Cylinder.001", (0, cart.AXLE_Y, -cart.AXLE_Z), (0, 90, 0), mesh=wheels,
             instance='<instance_geometry url="#Cylinder_001-mesh"/>', name="wheels.back"),
        Node("Lamp", (3, 6, -4), instance='<instance_light url="#Lamp-light"/>'),
    ]
    geometries = [("Cube-mesh", "Cube", trough), ("Cube_001-mesh", "Cube.001", load),
                  ("Cylinder-mesh", "Cylinder", wheels), ("Cylinder_001-mesh", "Cylinder.001", wheels)]
    return nodes, geometries


def cart_points(nodes):
    """Every vertex of the drawn nodes, in the cart frame."""
    pts = []
    for n in nodes:
        if n.mesh is None:
            continue
        m = n.matrix()
        pts += [transform_point(m, c) for corners, _ in n.mesh.tris for c in corners]
    return pts


def wheel_clearance(nodes):
    """Smallest height of the trough's outer walls above any wheel point beneath them."""
    wheels = cart_points([n for n in nodes if n.id.startswith("Cylinder")])
    gaps = []
    for x, y, z in wheels:
        if abs(z) > cart.half_length(cart.Y_T):
            continue
        # lowest wall height over this point: the bottom, or the flaring side above |x|
        over_side = cart.Y_B + max(0.0, abs(x) - cart.HALF_W_BOTTOM) / cart.SLOPE_X
        over_end = cart.Y_B + max(0.0, abs(z) - cart.HALF_L_BOTTOM) / cart.SLOPE_Z
        gaps.append(max(over_side, over_end) - y)
    return min(gaps)


def check_fit(nodes):
    """Prints the fit figures and returns the list of broken limits."""
    fit = tunnel_fit.report(cart_points(nodes))
    fit["wheels below the trough by"] = wheel_clearance(nodes)
    triangles = sum(len(n.mesh.tris) for n in nodes if n.mesh)
    (x0, x1), (y0, y1), (z0, z1) = fit["bbox"]
    print("triangles: %d" % triangles)
    print("bounding box: x %.3f..%.3f  y %.3f..%.3f  z %.3f..%.3f" % (x0, x1, y0, y1, z0, z1))
    for key in ("timber margin", "wall margin", "floor margin", "ceiling margin",
                "lowest over the rails", "points inside a rail", "view covered by own cart",
                "wheels below the trough by"):
        print("%s: %.3f" % (key, fit[key]))
    broken = []
    rules = [
        (triangles <= MAX_TRIANGLES, "too many triangles"),
        (max(-x0, x1) <= MAX_HALF_WIDTH, "too wide"),
        (MIN_Y <= y0 and y1 <= MAX_Y, "too tall or too low"),
        (max(-z0, z1) <= MAX_HALF_LENGTH and z1 - z0 >= MIN_LENGTH, "wrong length"),
        (fit["timber margin"] >= 0.1, "touches a timber frame"),
        (fit["wall margin"] >= 0.5 and fit["floor margin"] >= 0.3, "close to the rock"),
        (abs(fit["lowest over the rails"] - tunnel_fit.RAIL_TOP) < 1e-3, "wheels not on the rails"),
        (fit["points inside a rail"] == 0, "cuts into a rail"),
        (fit["view covered by own cart"] <= 0.33, "own cart hides the view"),
        (fit["wheels below the trough by"] >= 0.05, "wheels touch the trough"),
    ]
    return [msg for ok, msg in rules if not ok]


def main():
    nodes, geometries = build()
    text = document(nodes, geometries, CAMERAS, LIGHTS,
                    "Weathered mine cart for the tunnel ride; generated by tools/cart/make_cart.py")
    broken = check_fit(nodes)
    if broken:
        print("cart does not fit: " + ", ".join(broken))
        return 1
    if "--check" in sys.argv[1:]:
        with open(OUT, encoding="utf-8") as f:
            if f.read() != text:
                print("%s is stale: run tools/cart/make_cart.py" % os.path.normpath(OUT))
                return 1
        print("%s is up to date" % os.path.normpath(OUT))
        return 0
    out = sys.argv[sys.argv.index("--out") + 1] if "--out" in sys.argv[1:-1] else OUT
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)
    print("wrote %s (%d bytes)" % (os.path.normpath(out), len(text)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
