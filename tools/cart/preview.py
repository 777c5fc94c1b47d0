#!/usr/bin/python3
"""Renders PNG previews of data/models/lore.dae with a tiny software rasteriser (numpy, PIL).

    /usr/bin/python3 tools/cart/preview.py OUT_DIR

Writes cart-three-quarter.png (one cart from the side and above) and cart-ride.png (the
rider's view from the last of a straight train of carts, 5 units apart, 45 degree field).
Reads the document the way the demo does: top-level Cube*/Cylinder* nodes, their translate,
rotate and scale, and <triangles> with VERTEX/NORMAL pairs.
"""
import math
import os
import sys
import xml.etree.ElementTree as ET

import numpy as np
from PIL import Image

NS = "{http://www.collada.org/2005/11/COLLADASchema}"
HERE = os.path.dirname(os.path.abspath(__file__))
DOC = os.path.join(HERE, "..", "..", "data", "models", "lore.dae")


def axis_rotation(axis, degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    m = np.eye(4)
    if axis[0] != 0:
        m[1:3, 1:3] = [[c, -s], [s, c]]
    elif axis[1] != 0:
        m[0, 0], m[0, 2], m[2, 0], m[2, 2] = c, s, -s, c
    elif axis[2] != 0:
        m[0:2, 0:2] = [[c, -s], [s, c]]
    return m


def load_parts(path):
    """[(triangle positions (n,3,3), normals (n,3,3), part index)] in the cart frame."""
    root = ET.parse(path).getroot()
    by_id = {e.get("id"): e for e in root.iter() if e.get("id")}
    parts = []
    scene = root.find(".//" + NS + "visual_scene")
    for node in scene.findall(NS + "node"):
        nid = node.get("id", "")
        if not (nid.startswith("Cube") or nid.startswith("Cylinder")):
            continue
        m = np.eye(4)
        for child in node:
            vals = [float(v) for v in (child.text or "").split()]
            if child.tag == NS + "translate":
                t = np.eye(4)
                t[:3, 3] = vals
                m = m @ t
            elif child.tag == NS + "rotate":
                m = m @ axis_rotation(vals[:3], vals[3])
            elif child.tag == NS + "scale":
                m = m @ np.diag(vals + [1.0])
        geom = by_id[node.find(NS + "instance_geometry").get("url")[1:]]
        mesh = geom.find(NS + "mesh")
        tri = mesh.find(NS + "triangles")
        inputs = {i.get("semantic"): i.get("source")[1:] for i in tri.findall(NS + "input")}
        vtx = by_id[inputs["VERTEX"]]
        pos_src = by_id[vtx.find(NS + "input").get("source")[1:]]
        nor_src = by_id[inputs["NORMAL"]]
        pos = np.array(pos_src.find(NS + "float_array").text.split(), float).reshape(-1, 3)
        nor = np.array(nor_src.find(NS + "float_array").text.split(), float).reshape(-1, 3)
        idx = np.array(tri.find(NS + "p").text.split(), int).reshape(-1, 3, 2)
        p = pos[idx[:, :, 0]] @ m[:3, :3].T + m[:3, 3]
        n = nor[idx[:, :, 1]] @ np.linalg.inv(m[:3, :3])
        n /= np.linalg.norm(n, axis=2, keepdims=True)
        parts.append((p, n, len(parts)))
    return parts


def look_at(eye, centre, up=(0, 1, 0)):
    f = np.subtract(centre, eye)
    f = f / np.linalg.norm(f)
    s = np.cross(f, up)
    s /= np.linalg.norm(s)
    u = np.cross(s, f)
    m = np.eye(4)
    m[0, :3], m[1, :3], m[2, :3] = s, u, -f
    m[:3, 3] = -m[:3, :3] @ eye
    return m


def render(tris, view, size=(640, 360), fov=45.0, light=(2.0, 5.0, -6.0)):
    """Gouraud-lit z-buffer render; tris = [(positions (3,3), normals (3,3), base colour)]."""
    w, h = size
    f = 1 / math.tan(math.radians(fov) / 2)
    img = np.zeros((h, w, 3))
    img[:] = (0.02, 0.02, 0.03)
    zbuf = np.full((h, w), np.inf)
    light = np.array(light, float)
    for p, n, colour in tris:
        pe = (view[:3, :3] @ p.T).T + view[:3, 3]
        if np.any(-pe[:, 2] < 0.05):
            continue
        sx = (pe[:, 0] * f * (h / w) / -pe[:, 2] + 1) * w / 2
        sy = (1 - pe[:, 1] * f / -pe[:, 2]) * h / 2
        area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0])
        if abs(area) < 1e-9:
            continue
        # per-corner light: warm point light with 1/(1+d^2/40) falloff, plus a steel sheen
        to_l = light - p
        d = np.linalg.norm(to_l, axis=1)
        diff = np.clip(np.sum(n * to_l / d[:, None], axis=1), 0, 1) / (1 + d * d / 40)
        eye_dir = -(view[:3, :3].T @ view[:3, 3]) - p
        eye_dir /= np.linalg.norm(eye_dir, axis=1)[:, None]
        sheen = np.clip(np.sum(n * eye_dir, axis=1), 0, 1) ** 4 * 0.25
        shade = np.outer(0.08 + 1.4 * diff, colour) + np.outer(sheen, (0.6, 0.65, 0.7))
        x0, x1 = max(int(min(sx)), 0), min(int(max(sx)) + 1, w - 1)
        y0, y1 = max(int(min(sy)), 0), min(int(max(sy)) + 1, h - 1)
        if x0 > x1 or y0 > y1:
            continue
        xs, ys = np.meshgrid(np.arange(x0, x1 + 1) + 0.5, np.arange(y0, y1 + 1) + 0.5)
        w0 = ((sx[1] - xs) * (sy[2] - ys) - (sx[2] - xs) * (sy[1] - ys)) / area
        w1 = ((sx[2] - xs) * (sy[0] - ys) - (sx[0] - xs) * (sy[2] - ys)) / area
        w2 = 1 - w0 - w1
        inside = (w0 >= 0) & (w1 >= 0) & (w2 >= 0)
        z = 1 / (w0 / -pe[0, 2] + w1 / -pe[1, 2] + w2 / -pe[2, 2])  # depth is linear in 1/z
        ys_i, xs_i = ys.astype(int), xs.astype(int)
        win = inside & (z < zbuf[ys_i, xs_i])
        zbuf[ys_i[win], xs_i[win]] = z[win]
        col = (w0[..., None] * shade[0] + w1[..., None] * shade[1] + w2[..., None] * shade[2])
        img[ys_i[win], xs_i[win]] = col[win]
    return Image.fromarray((np.clip(img, 0, 1) ** (1 / 2.2) * 255).astype(np.uint8))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(out, exist_ok=True)
    parts = load_parts(DOC)
    colours = [(0.42, 0.36, 0.30), (0.30, 0.31, 0.33)]

    def train(offsets):
        tris = []
        for dz in offsets:
            for p, n, k in parts:
                for i in range(len(p)):
                    tris.append((p[i] + (0, 0, dz), n[i], colours[min(k, 1)]))
        return tris

    render(train([0.0]), look_at((7.5, 4.0, -6.5), (0, 0, 0)), light=(4, 6, -5)).save(
        os.path.join(out, "cart-three-quarter.png"))
    # rider: eye 2 units above the last cart's centre, looking at the path 10 units ahead
    render(train([5.0 * j for j in range(12)]), look_at((0, 2.0, 0), (0, 0, 10)),
           light=(2.5, 3.0, 8.0)).save(os.path.join(out, "cart-ride.png"))


if __name__ == "__main__":
    main()
