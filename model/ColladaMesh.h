// ColladaMesh: turns a COLLADA <geometry>'s <mesh> into a model::Mesh.
#pragma once
#include <string>
#include <vector>

#include "model/Mesh.h"

class daeElement;

namespace model {

// The source attribute of the first <input> whose semantic equals `semantic` exactly
// (case-sensitive), or "" when none does.
std::string findInputSource(const std::vector<daeElement*>& inputs, const std::string& semantic);

// A new mesh from the <mesh> child of a <geometry> element: the polygons of every <polygons>
// child, then the triangles of every <triangles> child, then those of every <polylist> child
// (one polygon per <vcount> entry, fanned into triangles (0, i, i + 1)), each in document order.
// Corners are read with the stride the inputs declare (largest offset + 1), VERTEX and NORMAL
// each at its own offset (NORMAL may also sit in the <vertices>); other inputs are passed over.
// Without normals every corner gets its polygon's unit face normal. Malformed primitives and
// primitives whose positions or normals are not finite floats are skipped with a warning, as are
// polygons with an index outside its array. Null when the element is not a <geometry> or has no <mesh>.
Mesh* buildMesh(daeElement& geometry);

}  // namespace model
