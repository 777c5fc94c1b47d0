// DrawMesh: sends a mesh's triangles to OpenGL in immediate mode (for display-list compilation).
#pragma once
#include "model/Mesh.h"

namespace model {

// One GL_TRIANGLES batch of the mesh's three-corner polygons, normal before each vertex;
// changes no GL state but the current normal.
void drawMesh(const Mesh& mesh);

}  // namespace model
