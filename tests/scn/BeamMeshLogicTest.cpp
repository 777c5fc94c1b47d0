// Beam models as one mesh each (the jetty, a tunnel segment's timber): every beam where the fixed
// pipeline's matrix calls put it, its faces turned outward, and the grain each piece had when it
// was drawn beam by beam; freeglut's cube underneath; the jetty's beams cut along their length.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cde/JettyLayout.h"
#include "core/VecMath.h"
#include "scn/JettyMeshLogic.h"
#include "scn/SolidCubeLogic.h"
#include "scn/TimberFrameLogic.h"

namespace {

float dot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Beam b of a mesh of whole cubes (24 corners each).
scn::BeamSpan cubeSpan(int b) { return {24 * b, 24, 36 * b, 36}; }

// The centre of a beam's box (the middle of its extent on each axis).
std::vector<float> centre(const scn::BeamMesh& mesh, const scn::BeamSpan& span) {
    std::vector<float> lo(3, 1e9f), hi(3, -1e9f), c(3);
    for (int v = span.firstVertex; v < span.firstVertex + span.vertexCount; ++v)
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::fmin(lo[a], mesh.vertices[v].position[a]);
            hi[a] = std::fmax(hi[a], mesh.vertices[v].position[a]);
        }
    for (int a = 0; a < 3; ++a) c[a] = (lo[a] + hi[a]) / 2.f;
    return c;
}
std::vector<float> centre(const scn::BeamMesh& mesh, int b) { return centre(mesh, cubeSpan(b)); }

// Half the extent of a beam along axis a.
float halfExtent(const scn::BeamMesh& mesh, const scn::BeamSpan& span, int a) {
    float lo = 1e9f, hi = -1e9f;
    for (int v = span.firstVertex; v < span.firstVertex + span.vertexCount; ++v) {
        lo = std::fmin(lo, mesh.vertices[v].position[a]);
        hi = std::fmax(hi, mesh.vertices[v].position[a]);
    }
    return (hi - lo) / 2.f;
}
float halfExtent(const scn::BeamMesh& mesh, int b, int a) { return halfExtent(mesh, cubeSpan(b), a); }

// Twice the area of triangle t, signed by its winding seen along normal.
float windingArea(const scn::BeamMesh& mesh, int t, const float normal[3]) {
    const float* a = mesh.vertices[mesh.indices[3 * t]].position;
    const float* b = mesh.vertices[mesh.indices[3 * t + 1]].position;
    const float* c = mesh.vertices[mesh.indices[3 * t + 2]].position;
    const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float w[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const float n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
    return dot(n, normal);
}

std::vector<float> table() {
    std::vector<float> t(10 * cde::kPlankCount);
    for (size_t i = 0; i < t.size(); ++i) t[i] = static_cast<float>((i * 37) % 101) / 50.f - 1.f;
    return t;
}

}  // namespace

TEST(SolidCube, EveryTriangleFacesOutAlongItsFacesNormal) {
    scn::CubeVertex v[scn::kCubeVertices];
    unsigned short index[scn::kCubeIndices];
    scn::solidCubeVertices(0.3f, v);
    scn::solidCubeIndices(index);
    for (int t = 0; t < scn::kCubeIndices / 3; ++t) {
        const float* a = v[index[3 * t]].position;
        const float* b = v[index[3 * t + 1]].position;
        const float* c = v[index[3 * t + 2]].position;
        const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const float w[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const float n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2],
                            u[0] * w[1] - u[1] * w[0]};
        const float* normal = v[index[3 * t]].normal;
        // Counter-clockwise seen from outside: the winding's normal is the face's, area 0.045.
        EXPECT_NEAR(dot(n, normal), 0.09f, 1e-6f) << "triangle " << t;
        for (int k = 0; k < 3; ++k) {  // its corners lie on its face
            EXPECT_EQ(v[index[3 * t + k]].normal[0], normal[0]) << "triangle " << t;
            EXPECT_NEAR(dot(v[index[3 * t + k]].position, normal), 0.15f, 1e-7f) << "triangle " << t;
        }
    }
}

