// ColladaMesh: reads <polygons> and <triangles> through their VERTEX and NORMAL inputs.
#include "model/ColladaMesh.h"

#include <dae.h>
#include <dom/domGeometry.h>
#include <dom/domMesh.h>
#include <dom/domPolygons.h>
#include <dom/domSource.h>
#include <dom/domTriangles.h>
#include <dom/domVertices.h>

#include "model/ColladaDom.h"

namespace model {

namespace {

using namespace ColladaDOM141;

// The position and normal numbers one primitive reads its corners from.
struct CornerArrays {
    const domListOfFloats* positions = nullptr;
    const domListOfFloats* normals = nullptr;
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

// Resolves a primitive's VERTEX (to <vertices>, then its POSITION) and NORMAL inputs.
// Returns "" on success, else why the primitive cannot be read.
template <class Primitive>
std::string resolveCornerArrays(daeElement& mesh, Primitive& prim, CornerArrays& out) {
    const std::vector<daeElement*> inputs = asElements(prim.getInput_array());
    const std::string vertexRef = findInputSource(inputs, "VERTEX");
    daeElement* vertices = resolveInDocument(mesh, vertexRef, domVertices::ID());
    if (!vertices) return "VERTEX input missing or not a <vertices>";
    const std::vector<daeElement*> vertexInputs =
        asElements(static_cast<domVertices*>(vertices)->getInput_array());
    const std::string positionRef = findInputSource(vertexInputs, "POSITION");
    const std::string normalRef = findInputSource(inputs, "NORMAL");
    if (!resolveInDocument(mesh, positionRef, domSource::ID()))
        return "POSITION input missing or not a <source>";
    if (!resolveInDocument(mesh, normalRef, domSource::ID()))
        return "NORMAL input missing or not a <source>";
    out.positions = floatsOfSource(mesh, positionRef);
    out.normals = floatsOfSource(mesh, normalRef);
    if (!out.positions || !out.normals) return "source without <float_array>";
    return "";
}

// Entry i of a three-numbers-per-entry array, rounded to floats; false when out of range.
bool entry3(const domListOfFloats& a, domUint i, Point& out) {
    if (i >= a.getCount() / 3) return false;
    const size_t k = static_cast<size_t>(i) * 3;
    out = Point(static_cast<float>(a[k]), static_cast<float>(a[k + 1]),
                static_cast<float>(a[k + 2]));
    return true;
}

// Appends corner (v, n) to poly; false when either index lies outside its array.
bool addCorner(const CornerArrays& arrays, domUint v, domUint n, Polygon& poly) {
    Point position, normal;
    if (!entry3(*arrays.positions, v, position) || !entry3(*arrays.normals, n, normal))
        return false;
    poly.add(position, normal);
    return true;
}

// Every <p> of a <polygons> becomes one polygon of all its index pairs.
void readPolygons(daeElement& mesh, domPolygons& prim, Mesh& out, const std::string& where) {
    CornerArrays arrays;
    const std::string fault = resolveCornerArrays(mesh, prim, arrays);
    if (!fault.empty()) return warnAsset(mesh, where + ": <polygons> skipped: " + fault);
    if (prim.getP_array().getCount() == 0)
        return warnAsset(mesh, where + ": <polygons> skipped: no <p>");
    size_t dropped = 0, odd = 0;
    for (size_t i = 0; i < prim.getP_array().getCount(); ++i) {
        const domListOfUInts& idx = prim.getP_array()[i]->getValue();
        if (idx.getCount() % 2) ++odd;
        Polygon poly;
        bool ok = true;
        for (size_t k = 0; ok && k + 1 < idx.getCount(); k += 2)
            ok = addCorner(arrays, idx[k], idx[k + 1], poly);
        if (ok)
            out.polygons.push_back(poly);
        else
            ++dropped;
    }
    if (odd) warnAsset(mesh, where + ": <polygons>: odd index count, last index dropped");
    if (dropped)
        warnAsset(mesh, where + ": <polygons>: " + std::to_string(dropped) +
                            " polygon(s) with an index out of range dropped");
}

// The single <p> of a <triangles> is read three pairs at a time; leftover pairs are dropped.
void readTriangles(daeElement& mesh, domTriangles& prim, Mesh& out, const std::string& where) {
    CornerArrays arrays;
    const std::string fault = resolveCornerArrays(mesh, prim, arrays);
    if (!fault.empty()) return warnAsset(mesh, where + ": <triangles> skipped: " + fault);
    if (!prim.getP()) return warnAsset(mesh, where + ": <triangles> skipped: no <p>");
    const domListOfUInts& idx = prim.getP()->getValue();
    if (idx.getCount() % 2)
        warnAsset(mesh, where + ": <triangles>: odd index count, last index dropped");
    const size_t triangles = idx.getCount() / 6;
    size_t dropped = 0;
    for (size_t t = 0; t < triangles; ++t) {
        Polygon poly;
        bool ok = true;
        for (size_t k = 6 * t; ok && k < 6 * t + 6; k += 2)
            ok = addCorner(arrays, idx[k], idx[k + 1], poly);
        if (ok)
            out.polygons.push_back(poly);
        else
            ++dropped;
    }
    if (dropped)
        warnAsset(mesh, where + ": <triangles>: " + std::to_string(dropped) +
                            " triangle(s) with an index out of range dropped");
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
    return mesh;
}

}  // namespace model
