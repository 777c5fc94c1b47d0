// Mesh: the polygons of one imported geometry, in import order.
#pragma once
#include <vector>

#include "model/Polygon.h"

class daeElement;  // COLLADA DOM element; only named here, never dereferenced after the import

namespace model {

class Mesh {
public:
    Mesh() = default;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    virtual ~Mesh();

    // The <mesh> element this was read from; valid only while the import holds the document.
    const daeElement* source = nullptr;
    // First the polygons of all <polygons> elements, then the triangles of all <triangles>
    // elements, then those of all <polylist> elements.
    std::vector<Polygon> polygons;
};

}  // namespace model