TEST(BeamMatrix, TurnsAsGlRotateAndAppliesTheLastCallFirst) {
    struct Case {
        int axis;
        float from[3], to[3];  // a point turned 90 degrees about the axis
    };
    const Case cases[] = {
        {0, {0.f, 1.f, 0.f}, {0.f, 0.f, 1.f}},  // about x: y to z
        {1, {0.f, 0.f, 1.f}, {1.f, 0.f, 0.f}},  // about y: z to x
        {2, {1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}},  // about z: x to y
    };
    for (const Case& c : cases) {
        float out[3];
        core::transformPoint(scn::rotation(90.f, c.axis).m, c.from, out);
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(out[a], c.to[a], 1e-6f) << "axis " << c.axis;
    }
    // Translate, then stretch: the stretch acts on the point first.
    const float p[3] = {0.f, 0.f, 1.f};
    float out[3];
    core::transformPoint(scn::translation(1.f, 2.f, 3.f).then(scn::stretch(10.f)).m, p, out);
    EXPECT_FLOAT_EQ(out[2], 13.f);
    EXPECT_FLOAT_EQ(out[0], 1.f);
}

TEST(JettyMesh, BeamsStandWhereTheyWereDrawnOneByOne) {
    const std::vector<float> t = table();
    std::vector<scn::BeamSpan> spans;
    const scn::BeamMesh mesh = scn::jettyMesh(t.data(), &spans);
    // 50 planks, 7 of them on two posts each, and two rails, one after the other in the mesh.
    const int beams = cde::kPlankCount + 14 + 2;
    ASSERT_EQ(spans.size(), static_cast<size_t>(beams));
    int vertices = 0, indices = 0;
    for (const scn::BeamSpan& b : spans) {
        EXPECT_EQ(b.firstVertex, vertices);
        EXPECT_EQ(b.firstIndex, indices);
        vertices += b.vertexCount;
        indices += b.indexCount;
    }
    EXPECT_EQ(static_cast<size_t>(vertices), mesh.vertices.size());
    EXPECT_EQ(static_cast<size_t>(indices), mesh.indices.size());
    ASSERT_LT(mesh.vertices.size(), 65536u);  // its indices are unsigned shorts
    // Beams 0..2 are planks 0..2, 3 and 4 the posts plank 2 stands on, 5 is plank 3.
    struct Case {
        int beam;
        float x, y, z;           // its centre, jetty units
        float halfX, halfY, halfZ;  // its half extents
        float length;            // along its own axis, units
    };
    const float turn = scn::woodGrain(3, t.data()).turnDegrees * static_cast<float>(M_PI) / 180.f;
    const float c = std::cos(turn), s = std::fabs(std::sin(turn));
    const Case cases[] = {
        {2, 0.8f, 0.f, 0.f, -1.f, 0.15f, -1.f, 3.f},               // a plank, y = 0 (turn unchecked)
        {3, 0.8f, -1.2f, 1.1f, 0.15f, 1.f, 0.15f, 2.f},            // its posts, upright: y -2.2..-0.2
        {4, 0.8f, -1.2f, -1.1f, 0.15f, 1.f, 0.15f, 2.f},
        {5, 1.2f, 0.f, 0.f, 0.15f * c + 1.5f * s, 0.15f, 1.5f * c + 0.15f * s, 3.f},  // turned about y
        {beams - 3, 19.6f, 0.f, 0.f, -1.f, 0.15f, -1.f, 3.f},      // the last plank
        {beams - 2, 6.f, -0.3f, -1.f, 6.25f, 0.15f, 0.15f, 12.5f}, // the rails, along x
        {beams - 1, 6.f, -0.3f, 1.f, 6.25f, 0.15f, 0.15f, 12.5f},
    };
    for (const Case& k : cases) {
        const scn::BeamSpan& span = spans[static_cast<size_t>(k.beam)];
        const std::vector<float> at = centre(mesh, span);
        const float want[3] = {k.x, k.y, k.z}, half[3] = {k.halfX, k.halfY, k.halfZ};
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(at[a], want[a], 1e-5f) << "beam " << k.beam << " axis " << a;
            if (half[a] > 0.f) {
                EXPECT_NEAR(halfExtent(mesh, span, a), half[a], 1e-4f)
                    << "beam " << k.beam << " axis " << a;
            }
        }
        // Four long faces of a quad a segment, and the two ends.
        const int segments = scn::jettySegments(k.length);
        EXPECT_EQ(span.vertexCount, 4 * (4 * segments + 2)) << "beam " << k.beam;
        EXPECT_EQ(span.indexCount, 6 * (4 * segments + 2)) << "beam " << k.beam;
    }
}

