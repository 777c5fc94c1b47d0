// BeamBuffer: a beam mesh (scn/BeamMeshLogic.h) in buffer objects, drawn in one call: the jetty,
// a tunnel segment's timber, the title's box.
#pragma once
#include <GL/glew.h>

#include "scn/BeamMeshLogic.h"

namespace scn {

class BeamBuffer {
public:
    BeamBuffer() = default;
    BeamBuffer(const BeamBuffer&) = delete;
    BeamBuffer& operator=(const BeamBuffer&) = delete;

    // Puts mesh in buffers; main thread, context current. Without buffers to be had the mesh is
    // kept and drawn from memory.
    void make(const BeamMesh& mesh);
    // Draws the mesh at the current matrix: positions, normals, each beam's own position on
    // texture coordinate 0 and its grain on 1 ("Axy", "Pzz") and 2 ("Fzz"), as wood.vert and
    // wood-night.vert read them. Leaves no buffer bound, every array off and client unit 0
    // active. Nothing before make.
    void draw() const;

private:
    BeamMesh kept_;        // only when there are no buffers
    GLuint vertices_ = 0;  // GL names end with the context
    GLuint indices_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace scn
