// PondJetty: the pond's jetty in buffer objects (scn/JettyMeshLogic.h), drawn in one call per pass
// instead of a call per beam with the grain handed over for each plank.
#pragma once
#include <GL/glew.h>

#include "scn/JettyMeshLogic.h"

namespace scn {

class PondJetty {
public:
    PondJetty() = default;
    PondJetty(const PondJetty&) = delete;
    PondJetty& operator=(const PondJetty&) = delete;

    // Builds the mesh from the random table and its buffers; main thread, context current.
    // Without buffers to be had the mesh is drawn from memory.
    void make(const float* randomTable);
    // Draws the jetty at the current matrix (jetty units). grained: with each beam's own position
    // on texture coordinate 0 and its grain on 1 ("Axy", "Pzz") and 2 ("Fzz"), for
    // wood-night.vert; without, positions and normals only (the depth pass). Leaves no buffer
    // bound, every array off and client unit 0 active.
    void draw(bool grained) const;

private:
    JettyMesh mesh_;       // emptied once in buffers
    GLuint vertices_ = 0;  // GL names end with the context
    GLuint indices_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace scn
