// Tests of the COLLADA import on small fixture documents: selection, transforms, primitives,
// corner layouts of real exporters, malformed content and documents that cannot be opened.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "model/ColladaImport.h"

namespace {

const std::vector<std::string> kCartPrefixes = {"Cube", "Cylinder"};

std::string fixture(const std::string& name) { return std::string(NIMBREL_MODEL_FIXTURES "/") + name; }

// Imports a fixture and owns the resulting nodes.
struct Imported {
    explicit Imported(const std::string& name,
                      const std::vector<std::string>& prefixes = kCartPrefixes) {
        ok = model::importNodes(fixture(name), prefixes, nodes);
    }
    ~Imported() { model::unloadNodes(nodes); }
    bool ok = false;
    std::vector<model::Node*> nodes;
};

// The x of a node's first transform, a translate that tells the fixture's nodes apart.
float tagOf(const model::Node& node) {
    float m[16];
    return node.getMatrix(0, m) ? m[12] : -1.f;
}

TEST(ColladaSelection, IdPrefixesMatchExactlyAndCaseSensitively) {
    const struct {
        const char* id;
        bool taken;
    } cases[] = {{"Cube", true},     {"Cube.001", true}, {"Cylinder_wheel", true},
                 {"Cylinder", true}, {"cube", false},    {"Cub", false},
                 {"Cylinde", false}, {"", false},        {"Lamp", false}};
    for (const auto& c : cases) EXPECT_EQ(model::idMatches(c.id, kCartPrefixes), c.taken) << c.id;
}

TEST(ColladaSelection, TakesMatchingTopLevelNodesInDocumentOrder) {
    // Cube, Lamp, Cylinder.001, Camera, cube, Cub, Cylinder_wheel, a node without id;
    // Cube holds a nested Cube.nested that is not visited.
    Imported all("selection.dae");
    ASSERT_TRUE(all.ok);
    std::vector<float> tags;
    for (const model::Node* n : all.nodes) tags.push_back(tagOf(*n));
    EXPECT_EQ(tags, (std::vector<float>{1, 3, 7}));
    EXPECT_EQ(all.nodes[0]->matrixCount(), 1);  // the nested node's translate is not merged
    // Without a name attribute a node is named by its id.
    EXPECT_EQ(all.nodes[0]->name(), "Cube");
    EXPECT_EQ(all.nodes[2]->name(), "Cylinder_wheel");

    Imported cubes("selection.dae", {"Cube"});
    ASSERT_TRUE(cubes.ok);
    ASSERT_EQ(cubes.nodes.size(), 1u);
    EXPECT_EQ(tagOf(*cubes.nodes[0]), 1.f);
}

TEST(ColladaSelection, AppendsToTheCallersList) {
    std::vector<model::Node*> nodes = {new model::Node};
    model::Node* first = nodes[0];
    ASSERT_TRUE(model::importNodes(fixture("selection.dae"), kCartPrefixes, nodes));
    EXPECT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[0], first);
    model::unloadNodes(nodes);
    EXPECT_TRUE(nodes.empty());
}

TEST(ColladaTransforms, ReadsTranslateRotateScaleInDocumentOrderAndIgnoresTheRest) {
    Imported doc("transforms.dae");
    ASSERT_TRUE(doc.ok);
    ASSERT_EQ(doc.nodes.size(), 2u);

    // Cube: translate, rotate (0 0 1 90), scale, matrix -> three transforms; the matrix is ignored.
    model::Node cube;
    cube.appendTranslate(1, 2, 3);
    cube.appendRotate(0, 0, 1, 90);
    cube.appendScale(2, 2, 2);
    EXPECT_EQ(doc.nodes[0]->matrices(), cube.matrices());

    // Cube.order: scale, lookat, translate, skew, rotate with zero axis, two rotates, translate.
    model::Node order;
    order.appendScale(2, 3, 4);
    order.appendTranslate(1, 2, 3);
    order.appendRotate(0, 0, -1, 30);
    order.appendRotate(1, 1, 0, 90);
    order.appendTranslate(-1, -2, -3);
    EXPECT_EQ(doc.nodes[1]->matrixCount(), 5);
    EXPECT_EQ(doc.nodes[1]->matrices(), order.matrices());
    EXPECT_EQ(doc.nodes[0]->mesh(), nullptr);  // no instance_geometry
}