TEST(JettyMesh, NormalsAreUnitAndOutwardAndEachPieceKeepsItsGrain) {
    const std::vector<float> t = table();
    std::vector<scn::BeamSpan> spans;
    const scn::BeamMesh mesh = scn::jettyMesh(t.data(), &spans);
    int plank = -1;
    for (size_t b = 0; b < spans.size(); ++b) {
        const scn::BeamSpan& span = spans[b];
        const std::vector<float> c = centre(mesh, span);
        // Planks come in order; a post carries its plank's grain, the rails the last plank's.
        const bool isPlank = std::fabs(c[1]) < 1e-4f;
        if (isPlank) ++plank;
        const scn::WoodGrain g = scn::woodGrain(plank, t.data());
        const float grain[6] = {g.axy[0], g.axy[1], g.pzz[0], g.pzz[1], g.fzz[0], g.fzz[1]};
        float pieceLo = 1.f, pieceHi = -1.f;
        for (int i = span.firstVertex; i < span.firstVertex + span.vertexCount; ++i) {
            const scn::BeamVertex& v = mesh.vertices[static_cast<size_t>(i)];
            const float out[3] = {v.position[0] - c[0], v.position[1] - c[1], v.position[2] - c[2]};
            EXPECT_NEAR(dot(v.normal, v.normal), 1.f, 1e-5f) << "beam " << b;
            // Outward: the corner lies on the normal's side of the centre, by half an edge at least
            // (a face's corners are 0.15 out along its normal).
            EXPECT_GT(dot(v.normal, out), 0.14f) << "beam " << b << " vertex " << i;
            for (int k = 0; k < 6; ++k) EXPECT_EQ(v.grain[k], grain[k]) << "beam " << b;
            // Across the beam a corner is on its cube's side; along it anywhere in the cube.
            for (int a = 0; a < 2; ++a) EXPECT_NEAR(std::fabs(v.piece[a]), 0.15f, 1e-7f);
            EXPECT_LE(std::fabs(v.piece[2]), 0.15f + 1e-6f);
            pieceLo = std::fmin(pieceLo, v.piece[2]);
            pieceHi = std::fmax(pieceHi, v.piece[2]);
        }
        EXPECT_NEAR(pieceLo, -0.15f, 1e-6f) << "beam " << b;
        EXPECT_NEAR(pieceHi, 0.15f, 1e-6f) << "beam " << b;
        for (int i = span.firstIndex; i < span.firstIndex + span.indexCount; ++i) {
            // Its triangles use its own corners, counter-clockwise seen from outside.
            EXPECT_GE(mesh.indices[static_cast<size_t>(i)], span.firstVertex);
            EXPECT_LT(mesh.indices[static_cast<size_t>(i)], span.firstVertex + span.vertexCount);
            if (i % 3 == 0) {
                const float* n = mesh.vertices[mesh.indices[static_cast<size_t>(i)]].normal;
                EXPECT_GT(windingArea(mesh, i / 3, n), 0.f) << "beam " << b << " index " << i;
            }
        }
    }
    EXPECT_EQ(plank, cde::kPlankCount - 1);
}

