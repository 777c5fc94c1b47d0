// Tests of the COLLADA import on small fixture documents: selection, transforms, primitives,
// malformed content and documents that cannot be opened.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "model/ColladaImport.h"

namespace {

const std::vector<std::string> kCartPrefixes = {"Cube", "Cylinder"};

std::string fixture(const std::string& name) { return std::string(NIM_MODEL_FIXTURES "/") + name; }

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
        {"NORMAL input missing", 1},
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

TEST(ColladaOpen, DocumentsThatCannotBeOpenedFailAndCreateNothing) {
    for (const char* name : {"does-not-exist.dae", "garbage.dae", "truncated.dae", "not-collada.dae"}) {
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
