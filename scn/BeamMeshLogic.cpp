// BeamMeshLogic: the cube through a matrix and its cofactors, appended.
#include "scn/BeamMeshLogic.h"

#include <cmath>

#include "core/VecMath.h"
#include "scn/SolidCubeLogic.h"

namespace scn {

BeamMatrix BeamMatrix::then(const BeamMatrix& b) const {
    BeamMatrix out;
    core::multiplyMatrices(m, b.m, out.m);
    return out;
}

BeamMatrix translation(float x, float y, float z) {
    BeamMatrix t;
    t.m[12] = x;
    t.m[13] = y;
    t.m[14] = z;
    return t;
}

BeamMatrix rotation(float degrees, int axis) {
    const double radians = degrees * M_PI / 180.0;
    const float s = std::sin(static_cast<float>(radians)), c = std::cos(static_cast<float>(radians));
    // The two axes turned, in order: y and z about x, z and x about y, x and y about z.
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    BeamMatrix r;
    r.m[4 * a + a] = c;
    r.m[4 * a + b] = s;
    r.m[4 * b + a] = -s;
    r.m[4 * b + b] = c;
    return r;
}

BeamMatrix stretch(float z) {
    BeamMatrix s;
    s.m[10] = z;
    return s;
}

void addBeam(BeamMesh& mesh, float edge, const BeamMatrix& matrix, const float* grain) {
    CubeVertex cube[kCubeVertices];
    unsigned short index[kCubeIndices];
    solidCubeVertices(edge, cube);
    solidCubeIndices(index);
    const float* m = matrix.m;
    // The cofactors of m's upper 3 x 3: its inverse transpose times its determinant, which is
    // positive, so a normal keeps its side. e(r, c) is row r, column c.
    auto e = [m](int r, int c) { return m[4 * (c % 3) + r % 3]; };
    float cofactor[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            cofactor[r][c] = e(r + 1, c + 1) * e(r + 2, c + 2) - e(r + 1, c + 2) * e(r + 2, c + 1);
    const unsigned short first = static_cast<unsigned short>(mesh.vertices.size());
    for (const CubeVertex& c : cube) {
        BeamVertex v{};
        core::transformPoint(m, c.position, v.position);
        float n[3], length2 = 0.f;
        for (int r = 0; r < 3; ++r) {
            n[r] = cofactor[r][0] * c.normal[0] + cofactor[r][1] * c.normal[1] +
                   cofactor[r][2] * c.normal[2];
            length2 += n[r] * n[r];
        }
        for (int r = 0; r < 3; ++r) {
            v.normal[r] = n[r] / std::sqrt(length2);
            v.piece[r] = c.position[r];
        }
        for (int k = 0; grain && k < 6; ++k) v.grain[k] = grain[k];
        mesh.vertices.push_back(v);
    }
    for (unsigned short i : index) mesh.indices.push_back(static_cast<unsigned short>(first + i));
}

}  // namespace scn