// Flattens a polygon to "x,y,z/nx,ny,nz ..." for comparison.
std::string describe(const model::Polygon& p) {
    std::string s;
    for (size_t j = 0; j < p.vertices.size(); ++j) {
        const model::Point &v = p.vertices[j], &n = p.normals[j];
        s += (j ? " " : "") + std::to_string(int(v.x)) + "," + std::to_string(int(v.y)) + "," +
             std::to_string(int(v.z)) + "/" + std::to_string(int(n.x)) + "," +
             std::to_string(int(n.y)) + "," + std::to_string(int(n.z));
    }
    return s;
}

TEST(ColladaPrimitives, PolygonsFirstThenTrianglesWithVertexNormalPairs) {
    Imported doc("primitives.dae");
    ASSERT_TRUE(doc.ok);
    ASSERT_EQ(doc.nodes.size(), 3u);
    const model::Mesh* mesh = doc.nodes[0]->mesh();  // the first of two instance_geometry
    ASSERT_NE(mesh, nullptr);
    std::vector<std::string> got;
    for (const model::Polygon& p : mesh->polygons) got.push_back(describe(p));
    const std::vector<std::string> want = {
        // <polygons>: a four-corner polygon and a triangle, each <p> one polygon; <ph> not read
        "0,0,0/0,0,1 1,0,0/0,0,1 1,1,0/0,0,1 0,1,0/0,0,1",
        "1,1,0/0,0,-1 0,0,0/0,0,-1 0,1,0/0,0,-1",
        // <triangles>: 8 pairs make two triangles, the last two pairs are dropped
        "0,0,0/0,0,-1 1,0,0/0,0,1 0,1,0/0,0,-1",
        "1,0,0/0,0,1 1,1,0/0,0,1 0,1,0/0,0,1",
    };
    EXPECT_EQ(got, want);
}

TEST(ColladaPrimitives, InstanceThatIsNoGeometryGivesNoMesh) {
    Imported doc("primitives.dae");
    ASSERT_EQ(doc.nodes.size(), 3u);
    EXPECT_EQ(doc.nodes[1]->mesh(), nullptr);  // instance_geometry naming a light
    EXPECT_EQ(doc.nodes[2]->mesh(), nullptr);  // only an instance_light
}

// Node Cube.NN of malformed.dae instances geometry GNN: one fault, then one good triangle.
struct MalformedCase {
    const char* fault;
    size_t polygons;  // polygons that survive, including the good triangle
};

TEST(ColladaMalformed, SkipsTheOffendingPrimitiveOrPolygonOnly) {
    const MalformedCase cases[] = {
        {"VERTEX input missing", 1},
        {"VERTEX input names a <source>", 1},
        {"no NORMAL input: corners of one index, two triangles with face normals", 3},
        {"NORMAL input names the <vertices>", 1},
        {"NORMAL input names no element", 1},
        {"NORMAL source without <float_array>", 1},
        {"<vertices> without POSITION (good triangle shares it)", 0},
        {"<triangles> without <p>", 1},
        {"<polygons> without <p>", 1},
        {"triangle indices 9, normal 5 and 3v-overflowing beyond the arrays", 2},
        {"polygon indices beyond the arrays", 2},
        {"<polygons> <p> with an odd index count", 2},
        {"<triangles> <p> with an odd index count", 2},
        {"semantic \"vertex\" in lower case", 1},
    };
    Imported doc("malformed.dae");
    ASSERT_TRUE(doc.ok);
    ASSERT_EQ(doc.nodes.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].fault);
        const model::Mesh* mesh = doc.nodes[i]->mesh();
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->polygons.size(), cases[i].polygons);
        for (const model::Polygon& p : mesh->polygons) {
            EXPECT_EQ(p.vertices.size(), 3u);
            EXPECT_EQ(p.normals.size(), p.vertices.size());
        }
    }
    EXPECT_EQ(doc.nodes.back()->mesh(), nullptr);  // instance_geometry url names no element
}

