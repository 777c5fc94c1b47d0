// PondSpheres: display lists of unit spheres in freeglut's tessellation, one per detail, so a
// frame calls them instead of building every sphere's vertices anew.
#pragma once
#include <GL/glew.h>

#include <map>
#include <utility>

namespace scn {

class PondSpheres {
public:
    // Calls the list of a unit sphere of slices x stacks, compiling it the first time.
    void draw(int slices, int stacks);

private:
    std::map<std::pair<int, int>, GLuint> lists_;  // GL names end with the context
};

}  // namespace scn
