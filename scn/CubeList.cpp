// Solid-cube display list, compiled on first use on the main thread.
#include "scn/CubeList.h"

#include <GL/freeglut.h>

namespace scn {

void CubeList::draw() {
    if (list_ == 0) {
        list_ = glGenLists(1);
        if (list_ == 0) {
            glutSolidCube(edge_);
            return;
        }
        glNewList(list_, GL_COMPILE);
        glutSolidCube(edge_);
        glEndList();
    }
    glCallList(list_);
}

}  // namespace scn