// The described polygons of a node's mesh (none without a mesh).
std::vector<std::string> polygonsOf(const model::Node& node) {
    std::vector<std::string> out;
    if (node.mesh())
        for (const model::Polygon& p : node.mesh()->polygons) out.push_back(describe(p));
    return out;
}

// Number of "w> " lines on the document's name.
size_t warningsAbout(const std::string& err, const std::string& name) {
    size_t lines = 0;
    for (size_t at = 0; (at = err.find("w> " + name + ": ", at)) != std::string::npos; ++at)
        if (at == 0 || err[at - 1] == '\n') ++lines;
    return lines;
}

// The fixtures' cube (corners at +-1): 12 triangles, each lying in the face its normal names and
// wound counter-clockwise seen from outside, two per face.
void expectOutwardCube(const model::Mesh* mesh) {
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->polygons.size(), 12u);
    std::vector<int> perFace(6, 0);
    for (const model::Polygon& p : mesh->polygons) {
        ASSERT_EQ(p.vertices.size(), 3u);
        const model::Point& n = p.normals[0];
        for (size_t j = 0; j < 3; ++j) {
            const model::Point &v = p.vertices[j], &nj = p.normals[j];
            EXPECT_TRUE(nj.x == n.x && nj.y == n.y && nj.z == n.z) << describe(p);
            EXPECT_EQ(v.x * n.x + v.y * n.y + v.z * n.z, 1.f) << describe(p);
        }
        const model::Point &a = p.vertices[0], &b = p.vertices[1], &c = p.vertices[2];
        const float cx = (b.y - a.y) * (c.z - a.z) - (b.z - a.z) * (c.y - a.y);
        const float cy = (b.z - a.z) * (c.x - a.x) - (b.x - a.x) * (c.z - a.z);
        const float cz = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_GT(cx * n.x + cy * n.y + cz * n.z, 0.f) << describe(p);
        const int face = n.x != 0 ? (n.x > 0 ? 0 : 1) : n.y != 0 ? (n.y > 0 ? 2 : 3) : (n.z > 0 ? 4 : 5);
        ++perFace[static_cast<size_t>(face)];
    }
    EXPECT_EQ(perFace, std::vector<int>(6, 2));
}

TEST(ColladaLayouts, EachInputIsReadAtItsOwnOffset) {
    Imported doc("offsets.dae");
    ASSERT_TRUE(doc.ok);
    ASSERT_EQ(doc.nodes.size(), 4u);
    expectOutwardCube(doc.nodes[0]->mesh());
    const std::vector<std::string> cube = polygonsOf(*doc.nodes[0]);
    EXPECT_EQ(polygonsOf(*doc.nodes[1]), cube) << "TEXCOORD at offset 2";
    EXPECT_EQ(polygonsOf(*doc.nodes[2]), cube) << "TEXCOORD 0 (two sets), VERTEX 1, COLOR 2, NORMAL 3";
    // Normals in the <vertices> go with the vertex index.
    EXPECT_EQ(polygonsOf(*doc.nodes[3]),
              (std::vector<std::string>{"0,3,0/0,0,1 0,0,0/1,0,0 2,0,0/0,1,0"}));
}

