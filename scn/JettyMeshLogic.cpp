// JettyMeshLogic: the beams' matrices as the fixed pipeline composed them, applied once.
#include "scn/JettyMeshLogic.h"

#include <cmath>

#include "cde/JettyLayout.h"
#include "core/VecMath.h"
#include "scn/SolidCubeLogic.h"

namespace scn {

namespace {

// Column-major 4 x 4 matrices, as glTranslatef, glRotatef (about x or y) and glScalef make them.
struct Matrix {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Matrix then(const Matrix& b) const {
        Matrix out;
        core::multiplyMatrices(m, b.m, out.m);
        return out;
    }
};

Matrix translation(float x, float y, float z) {
    Matrix t;
    t.m[12] = x;
    t.m[13] = y;
    t.m[14] = z;
    return t;
}

// degrees about the x axis (axis 0) or the y axis (axis 1), counter-clockwise looking down it.
Matrix rotation(float degrees, int axis) {
    const double radians = degrees * M_PI / 180.0;
    const float s = std::sin(static_cast<float>(radians)), c = std::cos(static_cast<float>(radians));
    Matrix r;
    if (axis == 0) {
        r.m[5] = c, r.m[6] = s, r.m[9] = -s, r.m[10] = c;
    } else {
        r.m[0] = c, r.m[2] = -s, r.m[8] = s, r.m[10] = c;
    }
    return r;
}

Matrix stretch(float z) {
    Matrix s;
    s.m[10] = z;
    return s;
}

// Appends one beam: the cube through m, its normals through m's inverse transpose.
void addBeam(JettyMesh& mesh, const Matrix& m, const WoodGrain& g) {
    CubeVertex cube[kCubeVertices];
    unsigned short index[kCubeIndices];
    solidCubeVertices(kJettyBeamEdge, cube);
    solidCubeIndices(index);
    const float* a = m.m;
    // The cofactors of m's upper 3 x 3 (its inverse transpose times its determinant, which is
    // positive: a normal keeps its side). e(r, c) is row r, column c.
    auto e = [a](int r, int c) { return a[4 * (c % 3) + r % 3]; };
    float cofactor[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            cofactor[r][c] = e(r + 1, c + 1) * e(r + 2, c + 2) - e(r + 1, c + 2) * e(r + 2, c + 1);
    const unsigned short first = static_cast<unsigned short>(mesh.vertices.size());
    for (const CubeVertex& c : cube) {
        JettyVertex v;
        core::transformPoint(a, c.position, v.position);
        float out[3], length2 = 0.f;
        for (int r = 0; r < 3; ++r) {
            out[r] = cofactor[r][0] * c.normal[0] + cofactor[r][1] * c.normal[1] +
                     cofactor[r][2] * c.normal[2];
            length2 += out[r] * out[r];
        }
        for (int r = 0; r < 3; ++r) {
            v.normal[r] = out[r] / std::sqrt(length2);
            v.piece[r] = c.position[r];
        }
        const float grain[6] = {g.axy[0], g.axy[1], g.pzz[0], g.pzz[1], g.fzz[0], g.fzz[1]};
        for (int k = 0; k < 6; ++k) v.grain[k] = grain[k];
        mesh.vertices.push_back(v);
    }
    for (unsigned short i : index) mesh.indices.push_back(static_cast<unsigned short>(first + i));
}

}  // namespace

JettyMesh jettyMesh(const float* randomTable) {
    JettyMesh mesh;
    WoodGrain g{};
    for (int k = 0; k < cde::kPlankCount; ++k) {
        g = woodGrain(k, randomTable);
        const float x = k * cde::kPlankSpacing;
        // A plank across the jetty, turned a little.
        addBeam(mesh, translation(x, 0.f, 0.f).then(rotation(g.turnDegrees, 1)).then(stretch(10.f)), g);
        if (cde::plankHasPosts(k))
            for (float side : {cde::kPostOffset, -cde::kPostOffset})  // upright, under its ends
                addBeam(mesh,
                        rotation(90.f, 0).then(translation(x, side, 1.2f)).then(stretch(6.6666665f)),
                        g);
    }
    for (float side : {1.f, -1.f})  // along the jetty, under the planks
        addBeam(mesh, rotation(90.f, 1).then(translation(side, -0.3f, 6.f)).then(stretch(41.666664f)),
                g);
    return mesh;
}

}  // namespace scn
