// Node: one selected part of a model, its list of transforms and at most one owned mesh.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/Mesh.h"

namespace model {

class Node {
public:
    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node();  // destroys the mesh, nothing else

    // Appends a translation matrix (elements 12, 13, 14 = x, y, z).
    void appendTranslate(float x, float y, float z);
    // Appends a rotation about the coordinate axis of the first non-zero axis component
    // (X, then Y, then Z; sign and length ignored); nothing when all three are exactly 0.
    // angleDegrees is converted to radians in double, then rounded to float.
    void appendRotate(double axisX, double axisY, double axisZ, double angleDegrees);
    // Appends a scale matrix (elements 0, 5, 10 = x, y, z).
    void appendScale(float x, float y, float z);

    // Number of stored 4x4 transforms.
    int matrixCount() const { return static_cast<int>(matrices_.size() / 16); }
    // Copies transform `index` (column-major, 16 floats) into out and returns true;
    // false and out untouched when index is negative or not below matrixCount().
    bool getMatrix(int32_t index, float out[16]) const;
    // All transforms, 16 floats each, in document order.
    const std::vector<float>& matrices() const { return matrices_; }

    // What the part is: the node's name attribute, or its id when it has no name.
    const std::string& name() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    // The node's geometry, or null.
    Mesh* mesh() const { return mesh_; }
    // Takes ownership of mesh (may be null), destroying any previous one.
    void setMesh(Mesh* mesh);

private:
    std::vector<float> matrices_;
    Mesh* mesh_ = nullptr;
    std::string name_;
};

}  // namespace model
