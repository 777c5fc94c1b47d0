// Solid-cube buffers, made on first use on the main thread.
#include "scn/CubeBuffer.h"

#include <GL/freeglut.h>

#include <cstddef>

#include "scn/SolidCubeLogic.h"

namespace scn {

CubeBuffer::Drawing::Drawing(CubeBuffer& cube) : cube_(cube) {
    // vertices_ 0 means the buffers are not made yet or their generation failed, so a failed
    // attempt is retried at each Drawing.
    if (cube.vertices_ == 0) {
        GLuint names[2] = {0, 0};
        glGenBuffers(2, names);
        // Nothing is bound or enabled here: draw falls back to glutSolidCube, and the destructor
        // skips its cleanup.
        if (names[0] == 0 || names[1] == 0) return;
        CubeVertex vertex[kCubeVertices];
        unsigned short index[kCubeIndices];
        solidCubeVertices(cube.edge_, vertex);
        solidCubeIndices(index);
        glBindBuffer(GL_ARRAY_BUFFER, names[0]);
        // sizeof of the array is its whole byte size, all kCubeVertices corners.
        glBufferData(GL_ARRAY_BUFFER, sizeof vertex, vertex, GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, names[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof index, index, GL_STATIC_DRAW);
        cube.vertices_ = names[0];
        cube.indices_ = names[1];
    }
    // Bound on every Drawing because the destructor unbinds them.
    glBindBuffer(GL_ARRAY_BUFFER, cube.vertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cube.indices_);
    // With the buffer bound, these are byte offsets into it, not addresses.
    glVertexPointer(3, GL_FLOAT, sizeof(CubeVertex),
                    reinterpret_cast<const void*>(offsetof(CubeVertex, position)));
    glNormalPointer(GL_FLOAT, sizeof(CubeVertex),
                    reinterpret_cast<const void*>(offsetof(CubeVertex, normal)));
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
}

CubeBuffer::Drawing::~Drawing() {
    // Matches the constructor's early return, which bound and enabled nothing.
    if (cube_.vertices_ == 0) return;
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void CubeBuffer::draw() const {
    if (vertices_ == 0) {
        glutSolidCube(edge_);
        return;
    }
    // Null is offset 0 into the element buffer that the Drawing bound.
    glDrawElements(GL_TRIANGLES, kCubeIndices, GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace scn
