// Unit-sphere display lists, compiled on first use on the main thread.
#include "scn/PondSpheres.h"

#include <GL/freeglut.h>

namespace scn {

void PondSpheres::draw(int slices, int stacks) {
    GLuint& list = lists_[std::make_pair(slices, stacks)];
    if (list == 0) {
        list = glGenLists(1);
        if (list == 0) {  // no list to be had: draw it directly
            glutSolidSphere(1.0, slices, stacks);
            return;
        }
        glNewList(list, GL_COMPILE);
        glutSolidSphere(1.0, slices, stacks);
        glEndList();
    }
    glCallList(list);
}

}  // namespace scn
