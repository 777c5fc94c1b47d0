// SolidCubeLogic: the solid cube freeglut draws (the same corners, face normals and triangles),
// as plain arrays for a buffer object.
#pragma once

namespace scn {

constexpr int kCubeVertices = 24;  // four corners a face, six faces
constexpr int kCubeIndices = 36;   // two triangles a face

struct CubeVertex {
    float position[3];  // edge units, centred on the origin, faces along the axes
    float normal[3];    // the face's outward unit normal
};

// The cube's corners, face after face (+z, +x, +y, -x, -y, -z); edge in units.
void solidCubeVertices(float edge, CubeVertex out[kCubeVertices]);
// Its triangles as indices into solidCubeVertices: each counter-clockwise seen from outside,
// split along the diagonal from each face's first corner, as freeglut splits them.
void solidCubeIndices(unsigned short out[kCubeIndices]);

}  // namespace scn
