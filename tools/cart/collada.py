"""Writes nodes with triangle meshes as a COLLADA 1.4.1 document, the way a DCC exporter does."""
import math

CREATED = "2024-05-01T12:00:00Z"  # fixed, so the output is the same on every run


def fmt(v):
    """A number with at most five decimals, without trailing zeros or negative zero."""
    s = "%.5f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def rot_x(d):
    c, s = math.cos(math.radians(d)), math.sin(math.radians(d))
    return [[1, 0, 0, 0], [0, c, -s, 0], [0, s, c, 0], [0, 0, 0, 1]]


def rot_y(d):
    c, s = math.cos(math.radians(d)), math.sin(math.radians(d))
    return [[c, 0, s, 0], [0, 1, 0, 0], [-s, 0, c, 0], [0, 0, 0, 1]]


def rot_z(d):
    c, s = math.cos(math.radians(d)), math.sin(math.radians(d))
    return [[c, -s, 0, 0], [s, c, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]]


def translate(x, y, z):
    return [[1, 0, 0, x], [0, 1, 0, y], [0, 0, 1, z], [0, 0, 0, 1]]


def scale(x, y, z):
    return [[x, 0, 0, 0], [0, y, 0, 0], [0, 0, z, 0], [0, 0, 0, 1]]


def matmul(a, b):
    return [[sum(a[r][k] * b[k][c] for k in range(4)) for c in range(4)] for r in range(4)]


def transform_point(m, p):
    return tuple(m[r][0] * p[0] + m[r][1] * p[1] + m[r][2] * p[2] + m[r][3] for r in range(3))


class Node:
    """A scene node with exporter-style transforms: location, rotation Z, Y, X (degrees), scale."""

    def __init__(self, node_id, location=(0, 0, 0), rotation=(0, 0, 0), scale_=(1, 1, 1),
                 mesh=None, instance=None, name=None):
        self.id, self.location, self.rotation, self.scale = node_id, location, rotation, scale_
        self.name = name or node_id  # what the part is; the demo shades the cart's parts by it
        self.mesh = mesh            # MeshBuilder in node-local coordinates, or None
        self.instance = instance    # extra instance element text (camera, light), or None

    def matrix(self):
        """The node's local-to-parent matrix, transforms applied in document order."""
        rx, ry, rz = self.rotation
        m = translate(*self.location)
        for r in (rot_z(rz), rot_y(ry), rot_x(rx), scale(*self.scale)):
            m = matmul(m, r)
        return m

    def transforms_xml(self, indent):
        rx, ry, rz = self.rotation
        lines = ['<translate sid="location">%s</translate>' % " ".join(fmt(v) for v in self.location),
                 '<rotate sid="rotationZ">0 0 1 %s</rotate>' % fmt(rz),
                 '<rotate sid="rotationY">0 1 0 %s</rotate>' % fmt(ry),
                 '<rotate sid="rotationX">1 0 0 %s</rotate>' % fmt(rx),
                 '<scale sid="scale">%s</scale>' % " ".join(fmt(v) for v in self.scale)]
        return "".join(indent + l + "\n" for l in lines)


def _indexed(values):
    """Unique formatted triples in first-use order and the index of each input triple."""
    table, order, idx = {}, [], []
    for v in values:
        key = tuple(fmt(c) for c in v)
        if key not in table:
            table[key] = len(order)
            order.append(key)
        idx.append(table[key])
    return order, idx


def _source(sid, triples, axes="XYZ"):
    flat = " ".join(" ".join(t) for t in triples)
    params = "".join('<param name="%s" type="float"/>' % a for a in axes)
    return ('        <source id="{0}">\n'
            '          <float_array id="{0}-array" count="{1}">{2}</float_array>\n'
            '          <technique_common>\n'
            '            <accessor source="#{0}-array" count="{3}" stride="3">{4}</accessor>\n'
            '          </technique_common>\n'
            '        </source>\n').format(sid, 3 * len(triples), flat, len(triples), params)


def geometry_xml(gid, name, mesh):
    corners = [p for tri in mesh.tris for p in tri[0]]
    normals = [n for tri in mesh.tris for n in tri[1]]
    pos, pidx = _indexed(corners)
    nor, nidx = _indexed(normals)
    p = " ".join("%d %d" % pn for pn in zip(pidx, nidx))
    return ('    <geometry id="{0}" name="{1}">\n'
            '      <mesh>\n'
            '{2}{3}'
            '        <vertices id="{0}-vertices">\n'
            '          <input semantic="POSITION" source="#{0}-positions"/>\n'
            '        </vertices>\n'
            '        <triangles count="{4}">\n'
            '          <input semantic="VERTEX" source="#{0}-vertices" offset="0"/>\n'
            '          <input semantic="NORMAL" source="#{0}-normals" offset="1"/>\n'
            '          <p>{5}</p>\n'
            '        </triangles>\n'
            '      </mesh>\n'
            '    </geometry>\n').format(gid, name, _source(gid + "-positions", pos),
                                        _source(gid + "-normals", nor), len(mesh.tris), p)


def document(nodes, geometries, cameras_xml, lights_xml, comment):
    """The whole document; geometries is a list of (id, name, MeshBuilder)."""
    out = ['<?xml version="1.0" encoding="utf-8"?>\n',
           '<!-- %s -->\n' % comment,
           '<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">\n',
           '  <asset>\n',
           '    <contributor>\n',
           '      <author>Nimbrel</author>\n',
           '      <authoring_tool>tools/cart/make_cart.py</authoring_tool>\n',
           '    </contributor>\n',
           '    <created>%s</created>\n' % CREATED,
           '    <modified>%s</modified>\n' % CREATED,
           '    <unit name="fifth of a metre" meter="0.2"/>\n',
           '    <up_axis>Y_UP</up_axis>\n',
           '  </asset>\n',
           '  <library_cameras>\n', cameras_xml, '  </library_cameras>\n',
           '  <library_lights>\n', lights_xml, '  </library_lights>\n',
           '  <library_geometries>\n']
    out += [geometry_xml(gid, name, mesh) for gid, name, mesh in geometries]
    out += ['  </library_geometries>\n',
            '  <library_visual_scenes>\n',
            '    <visual_scene id="Scene" name="Scene">\n']
    for n in nodes:
        out.append('      <node id="%s" name="%s" type="NODE">\n' % (n.id, n.name))
        out.append(n.transforms_xml("        "))
        if n.instance:
            out.append("        %s\n" % n.instance)
        out.append('      </node>\n')
    out += ['    </visual_scene>\n',
            '  </library_visual_scenes>\n',
            '  <scene>\n',
            '    <instance_visual_scene url="#Scene"/>\n',
            '  </scene>\n',
            '</COLLADA>\n']
    return "".join(out)
