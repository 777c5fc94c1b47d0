// DrawMesh: the thin GL side of the mesh model.
#include "model/DrawMesh.h"

#include <GL/gl.h>

#include "model/TriangleStream.h"

namespace model {

void drawMesh(const Mesh& mesh) {
    glBegin(GL_TRIANGLES);
    streamTriangles(mesh, [](const Point& n, const Point& v) {
        glNormal3f(n.x, n.y, n.z);
        glVertex3f(v.x, v.y, v.z);
    });
    glEnd();
}

}  // namespace model
