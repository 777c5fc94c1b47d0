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
// child, then the triangles of every <triangles> child, each in document order, corners read as
// VERTEX/NORMAL index pairs. Malformed primitives, and polygons with an index outside its array,
// are skipped with a warning. Null when the element is not a <geometry> or has no <mesh>.
Mesh* buildMesh(daeElement& geometry);

}  // namespace model
