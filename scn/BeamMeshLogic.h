// BeamMeshLogic: models built of beams (freeglut's solid cube, stretched and placed as the fixed
// pipeline's matrix calls placed it) baked into one mesh whose vertices carry their beam's own
// position and grain, so that a model is one draw.
#pragma once
#include <vector>

namespace scn {

struct BeamVertex {
    float position[3];  // model units
    float normal[3];    // unit, outward, in model units
    float piece[3];     // the position in the beam's own cube (its grain's frame, long axis z)
    float grain[6];     // its woodgrain.frag "Axy", "Pzz" and "Fzz" (0 where none is drawn)
};

struct BeamMesh {
    std::vector<BeamVertex> vertices;    // 24 a beam
    std::vector<unsigned short> indices;  // 36 a beam, counter-clockwise seen from outside
};

// A column-major 4 x 4 matrix; a then b applies b first, as a matrix call after another does.
struct BeamMatrix {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    BeamMatrix then(const BeamMatrix& b) const;
};

// As glTranslatef, glRotatef about axis 0 (x), 1 (y) or 2 (z) by degrees, and glScalef(1, 1, z).
BeamMatrix translation(float x, float y, float z);
BeamMatrix rotation(float degrees, int axis);
BeamMatrix stretch(float z);

// Appends a cube of edge units (centred on its origin) through m, its normals through m's inverse
// transpose (m keeps handedness), with grain (6 values, or null for none) on every vertex.
void addBeam(BeamMesh& mesh, float edge, const BeamMatrix& m, const float* grain);

}  // namespace scn
