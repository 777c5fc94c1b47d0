// SmoothNormals: averaged face normals per shared position.
#include "model/SmoothNormals.h"

#include <cmath>
#include <map>
#include <tuple>

namespace model {

namespace {

using Key = std::tuple<float, float, float>;

// Keys compare the float coordinates exactly, so positions that differ in the last bit are
// smoothed apart.
Key keyOf(const Point& p) { return Key(p.x, p.y, p.z); }

}  // namespace

void smoothNormals(Mesh& mesh) {
    std::map<Key, Point> sums;
    for (const Polygon& poly : mesh.polygons) {
        if (poly.vertices.size() != 3) continue;
        const Point& a = poly.vertices[0];
        const Point& b = poly.vertices[1];
        const Point& c = poly.vertices[2];
        const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        const float vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        Point face(uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx);  // twice the area
        const Point& read = poly.normals[0];
        // Each face is turned to agree with its first read normal; a zero read normal leaves it as
        // computed.
        if (face.x * read.x + face.y * read.y + face.z * read.z < 0.f)
            face = Point(-face.x, -face.y, -face.z);
        for (const Point& v : poly.vertices) {
            // A new key starts at (0, 0, 0), and the unnormalised cross product weights each face
            // by its area.
            Point& s = sums[keyOf(v)];
            s.x += face.x;
            s.y += face.y;
            s.z += face.z;
        }
    }
    for (Polygon& poly : mesh.polygons) {
        if (poly.vertices.size() != 3) continue;
        for (size_t j = 0; j < 3; ++j) {
            // Every triangle's positions were added in the first pass, so this lookup inserts
            // nothing new.
            const Point& s = sums[keyOf(poly.vertices[j])];
            const float length = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
            // A vanished sum, as when two faces cancel, keeps the normal read.
            if (length > 0.f) poly.normals[j] = Point(s.x / length, s.y / length, s.z / length);
        }
    }
}

}  // namespace model
