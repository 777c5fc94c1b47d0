// ColladaImport: opens a document with the COLLADA DOM and builds nodes from its visual scene.
#include "model/ColladaImport.h"

#include <dae.h>
#include <dom/domCOLLADA.h>
#include <dom/domInstance_geometry.h>
#include <dom/domNode.h>
#include <dom/domRotate.h>
#include <dom/domScale.h>
#include <dom/domTranslate.h>
#include <dom/domVisual_scene.h>

#include <cmath>
#include <initializer_list>

#include "model/ColladaDom.h"
#include "model/ColladaMesh.h"

namespace model {

namespace {

using namespace ColladaDOM141;

// The mesh of the node's first <instance_geometry>, or null (with a warning when it dangles).
Mesh* meshOfFirstInstance(daeElement& node) {
    // Only the first instance_geometry of the node is used; any further ones are ignored.
    daeTArray<daeSmartRef<domInstance_geometry>> instances =
        node.getChildrenByType<domInstance_geometry>();
    if (instances.getCount() == 0) return nullptr;
    const std::string url = instances[0]->getAttribute("url");
    // A URL such as "#x" is resolved only within this node's document. A reference into another
    // file gives null, which leads to the warning below.
    daeElement* geometry = resolveInDocument(*instances[0], url, domGeometry::ID());
    if (!geometry) {
        warnAsset(node, "node " + describeId(node) + ": instance_geometry \"" + url +
                            "\" is not a <geometry> of this document; no mesh");
        return nullptr;
    }
    return buildMesh(*geometry);
}

// True when every value, rounded to a float, is finite.
bool finiteAsFloats(std::initializer_list<double> values) {
    // Each value is cast to float before the test. A double that is finite but too large for a
    // float therefore counts as not finite.
    for (double v : values)
        if (!std::isfinite(static_cast<float>(v))) return false;
    return true;
}

// Appends the transform of one child element when it is a translate, rotate or scale with
// enough finite values; other elements add nothing.
void appendTransform(daeElement& child, Node& node, daeElement& nodeElement) {
    // Called once per child element, in document order. The node's transforms are therefore
    // appended in the order the document lists them.
    const int type = child.typeID();
    const std::string what = "node " + describeId(nodeElement) + ": <" + child.getElementName() + ">";
    if (type == domTranslate::ID() || type == domScale::ID()) {
        const domFloat3& v = type == domTranslate::ID() ? static_cast<domTranslate&>(child).getValue()
                                                        : static_cast<domScale&>(child).getValue();
        // Too few values gives a warning and the element is skipped. Values beyond the third are
        // ignored.
        if (v.getCount() < 3)
            return warnAsset(nodeElement, what + " with " + std::to_string(v.getCount()) + " values ignored");
        if (!finiteAsFloats({v[0], v[1], v[2]}))
            return warnAsset(nodeElement, what + " with a value that is not a finite number ignored");
        const float x = static_cast<float>(v[0]), y = static_cast<float>(v[1]),
                    z = static_cast<float>(v[2]);
        if (type == domTranslate::ID())
            node.appendTranslate(x, y, z);
        else
            node.appendScale(x, y, z);
    } else if (type == domRotate::ID()) {
        const domFloat4& v = static_cast<domRotate&>(child).getValue();
        // The rotate's four values are the axis x, y, z followed by the angle in v[3].
        if (v.getCount() < 4)
            return warnAsset(nodeElement, what + " with " + std::to_string(v.getCount()) + " values ignored");
        // The axis is only compared with 0; the angle ends up a float.
        if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2]) || !finiteAsFloats({v[3]}))
            return warnAsset(nodeElement, what + " with a value that is not a finite number ignored");
        node.appendRotate(v[0], v[1], v[2], v[3]);
    }
}

}  // namespace

// True when the id starts with any of the prefixes. An empty id never matches, and an empty prefix
// list matches nothing. An empty prefix string matches every non-empty id.
bool idMatches(const std::string& id, const std::vector<std::string>& prefixes) {
    if (id.empty()) return false;
    for (const std::string& p : prefixes)
        if (id.size() >= p.size() && id.compare(0, p.size(), p) == 0) return true;
    return false;
}

// Returns a node made with new. It belongs to the caller, and unloadNodes deletes it.
Node* buildNode(daeElement& element) {
    Node* node = new Node;
    const std::string name = element.getAttribute("name");
    // Falls back to the id when the name attribute is empty.
    node->setName(name.empty() ? element.getAttribute("id") : name);
    node->setMesh(meshOfFirstInstance(element));
    daeTArray<daeElementRef> children = element.getChildren();
    for (size_t i = 0; i < children.getCount(); ++i) appendTransform(*children[i], *node, element);
    return node;
}

// Returns false when the file is not well-formed, does not open, or its root is not COLLADA. A
// missing visual scene still returns true, with no nodes. Nodes are appended to out, which is
// never cleared here.
bool importNodes(const std::string& path, const std::vector<std::string>& idPrefixes,
                 std::vector<Node*>& out) {
    if (!isWellFormedXml(path)) return false;
    DAE dae(nullptr, nullptr, "1.4.1");
    daeElement* root = dae.open(path);
    if (!root || root->typeID() != domCOLLADA::ID()) return false;
    // Takes the first visual_scene element found below the root.
    daeElement* scene = root->getDescendant("visual_scene");
    if (!scene || scene->typeID() != domVisual_scene::ID()) {
        warnAsset(*root, "no <visual_scene>; no nodes imported");
        return true;
    }
    daeTArray<daeElementRef> children = scene->getChildren();
    for (size_t i = 0; i < children.getCount(); ++i) {
        daeElement& child = *children[i];
        // Only the visual scene's direct node children are visited; nodes nested inside them are
        // not.
        if (child.typeID() != domNode::ID()) continue;
        if (idMatches(child.getAttribute("id"), idPrefixes)) out.push_back(buildNode(child));
    }
    return true;
}

// Deletes every node and empties the vector, so the same vector can be filled again.
void unloadNodes(std::vector<Node*>& nodes) {
    for (Node* n : nodes) delete n;
    nodes.clear();
}

}  // namespace model
