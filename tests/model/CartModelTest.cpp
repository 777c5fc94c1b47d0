// Tests of the generated mine cart "data/models/lore.dae": a clean COLLADA 1.4.1 document whose
// imported nodes are what the tunnel draws, sized to fit the tunnel (see tools/cart/README.md).
#include <gtest/gtest.h>

#include <dae.h>
#include <dae/daeErrorHandler.h>
#include <dom/domCOLLADA.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ApplyNode.h"
#include "model/ColladaImport.h"

namespace {

using namespace ColladaDOM141;
using testutil::Vec;

// NIMBREL_DATA_DIR is a string literal that is joined to the path at compile time.
const std::string kCart = NIMBREL_DATA_DIR "/models/lore.dae";

// Cart envelope in model units (cart frame: x across, y up, z along the track), derived from
// the tunnel's timber frames, rails and the rider's eye in tools/cart/README.md.
const double kMaxHalfWidth = 2.0;
const double kMinY = -1.55, kMaxY = 1.30;
// kMaxHalfLength bounds how far the cart reaches from its origin along z. kMinLength is the least
// span it must cover from end to end.
const double kMaxHalfLength = 2.30, kMinLength = 4.20;
// A vertex with |x| between kRailInner and kRailOuter lies over a rail, whose top is at y =
// kRailTop.
const double kRailTop = -1.35, kRailInner = 1.05, kRailOuter = 1.95;
const size_t kMaxTriangles = 3000;  // drawn 24 times a frame

// Collects what the DOM reports while it reads a document.
class RecordingErrorHandler : public daeErrorHandler {
public:
    // Each message is kept with its kind, so a failing test can show it.
    void handleError(daeString msg) override { messages.push_back(std::string("error: ") + msg); }
    void handleWarning(daeString msg) override { messages.push_back(std::string("warning: ") + msg); }
    std::vector<std::string> messages;
};

TEST(CartDocument, LoadsCleanlyWithTheCollada141Structure) {
    RecordingErrorHandler recorder;
    // The error handler is global, so the previous one is saved here and put back after the
    // document is closed.
    daeErrorHandler* previous = daeErrorHandler::get();
    daeErrorHandler::setErrorHandler(&recorder);
    {
        DAE dae(nullptr, nullptr, "1.4.1");
        daeElement* root = dae.open(kCart);
        ASSERT_NE(root, nullptr);
        // The type is checked first, so the static_cast to domCOLLADA below is valid.
        ASSERT_EQ(root->typeID(), domCOLLADA::ID());
        domCOLLADA& doc = static_cast<domCOLLADA&>(*root);
        EXPECT_EQ(doc.getAttribute("version"), "1.4.1");
        EXPECT_EQ(doc.getXmlns().originalStr(), "http://www.collada.org/2005/11/COLLADASchema");
        ASSERT_TRUE(doc.getAsset());
        EXPECT_TRUE(doc.getAsset()->getCreated());
        EXPECT_TRUE(doc.getAsset()->getModified());
        ASSERT_TRUE(doc.getAsset()->getUp_axis());
        EXPECT_EQ(doc.getAsset()->getUp_axis()->getValue(), UPAXISTYPE_Y_UP);
        EXPECT_GE(doc.getLibrary_geometries_array().getCount(), 1u);
        ASSERT_TRUE(doc.getScene());
        ASSERT_TRUE(doc.getScene()->getInstance_visual_scene());
        // The instance's url is followed to the element it names, which must be a visual_scene.
        daeElementRef scene = doc.getScene()->getInstance_visual_scene()->getUrl().getElement();
        ASSERT_TRUE(scene);
        EXPECT_STREQ(scene->getElementName(), "visual_scene");
    }
    daeErrorHandler::setErrorHandler(previous);
    // gtest streams the message only when the expectation fails, so front() is called only on a
    // list that is not empty.
    EXPECT_TRUE(recorder.messages.empty()) << recorder.messages.front();
}

TEST(CartDocument, DeclaredCountsMatchTheData) {
    DAE dae(nullptr, nullptr, "1.4.1");
    domCOLLADA* doc = dae.open141(kCart);
    ASSERT_NE(doc, nullptr);
    size_t meshes = 0;
    for (size_t l = 0; l < doc->getLibrary_geometries_array().getCount(); ++l) {
        const domGeometry_Array& geometries = doc->getLibrary_geometries_array()[l]->getGeometry_array();
        for (size_t g = 0; g < geometries.getCount(); ++g) {
            const domMeshRef mesh = geometries[g]->getMesh();
            ASSERT_TRUE(mesh);
            ++meshes;
            SCOPED_TRACE(geometries[g]->getAttribute("id"));
            for (size_t s = 0; s < mesh->getSource_array().getCount(); ++s) {
                const domSource& source = *mesh->getSource_array()[s];
                ASSERT_TRUE(source.getFloat_array());
                const domFloat_array& values = *source.getFloat_array();
                // The count attribute of each float_array must equal the numbers it actually
                // holds.
                EXPECT_EQ(values.getCount(), values.getValue().getCount());
                ASSERT_TRUE(source.getTechnique_common() && source.getTechnique_common()->getAccessor());
                const domAccessor& accessor = *source.getTechnique_common()->getAccessor();
                // Every source, whether positions or normals, is read as three floats per entry.
                EXPECT_EQ(accessor.getStride(), 3u);
                // For example, 8 entries with stride 3 need exactly 24 floats.
                EXPECT_EQ(accessor.getCount() * accessor.getStride(), values.getCount());
            }
            for (size_t t = 0; t < mesh->getTriangles_array().getCount(); ++t) {
                const domTriangles& triangles = *mesh->getTriangles_array()[t];
                ASSERT_TRUE(triangles.getP());
                // Each corner takes two indices in <p>, so a triangle takes 6. For example, 12
                // triangles need 72 indices.
                EXPECT_EQ(triangles.getCount() * 6, triangles.getP()->getValue().getCount());
            }
        }
    }
    EXPECT_GE(meshes, 2u);
}

// Imports the cart with the given prefixes and owns the nodes.
struct CartImport {
    explicit CartImport(const std::vector<std::string>& prefixes) {
        // importNodes appends to nodes and reports success in ok. The destructor unloads whatever
        // was appended in either case.
        ok = model::importNodes(kCart, prefixes, nodes);
    }
    ~CartImport() { model::unloadNodes(nodes); }
    bool ok = false;
    std::vector<model::Node*> nodes;
};

// Bounding box of a node's mesh in the cart frame.
struct Box {
    // lo starts huge and hi very negative, so the first vertex sets both. A mesh with no vertices
    // leaves the box inverted.
    Vec lo{1e9, 1e9, 1e9}, hi{-1e9, -1e9, -1e9};
};
Box boxOf(const model::Node& node) {
    Box b;
    for (const model::Polygon& p : node.mesh()->polygons) {
        for (const model::Point& v : p.vertices) {
            // Vertices are stored in the node's own coordinates, and applyNode carries them into
            // the cart frame.
            const Vec c = testutil::applyNode(node, {v.x, v.y, v.z});
            b.lo = {std::min(b.lo.x, c.x), std::min(b.lo.y, c.y), std::min(b.lo.z, c.z)};
            b.hi = {std::max(b.hi.x, c.x), std::max(b.hi.y, c.y), std::max(b.hi.z, c.z)};
        }
    }
    return b;
}

TEST(CartModel, TroughThenItsLoadThenWheelsetsEachATriangleMesh) {
    // The same file is imported three times, so the order of the full selection can be compared
    // with each prefix on its own.
    CartImport all({"Cube", "Cylinder"}), cubes({"Cube"}), cylinders({"Cylinder"});
    ASSERT_TRUE(all.ok && cubes.ok && cylinders.ok);
    ASSERT_EQ(cubes.nodes.size(), 2u);
    ASSERT_GE(cylinders.nodes.size(), 1u);
    // With both prefixes, the import holds exactly the two cubes and the cylinders, with nothing
    // extra.
    ASSERT_EQ(all.nodes.size(), 2 + cylinders.nodes.size());
    // Each part carries the name the drawing shades it by: the trough, its load of ore, then the
    // wheelsets.
    EXPECT_EQ(all.nodes[0]->name(), "trough");
    EXPECT_EQ(all.nodes[1]->name(), "ore");
    for (size_t i = 2; i < all.nodes.size(); ++i)
        EXPECT_EQ(all.nodes[i]->name().rfind("wheels", 0), 0u) << all.nodes[i]->name();
    // Equal transforms show that the full import keeps the cubes first and then the cylinders,
    // each in the order of its own import.
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(all.nodes[i]->matrices(), cubes.nodes[i]->matrices());
    for (size_t i = 0; i < cylinders.nodes.size(); ++i)
        EXPECT_EQ(all.nodes[i + 2]->matrices(), cylinders.nodes[i]->matrices());
    ASSERT_TRUE(all.nodes[0]->mesh() && all.nodes[1]->mesh());
    // The load lies in the trough's top: within its width and length, from below the rim to
    // the top of the cart.
    const Box trough = boxOf(*all.nodes[0]), load = boxOf(*all.nodes[1]);
    EXPECT_GT(load.lo.x, trough.lo.x);
    EXPECT_LT(load.hi.x, trough.hi.x);
    EXPECT_GT(load.lo.z, trough.lo.z);
    EXPECT_LT(load.hi.z, trough.hi.z);
    // The load's lowest point lies above the cart frame's y = 0, and below the rim it must not
    // rise above.
    EXPECT_GT(load.lo.y, 0.0);
    EXPECT_LT(load.lo.y, trough.hi.y);

    size_t triangles = 0;
    for (const model::Node* node : all.nodes) {
        ASSERT_NE(node->mesh(), nullptr);
        ASSERT_FALSE(node->mesh()->polygons.empty());
        for (const model::Polygon& p : node->mesh()->polygons) {
            // Every polygon must be a triangle, and every normal must have unit length within
            // 1e-3.
            ASSERT_EQ(p.vertices.size(), 3u);
            for (const model::Point& n : p.normals)
                ASSERT_NEAR(std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z), 1.0, 1e-3);
        }
        triangles += node->mesh()->polygons.size();
    }
    // The count covers every node together, because the cart is drawn many times a frame.
    EXPECT_LE(triangles, kMaxTriangles);
}