TEST(ColladaPolylist, EachVcountEntryIsOnePolygonFannedIntoTriangles) {
    ::testing::internal::CaptureStderr();
    Imported doc("polylist.dae");
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(doc.ok);
    ASSERT_EQ(doc.nodes.size(), 3u);
    expectOutwardCube(doc.nodes[0]->mesh());
    EXPECT_EQ(polygonsOf(*doc.nodes[1]), polygonsOf(*doc.nodes[0]));  // six quads, fanned
    // The triangle, then the pentagon as (0 1 2) (0 2 3) (0 3 4); the two-corner polygon, the quad
    // with index 9 and the quad that <p> cannot fill are dropped, each with a warning.
    const std::vector<std::string> mixed = {
        "0,0,0/0,0,1 2,0,0/0,0,1 3,2,0/0,0,1",
        "0,0,0/0,0,1 2,0,0/0,0,1 3,2,0/0,0,1",
        "0,0,0/0,0,1 3,2,0/0,0,1 1,3,0/0,0,1",
        "0,0,0/0,0,1 1,3,0/0,0,1 -1,2,0/0,0,1",
    };
    EXPECT_EQ(polygonsOf(*doc.nodes[2]), mixed);
    EXPECT_EQ(warningsAbout(err, "polylist.dae"), 3u) << err;
}

TEST(ColladaNoNormals, CornersGetTheUnitNormalOfTheirFace) {
    Imported doc("no-normals.dae");
    ASSERT_TRUE(doc.ok);
    ASSERT_EQ(doc.nodes.size(), 4u);
    const std::vector<std::string> cube = polygonsOf(*doc.nodes[0]);
    ASSERT_EQ(cube.size(), 12u);
    EXPECT_EQ(polygonsOf(*doc.nodes[1]), cube) << "<triangles> with VERTEX and TEXCOORD";
    EXPECT_EQ(polygonsOf(*doc.nodes[2]), cube) << "<polylist> quads with VERTEX only";
    // A <polygons> quad stays one polygon, every corner with the face's normal.
    EXPECT_EQ(polygonsOf(*doc.nodes[3]),
              (std::vector<std::string>{"0,0,2/0,0,1 4,0,2/0,0,1 4,3,2/0,0,1 0,3,2/0,0,1"}));
}

TEST(ColladaNonFinite, PrimitivesAndTransformsWithSuchNumbersAreSkippedWithAWarning) {
    ::testing::internal::CaptureStderr();
    Imported doc("non-finite.dae");
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(doc.ok);
    ASSERT_EQ(doc.nodes.size(), 3u);
    for (const model::Node* node : doc.nodes) ASSERT_NE(node->mesh(), nullptr);
    EXPECT_TRUE(doc.nodes[0]->mesh()->polygons.empty()) << "a NaN position";
    EXPECT_EQ(polygonsOf(*doc.nodes[1]), (std::vector<std::string>{"0,0,0/0,0,1 1,0,0/0,0,1 0,1,0/0,0,1"}))
        << "the triangle with -INF normals is gone, the good one stays";
    EXPECT_TRUE(doc.nodes[2]->mesh()->polygons.empty()) << "a position of 1e39";
    model::Node good;
    good.appendTranslate(1, 2, 3);
    good.appendScale(2, 2, 2);
    EXPECT_EQ(doc.nodes[1]->matrices(), good.matrices());
    EXPECT_EQ(warningsAbout(err, "non-finite.dae"), 8u) << err;  // three primitives, five transforms
}

TEST(ColladaOpen, DocumentsThatCannotBeOpenedFailAndCreateNothing) {
    // reader-hang.dae, found by fuzzing, is not well-formed in a way the COLLADA library never
    // returns from.
    for (const char* name :
         {"does-not-exist.dae", "garbage.dae", "truncated.dae", "not-collada.dae", "reader-hang.dae"}) {
        SCOPED_TRACE(name);
        std::vector<model::Node*> nodes;
        EXPECT_FALSE(model::importNodes(fixture(name), kCartPrefixes, nodes));
        EXPECT_TRUE(nodes.empty());
    }
}

TEST(ColladaOpen, DocumentWithoutVisualSceneImportsNoNodes) {
    Imported doc("no-scene.dae");  // its only node lives in <library_nodes>
    EXPECT_TRUE(doc.ok);
    EXPECT_TRUE(doc.nodes.empty());
}

}  // namespace
