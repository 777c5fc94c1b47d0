// TriangleStream: walks the drawable triangles of a mesh, corner by corner, for a renderer.
#pragma once
#include "model/Mesh.h"

namespace model {

// True for polygons that reach the screen: exactly three corners. Larger polygons are skipped
// (only triangles are drawn) and smaller ones too, since their corners would shift every later
// triangle of the same batch.
inline bool isDrawnTriangle(const Polygon& p) {
    return p.vertices.size() == 3 && p.normals.size() == 3;
}

// Calls emit(normal, vertex) for each corner of each drawn triangle, in polygon order.
template <class Emit>
void streamTriangles(const Mesh& mesh, Emit&& emit) {
    for (const Polygon& p : mesh.polygons) {
        if (!isDrawnTriangle(p)) continue;
        for (int j = 0; j < 3; ++j) emit(p.normals[j], p.vertices[j]);
    }
}

}  // namespace model
