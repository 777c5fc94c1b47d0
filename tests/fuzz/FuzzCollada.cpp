// Fuzz target: the COLLADA import of a document file, with the shape of what it builds.
#include <dae/daeErrorHandler.h>

#include <cmath>

#include "FuzzInput.h"
#include "model/ColladaImport.h"

namespace {

// Drops the library's own parse messages: they only slow the run down.
class QuietHandler : public daeErrorHandler {
public:
    void handleError(daeString) override {}
    void handleWarning(daeString) override {}
};

bool finite(const model::Point& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static QuietHandler quiet;
    daeErrorHandler::setErrorHandler(&quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::writeInput("cart.dae", data, size);
    std::vector<model::Node*> nodes;
    model::importNodes(path, {"Cube", "Cylinder"}, nodes);
    for (const model::Node* node : nodes) {
        fuzz::require(node->matrices().size() % 16 == 0, "whole matrices");
        for (float m : node->matrices()) fuzz::require(std::isfinite(m), "finite transforms");
        if (!node->mesh()) continue;
        for (const model::Polygon& p : node->mesh()->polygons) {
            fuzz::require(p.vertices.size() == p.normals.size(), "one normal per corner");
            for (size_t j = 0; j < p.vertices.size(); ++j)
                fuzz::require(finite(p.vertices[j]) && finite(p.normals[j]), "finite corners");
        }
    }
    model::unloadNodes(nodes);
    return 0;
}