// A beam cut along its length is the whole beam: its corners where the uncut beam's faces are,
// its piece positions along it following its position, no face inside it, its faces' area the
// cube's; each segment no longer than kJettySegmentLength.
TEST(JettyMesh, ACutBeamCoversTheWholeBeamWithoutInnerFaces) {
    // The fewest pieces no longer than kJettySegmentLength.
    const float piece = scn::kJettySegmentLength;
    for (float length : {0.1f * piece, piece, 1.01f * piece, 3.f, 12.5f}) {
        const int n = scn::jettySegments(length);
        EXPECT_GE(n, 1) << length;
        EXPECT_LE(length / static_cast<float>(n), piece * 1.0001f) << length;
        if (n > 1) {
            EXPECT_GT(length / static_cast<float>(n - 1), piece) << length;
        }
    }
    EXPECT_EQ(scn::jettySegments(piece), 1);
    EXPECT_EQ(scn::jettySegments(1.01f * piece), 2);
    const float grain[6] = {1.f, 2.f, 3.f, 4.f, 5.f, 6.f};
    const scn::BeamMatrix m = scn::translation(1.f, 2.f, 3.f).then(scn::stretch(10.f));  // z: 3 units
    scn::BeamMesh whole, cut;
    scn::addBeam(whole, 0.3f, m, grain);
    scn::addSegmentedBeam(cut, 0.3f, m, grain, 12);
    ASSERT_EQ(cut.vertices.size(), static_cast<size_t>(4 * (4 * 12 + 2)));
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(centre(cut, scn::BeamSpan{0, static_cast<int>(cut.vertices.size()), 0, 0})[a],
                    centre(whole, 0)[a], 1e-5f);
        EXPECT_NEAR(halfExtent(cut, scn::BeamSpan{0, static_cast<int>(cut.vertices.size()), 0, 0}, a),
                    halfExtent(whole, 0, a), 1e-5f);
    }
    int ends = 0;
    float area = 0.f;
    for (const scn::BeamVertex& v : cut.vertices) {
        // The piece position is the position in the beam's own cube: z 3 units over 0.3.
        EXPECT_NEAR(v.piece[2], (v.position[2] - 3.f) / 10.f, 1e-6f);
        if (std::fabs(v.normal[2]) > 0.5f) {
            ++ends;
            EXPECT_NEAR(std::fabs(v.position[2] - 3.f), 1.5f, 1e-5f);  // only the beam's own ends
        }
    }
    EXPECT_EQ(ends, 8);
    for (size_t t = 0; t < cut.indices.size() / 3; ++t)
        area += windingArea(cut, static_cast<int>(t), cut.vertices[cut.indices[3 * t]].normal) / 2.f;
    // Four long faces of 3 x 0.3 and two ends of 0.3 x 0.3, all wound outward.
    EXPECT_NEAR(area, 4.f * 0.9f + 2.f * 0.09f, 1e-4f);
}

TEST(TimberFrame, BeamsStandWhereTheFrameDrewThem) {
    const scn::BeamMesh frame = scn::timberFrameMesh();
    const scn::BeamMesh sleepers = scn::sleeperMesh();
    ASSERT_EQ(frame.vertices.size(), 8u * 24u);  // two long beams, four braces, two cross beams
    ASSERT_EQ(sleepers.vertices.size(), 2u * 24u);
    struct Case {
        const scn::BeamMesh* mesh;
        int beam;
        float x, y, z;                // its centre, prop units
        float halfX, halfY, halfZ;    // its half extents (negative: not checked)
    };
    const Case cases[] = {
        {&frame, 0, -0.99f, 0.f, 0.f, 0.15f, 0.15f, 1.5f},  // the long beams, along the segment
        {&frame, 1, 1.01f, 0.f, 0.f, 0.15f, 0.15f, 1.5f},
        {&frame, 6, 0.f, -0.3f, -1.f, 1.25f, 0.15f, 0.15f},  // the cross beams, across it
        {&frame, 7, 0.f, -0.3f, 1.f, 1.25f, 0.15f, 0.15f},
        {&sleepers, 0, 0.f, -2.1f, -0.5f, 1.875f, 0.15f, 0.15f},  // under the track
        {&sleepers, 1, 0.f, -2.1f, 0.5f, 1.875f, 0.15f, 0.15f},
    };
    for (const Case& k : cases) {
        const std::vector<float> at = centre(*k.mesh, k.beam);
        const float want[3] = {k.x, k.y, k.z}, half[3] = {k.halfX, k.halfY, k.halfZ};
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(at[a], want[a], 1e-5f) << "beam " << k.beam << " axis " << a;
            EXPECT_NEAR(halfExtent(*k.mesh, k.beam, a), half[a], 1e-4f)
                << "beam " << k.beam << " axis " << a;
        }
    }
    // The braces lean towards each other: each pair mirrors the other in z.
    for (int b : {2, 3}) {
        const std::vector<float> one = centre(frame, b), other = centre(frame, b + 2);
        EXPECT_NEAR(one[0], other[0], 1e-5f);
        EXPECT_NEAR(one[1], other[1], 1e-5f);
        EXPECT_NEAR(one[2], -other[2], 1e-5f);
        EXPECT_GT(std::fabs(one[2]), 1.f);
    }
}