TEST(CartModel, FitsTheTunnelAndRollsOnTheRails) {
    CartImport all({"Cube", "Cylinder"});
    ASSERT_TRUE(all.ok);
    ASSERT_FALSE(all.nodes.empty());
    // One box spans all nodes, because the envelope bounds the whole cart.
    Vec lo{1e9, 1e9, 1e9}, hi{-1e9, -1e9, -1e9};
    double lowestOverRail = 1e9;
    int insideRail = 0;
    for (const model::Node* node : all.nodes) {
        for (const model::Polygon& p : node->mesh()->polygons) {
            for (const model::Point& v : p.vertices) {
                const Vec c = testutil::applyNode(*node, {v.x, v.y, v.z});
                lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
                hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
                const double ax = std::fabs(c.x);
                // The lowest vertex anywhere over a rail's width must match the rail top, so a
                // tread neither floats above the rail nor sinks into it.
                if (ax >= kRailInner && ax <= kRailOuter) lowestOverRail = std::min(lowestOverRail, c.y);
                // The band is narrowed by 1e-3 on each side and below the top, so vertices lying
                // exactly on a rail edge or on its top are not counted as sinking in.
                if (ax > kRailInner + 1e-3 && ax < kRailOuter - 1e-3 && c.y < kRailTop - 1e-3)
                    ++insideRail;
            }
        }
    }
    // The larger of the two sides' reach in x must fit the half-width.
    EXPECT_LE(std::max(-lo.x, hi.x), kMaxHalfWidth);
    EXPECT_GE(lo.y, kMinY);
    EXPECT_LE(hi.y, kMaxY);
    EXPECT_LE(std::max(-lo.z, hi.z), kMaxHalfLength);
    EXPECT_GE(hi.z - lo.z, kMinLength);  // twelve carts 5 units apart nearly touch
    EXPECT_NEAR(lowestOverRail, kRailTop, 1e-3);  // treads stand on the rail tops
    EXPECT_EQ(insideRail, 0);                     // flanges run inside the rails
}

}  // namespace
