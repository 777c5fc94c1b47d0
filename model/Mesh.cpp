// Mesh: out-of-line destructor (anchors the vtable in nim_model).
#include "model/Mesh.h"

namespace model {

Mesh::~Mesh() {}

}  // namespace model
