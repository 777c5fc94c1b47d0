// ColladaMesh: reads <polygons>, <triangles> and <polylist> corners through their inputs' offsets.
#include "model/ColladaMesh.h"

#include <dae.h>
#include <dom/domGeometry.h>
#include <dom/domInputLocalOffset.h>
#include <dom/domMesh.h>
#include <dom/domPolygons.h>
#include <dom/domPolylist.h>
#include <dom/domSource.h>
#include <dom/domTriangles.h>
#include <dom/domVertices.h>

#include <cmath>

#include "model/ColladaDom.h"

namespace model {

namespace {

using namespace ColladaDOM141;

// Largest input offset read; real exporters use a handful of inputs per corner.
constexpr domUint kMaxInputOffset = 255;

// How a primitive's index list is laid out and which numbers its corners read.
struct CornerLayout {
    size_t stride = 1;        // indices per corner: the largest input offset + 1
    size_t vertexOffset = 0;  // index of the VERTEX input within a corner
    size_t normalOffset = 0;  // index of the normal within a corner (the vertex's own in <vertices>)
    const domListOfFloats* positions = nullptr;
    const domListOfFloats* normals = nullptr;  // null: flat face normals are computed
};

template <class Array>
std::vector<daeElement*> asElements(Array& inputs) {
    std::vector<daeElement*> out;
    for (size_t i = 0; i < inputs.getCount(); ++i) out.push_back(inputs[i].cast());
    return out;
}

// The numbers of the <float_array> of the <source> that ref names, or null.
const domListOfFloats* floatsOfSource(daeElement& mesh, const std::string& ref) {
    daeElement* e = resolveInDocument(mesh, ref, domSource::ID());
    if (!e) return nullptr;
    const domFloat_arrayRef array = static_cast<domSource*>(e)->getFloat_array();
    return array ? &array->getValue() : nullptr;
}

// True when every number stays finite once rounded to a float.
bool allFinite(const domListOfFloats& a) {
    for (size_t i = 0; i < a.getCount(); ++i)
        if (!std::isfinite(static_cast<float>(a[i]))) return false;
    return true;
}

// The offset of the first input whose semantic equals `semantic`.
size_t offsetOf(const domInputLocalOffset_Array& inputs, const std::string& semantic) {
    for (size_t i = 0; i < inputs.getCount(); ++i)
        if (inputs[i]->getAttribute("semantic") == semantic) return static_cast<size_t>(inputs[i]->getOffset());
    return 0;
}

// Resolves a primitive's inputs: VERTEX (to <vertices>, then its POSITION), NORMAL from the
// primitive or else from the <vertices>, and the corner stride from the largest offset.
// Returns "" on success, else why the primitive cannot be read.
template <class Primitive>
std::string resolveLayout(daeElement& mesh, Primitive& prim, CornerLayout& out) {
    const domInputLocalOffset_Array& inputArray = prim.getInput_array();
    domUint largest = 0;
    for (size_t i = 0; i < inputArray.getCount(); ++i) {
        const domUint offset = inputArray[i]->getOffset();
        if (offset > kMaxInputOffset) return "input offset " + std::to_string(offset) + " too large";
        if (offset > largest) largest = offset;
    }
    out.stride = static_cast<size_t>(largest) + 1;

    const std::vector<daeElement*> inputs = asElements(inputArray);
    daeElement* vertices = resolveInDocument(mesh, findInputSource(inputs, "VERTEX"), domVertices::ID());
    if (!vertices) return "VERTEX input missing or not a <vertices>";
    out.vertexOffset = offsetOf(inputArray, "VERTEX");
    const std::vector<daeElement*> vertexInputs =
        asElements(static_cast<domVertices*>(vertices)->getInput_array());
    const std::string positionRef = findInputSource(vertexInputs, "POSITION");
    if (!resolveInDocument(mesh, positionRef, domSource::ID())) return "POSITION input missing or not a <source>";
    out.positions = floatsOfSource(mesh, positionRef);

    std::string normalRef = findInputSource(inputs, "NORMAL");
    out.normalOffset = offsetOf(inputArray, "NORMAL");
    if (normalRef.empty()) {
        normalRef = findInputSource(vertexInputs, "NORMAL");
        out.normalOffset = out.vertexOffset;
    }
    if (!normalRef.empty()) {
        if (!resolveInDocument(mesh, normalRef, domSource::ID())) return "NORMAL input not a <source>";
        out.normals = floatsOfSource(mesh, normalRef);
        if (!out.normals) return "source without <float_array>";
    }
    if (!out.positions) return "source without <float_array>";
    if (!allFinite(*out.positions) || (out.normals && !allFinite(*out.normals)))
        return "a position or normal is not a finite number";
    return "";
}

// Entry i of a three-numbers-per-entry array, rounded to floats; false when out of range.
bool entry3(const domListOfFloats& a, domUint i, Point& out) {
    if (i >= a.getCount() / 3) return false;
    const size_t k = static_cast<size_t>(i) * 3;
    out = Point(static_cast<float>(a[k]), static_cast<float>(a[k + 1]), static_cast<float>(a[k + 2]));
    return true;
}

// The unit normal of the polygon's plane (Newell's method), (0, 0, 0) for a degenerate one.
Point faceNormal(const std::vector<Point>& v) {
    double nx = 0, ny = 0, nz = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const Point& a = v[i];
        const Point& b = v[(i + 1) % v.size()];
        nx += (double(a.y) - b.y) * (double(a.z) + b.z);
        ny += (double(a.z) - b.z) * (double(a.x) + b.x);
        nz += (double(a.x) - b.x) * (double(a.y) + b.y);
    }
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (!(length > 0) || !std::isfinite(length)) return Point();
    return Point(static_cast<float>(nx / length), static_cast<float>(ny / length), static_cast<float>(nz / length));
}

// Gives every corner of poly the polygon's face normal.
void setFlatNormals(Polygon& poly) {
    const Point n = faceNormal(poly.vertices);
    for (Point& p : poly.normals) p = n;
}

// Reads `count` corners from corner `first` of the index list into poly; false when an index lies
// outside its array. With no normal input, every corner gets the flat face normal.
bool readCorners(const CornerLayout& layout, const domListOfUInts& idx, size_t first, size_t count, Polygon& poly) {
    for (size_t c = first; c < first + count; ++c) {
        const size_t base = c * layout.stride;
        Point position, normal;
        if (!entry3(*layout.positions, idx[base + layout.vertexOffset], position)) return false;
        if (layout.normals && !entry3(*layout.normals, idx[base + layout.normalOffset], normal)) return false;
        poly.add(position, normal);
    }
    if (!layout.normals) setFlatNormals(poly);
    return true;
}

// Whole corners in an index list, warning when indices are left over.
size_t cornerCount(daeElement& mesh, const domListOfUInts& idx, const CornerLayout& layout, const std::string& what) {
    const size_t left = idx.getCount() % layout.stride;
    if (left)
        warnAsset(mesh, what + ": " + std::to_string(idx.getCount()) + " indices in corners of " +
                            std::to_string(layout.stride) + ", the last " + std::to_string(left) + " dropped");
    return idx.getCount() / layout.stride;
}

// Appends the triangles (0, i, i + 1) of a polygon of three or more corners.
void appendFan(const Polygon& poly, bool flat, Mesh& out) {
    for (size_t i = 1; i + 1 < poly.vertices.size(); ++i) {
        Polygon tri;
        for (size_t k : {size_t(0), i, i + 1}) tri.add(poly.vertices[k], poly.normals[k]);
        if (flat) setFlatNormals(tri);
        out.polygons.push_back(tri);
    }
}

void warnDropped(daeElement& mesh, const std::string& what, size_t dropped, const char* kind) {
    if (dropped)
        warnAsset(mesh, what + ": " + std::to_string(dropped) + " " + kind + "(s) with an index out of range dropped");
}

// Every <p> of a <polygons> becomes one polygon of all its corners.
void readPolygons(daeElement& mesh, domPolygons& prim, Mesh& out, const std::string& where) {
    const std::string what = where + ": <polygons>";
    CornerLayout layout;
    const std::string fault = resolveLayout(mesh, prim, layout);
    if (!fault.empty()) return warnAsset(mesh, what + " skipped: " + fault);
    if (prim.getP_array().getCount() == 0) return warnAsset(mesh, what + " skipped: no <p>");
    size_t dropped = 0;
    for (size_t i = 0; i < prim.getP_array().getCount(); ++i) {
        const domListOfUInts& idx = prim.getP_array()[i]->getValue();
        Polygon poly;
        if (readCorners(layout, idx, 0, cornerCount(mesh, idx, layout, what), poly))
            out.polygons.push_back(poly);
        else
            ++dropped;
    }
    warnDropped(mesh, what, dropped, "polygon");
}

// The single <p> of a <triangles> is read three corners at a time; leftover corners are dropped.
void readTriangles(daeElement& mesh, domTriangles& prim, Mesh& out, const std::string& where) {
    const std::string what = where + ": <triangles>";
    CornerLayout layout;
    const std::string fault = resolveLayout(mesh, prim, layout);
    if (!fault.empty()) return warnAsset(mesh, what + " skipped: " + fault);
    if (!prim.getP()) return warnAsset(mesh, what + " skipped: no <p>");
    const domListOfUInts& idx = prim.getP()->getValue();
    const size_t triangles = cornerCount(mesh, idx, layout, what) / 3;
    size_t dropped = 0;
    for (size_t t = 0; t < triangles; ++t) {
        Polygon poly;
        if (readCorners(layout, idx, 3 * t, 3, poly))
            out.polygons.push_back(poly);
        else
            ++dropped;
    }
    warnDropped(mesh, what, dropped, "triangle");
}

// The <p> of a <polylist> holds one polygon per <vcount> entry; each is fanned into triangles.
void readPolylist(daeElement& mesh, domPolylist& prim, Mesh& out, const std::string& where) {
    const std::string what = where + ": <polylist>";
    CornerLayout layout;
    const std::string fault = resolveLayout(mesh, prim, layout);
    if (!fault.empty()) return warnAsset(mesh, what + " skipped: " + fault);
    if (!prim.getP()) return warnAsset(mesh, what + " skipped: no <p>");
    if (!prim.getVcount()) return warnAsset(mesh, what + " skipped: no <vcount>");
    const domListOfUInts& idx = prim.getP()->getValue();
    const domListOfUInts& counts = prim.getVcount()->getValue();
    const size_t corners = cornerCount(mesh, idx, layout, what);
    size_t next = 0, dropped = 0, small = 0;
    for (size_t i = 0; i < counts.getCount(); ++i) {
        if (counts[i] > corners - next) {
            warnAsset(mesh, what + ": <vcount> asks for more corners than <p> holds; the last " +
                                std::to_string(counts.getCount() - i) + " polygon(s) dropped");
            break;
        }
        const size_t n = static_cast<size_t>(counts[i]);
        Polygon poly;
        if (n < 3)
            ++small;
        else if (readCorners(layout, idx, next, n, poly))
            appendFan(poly, layout.normals == nullptr, out);
        else
            ++dropped;
        next += n;
    }
    if (small) warnAsset(mesh, what + ": " + std::to_string(small) + " polygon(s) of fewer than 3 corners dropped");
    warnDropped(mesh, what, dropped, "polygon");
}

}  // namespace

std::string findInputSource(const std::vector<daeElement*>& inputs, const std::string& semantic) {
    for (daeElement* input : inputs) {
        if (input && input->getAttribute("semantic") == semantic)
            return input->getAttribute("source");
    }
    return "";
}

Mesh* buildMesh(daeElement& geometry) {
    if (geometry.typeID() != domGeometry::ID()) return nullptr;
    domMesh* source = static_cast<domGeometry&>(geometry).getMesh().cast();
    if (!source) return nullptr;
    const std::string where = "geometry " + describeId(geometry);
    Mesh* mesh = new Mesh;
    mesh->source = source;
    for (size_t i = 0; i < source->getPolygons_array().getCount(); ++i)
        readPolygons(*source, *source->getPolygons_array()[i], *mesh, where);
    for (size_t i = 0; i < source->getTriangles_array().getCount(); ++i)
        readTriangles(*source, *source->getTriangles_array()[i], *mesh, where);
    for (size_t i = 0; i < source->getPolylist_array().getCount(); ++i)
        readPolylist(*source, *source->getPolylist_array()[i], *mesh, where);
    return mesh;
}

}  // namespace model
