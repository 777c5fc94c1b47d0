// SmoothNormals: one normal per position, so a faceted mesh shades as a rounded surface.
#pragma once
#include "model/Mesh.h"

namespace model {

// Gives every corner of the mesh's three-corner polygons the normalised sum of the face normals
// (area-weighted, turned to the side of the normals read) of all such polygons that share its
// position exactly; polygons of other sizes, and corners whose sum vanishes, keep their normals.
void smoothNormals(Mesh& mesh);

}  // namespace model
