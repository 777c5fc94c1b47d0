// CubeBuffer: freeglut's solid cube (the same faces, normals and triangles) kept in buffer objects,
// so drawing a beam hands the driver no vertices: no upload into fresh memory for every beam.
#pragma once
#include <GL/glew.h>

namespace scn {

class CubeBuffer {
public:
    // A cube of edge units centred on the origin, faces along the axes.
    explicit CubeBuffer(float edge) : edge_(edge) {}
    CubeBuffer(const CubeBuffer&) = delete;
    CubeBuffer& operator=(const CubeBuffer&) = delete;

    // While one lives, cube.draw() draws the cube at the current matrix. Binds the cube's buffers
    // and vertex and normal arrays (making them the first time; main thread, context current) and
    // on destruction leaves no buffer bound and both arrays off, as it found them.
    class Drawing {
    public:
        explicit Drawing(CubeBuffer& cube);
        ~Drawing();
        Drawing(const Drawing&) = delete;
        Drawing& operator=(const Drawing&) = delete;

    private:
        const CubeBuffer& cube_;
    };

    // Draws the cube; inside a Drawing only. Without buffers to be had it is glutSolidCube.
    void draw() const;

private:
    float edge_;
    GLuint vertices_ = 0;  // 24 corners (4 a face), position then normal; GL names end with the context
    GLuint indices_ = 0;   // 36 indices, two counter-clockwise triangles a face
};

}  // namespace scn
