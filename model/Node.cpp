// Node: transform matrices in column-major order (row r, column c at index 4c + r).
#include "model/Node.h"

#include <algorithm>
#include <cmath>

namespace model {

namespace {

const double kPi = 3.14159265358979323846;

// Appends the identity with the given (index, value) pairs overwritten.
void appendIdentityWith(std::vector<float>& m, std::initializer_list<std::pair<int, float>> set) {
    // Column-major identity. Each pair overwrites one element, so translate (1, 2, 3) fills
    // elements 12, 13, 14, the last column, before all 16 floats are appended.
    float e[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (const auto& p : set) e[p.first] = p.second;
    m.insert(m.end(), e, e + 16);
}

}  // namespace

Node::~Node() { delete mesh_; }

void Node::setMesh(Mesh* mesh) {
    // Passing the mesh already held would otherwise delete it and keep a dangling pointer.
    if (mesh == mesh_) return;
    delete mesh_;
    mesh_ = mesh;
}

void Node::appendTranslate(float x, float y, float z) {
    appendIdentityWith(matrices_, {{12, x}, {13, y}, {14, z}});
}

void Node::appendScale(float x, float y, float z) {
    appendIdentityWith(matrices_, {{0, x}, {5, y}, {10, z}});
}

void Node::appendRotate(double axisX, double axisY, double axisZ, double angleDegrees) {
    // The angle is rounded to float before cos and sin, so 90 degrees gives a cosine near -4.4e-8,
    // not exactly 0.
    const float theta = static_cast<float>(angleDegrees * kPi / 180.0);
    const float c = static_cast<float>(std::cos(static_cast<double>(theta)));
    const float s = static_cast<float>(std::sin(static_cast<double>(theta)));
    // Only the first non-zero component picks the axis: (0, -2, 5) rotates about Y by the angle as
    // given.
    if (axisX != 0.0)
        appendIdentityWith(matrices_, {{5, c}, {6, s}, {9, -s}, {10, c}});
    else if (axisY != 0.0)
        appendIdentityWith(matrices_, {{0, c}, {2, -s}, {8, s}, {10, c}});
    else if (axisZ != 0.0)
        appendIdentityWith(matrices_, {{0, c}, {1, s}, {4, -s}, {5, c}});
}

bool Node::getMatrix(int32_t index, float out[16]) const {
    // Checked before the iterator arithmetic, so a bad index never reads past the vector.
    if (index < 0 || index >= matrixCount()) return false;
    std::copy(matrices_.begin() + 16 * static_cast<size_t>(index),
              matrices_.begin() + 16 * static_cast<size_t>(index) + 16, out);
    return true;
}

}  // namespace model
