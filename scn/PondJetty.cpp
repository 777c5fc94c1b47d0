// PondJetty: one vertex and one index buffer, the arrays pointed into them for each draw.
#include "scn/PondJetty.h"

#include <cstddef>


namespace scn {

namespace {

// Points texture coordinate unit at size floats of each vertex from at, and turns it on.
void texCoordArray(GLenum unit, GLint size, const char* at) {
    glClientActiveTexture(unit);
    glTexCoordPointer(size, GL_FLOAT, sizeof(JettyVertex), at);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

}  // namespace

// indexCount_ is set before the buffers are tried, so draw still runs when they fail and falls
// back to the arrays in mesh_.
void PondJetty::make(const float* randomTable) {
    mesh_ = jettyMesh(randomTable);
    indexCount_ = static_cast<GLsizei>(mesh_.indices.size());
    GLuint names[2] = {0, 0};
    glGenBuffers(2, names);
    // If either buffer name could not be had, make returns here and keeps mesh_, so draw reads
    // vertices and indices from memory.
    if (names[0] == 0 || names[1] == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, names[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh_.vertices.size() * sizeof(JettyVertex)),
                 mesh_.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, names[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh_.indices.size() * sizeof(unsigned short)),
                 mesh_.indices.data(), GL_STATIC_DRAW);
    // Unbinding both buffers lets later client-array pointers elsewhere be read as memory
    // addresses, not buffer offsets.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    vertices_ = names[0];
    indices_ = names[1];
    // The mesh is released only once both buffers hold their copies; draw then needs only the
    // offsets.
    mesh_ = JettyMesh();
}

void PondJetty::draw(bool grained) const {
    // indexCount_ is zero before make, or when the mesh has no indices.
    if (indexCount_ == 0) return;  // not made
    // In the buffers the arrays start at offset 0; without them, in memory.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    // With a buffer bound, the pointer arguments are byte offsets into it, so base is null and
    // offsetof alone gives each field's offset.
    const char* base = vertices_ != 0 ? nullptr : reinterpret_cast<const char*>(mesh_.vertices.data());
    const void* indices = indices_ != 0 ? nullptr : mesh_.indices.data();
    glVertexPointer(3, GL_FLOAT, sizeof(JettyVertex), base + offsetof(JettyVertex, position));
    glNormalPointer(GL_FLOAT, sizeof(JettyVertex), base + offsetof(JettyVertex, normal));
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    if (grained) {
        texCoordArray(GL_TEXTURE0, 3, base + offsetof(JettyVertex, piece));
        texCoordArray(GL_TEXTURE1, 4, base + offsetof(JettyVertex, grain));
        // Unit 1 takes the grain's first four floats and unit 2 the two after them, which start 4
        // floats into the field.
        texCoordArray(GL_TEXTURE2, 2, base + offsetof(JettyVertex, grain) + 4 * sizeof(float));
    }
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, indices);
    if (grained) {
        // Disabling in reverse order leaves client unit 0 active when the loop ends.
        for (GLenum unit : {GL_TEXTURE2, GL_TEXTURE1, GL_TEXTURE0}) {
            glClientActiveTexture(unit);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
    }
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace scn
