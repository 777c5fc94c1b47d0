// CubeList: a display list of freeglut's solid cube, so a frame calls it instead of handing the
// cube's vertex arrays to the driver again (an upload into fresh memory) for every beam.
#pragma once
#include <GL/glew.h>

namespace scn {

class CubeList {
public:
    explicit CubeList(double edge) : edge_(edge) {}
    // Draws the cube (edge units, centred on the origin), compiling its list the first time;
    // main thread. Without a list to be had it is drawn directly.
    void draw();

private:
    double edge_;
    GLuint list_ = 0;  // GL names end with the context
};

}  // namespace scn
