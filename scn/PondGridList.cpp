// Pond water grids: compiles the blocks of tile corners into display lists of quads.
#include "scn/PondGridList.h"

namespace scn {

GLuint compileGridBlocks(std::vector<PondGridBlock>& blocks) {
    if (blocks.empty()) return 0;
    const GLuint base = glGenLists(static_cast<GLsizei>(blocks.size()));
    if (base == 0) return 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        glNewList(base + static_cast<GLuint>(i), GL_COMPILE);
        glBegin(GL_QUADS);
        for (const PondGridCorner& c : blocks[i].corners) {
            glNormal3f(0.f, 1.f, 0.f);
            glMultiTexCoord2f(GL_TEXTURE0, c.s0, c.t0);
            glMultiTexCoord2f(GL_TEXTURE1, c.s1, c.t1);
            glVertex3f(c.x, c.y, c.z);
        }
        glEnd();
        glEndList();
        std::vector<PondGridCorner>().swap(blocks[i].corners);
    }
    return base;
}

}  // namespace scn
