// Pond water grids: compiles the tile corners into a display list of quads.
#include "scn/PondGridList.h"

#include "scn/PondGridLogic.h"

namespace scn {

GLuint compileGridList(int halfCount, float tile) {
    const GLuint list = glGenLists(1);
    if (list == 0) return 0;
    glNewList(list, GL_COMPILE);
    glBegin(GL_QUADS);
    for (const PondGridCorner& c : pondGridCorners(halfCount, tile)) {
        glNormal3f(0.f, 1.f, 0.f);
        glMultiTexCoord2f(GL_TEXTURE0, c.s0, c.t0);
        glMultiTexCoord2f(GL_TEXTURE1, c.s1, c.t1);
        glVertex3f(c.x, c.y, c.z);
    }
    glEnd();
    glEndList();
    return list;
}

}  // namespace scn
