// BeamBuffer: one vertex and one index buffer, the arrays pointed into them for each draw.
#include "scn/BeamBuffer.h"

#include <cstddef>

namespace scn {

namespace {

// Points texture coordinate unit at size floats of each vertex from at, and turns it on.
void texCoordArray(GLenum unit, GLint size, const char* at) {
    // glTexCoordPointer and the enable act on the client-active unit, so the unit is chosen first;
    // that unit stays active afterwards.
    glClientActiveTexture(unit);
    glTexCoordPointer(size, GL_FLOAT, sizeof(BeamVertex), at);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

}  // namespace

void BeamBuffer::make(const BeamMesh& mesh) {
    // Counted before the buffers are asked for, so draw has the count on both the buffer path and
    // the memory path; an empty mesh leaves 0, and draw then does nothing.
    indexCount_ = static_cast<GLsizei>(mesh.indices.size());
    GLuint names[2] = {0, 0};
    glGenBuffers(2, names);
    if (names[0] == 0 || names[1] == 0) {
        // The names stay 0, which draw reads as the memory path into this copy.
        kept_ = mesh;
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, names[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(BeamVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, names[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(unsigned short)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // Unbound so that later client-array drawing elsewhere is not read as offsets into these
    // buffers.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    vertices_ = names[0];
    indices_ = names[1];
}

void BeamBuffer::draw() const {
    if (indexCount_ == 0) return;
    // In the buffers the arrays start at offset 0; without them, in memory.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    // Binding 0 above makes the pointers client addresses into kept_; with a buffer bound, base is
    // null and base + offsetof is a byte offset into that buffer.
    const char* base = vertices_ != 0 ? nullptr : reinterpret_cast<const char*>(kept_.vertices.data());
    const void* indices = indices_ != 0 ? nullptr : kept_.indices.data();
    glVertexPointer(3, GL_FLOAT, sizeof(BeamVertex), base + offsetof(BeamVertex, position));
    glNormalPointer(GL_FLOAT, sizeof(BeamVertex), base + offsetof(BeamVertex, normal));
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    texCoordArray(GL_TEXTURE0, 3, base + offsetof(BeamVertex, piece));
    texCoordArray(GL_TEXTURE1, 4, base + offsetof(BeamVertex, grain));
    // Unit 1 takes grain[0..3] and unit 2 takes grain[4..5], which start 4 floats (16 bytes) past
    // grain's start.
    texCoordArray(GL_TEXTURE2, 2, base + offsetof(BeamVertex, grain) + 4 * sizeof(float));
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, indices);
    // The loop ends on GL_TEXTURE0, so client unit 0 is left active.
    for (GLenum unit : {GL_TEXTURE2, GL_TEXTURE1, GL_TEXTURE0}) {
        glClientActiveTexture(unit);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace scn
