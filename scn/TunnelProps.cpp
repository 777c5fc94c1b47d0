// TunnelProps: immediate-mode and GLUT geometry of the timber frames, rock walls, flames and carts.
#include "render/GlState.h"
#include "scn/TunnelProps.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include "model/Node.h"
#include "render/Shaders.h"
#include "render/TextureUnits.h"
#include "scn/CartPartLogic.h"
#include "scn/CubeBuffer.h"
#include "scn/TunnelScene.h"

namespace scn {

namespace {

constexpr float kBraceStretch = 8.333333f;  // 25 / 3

// Every beam of a timber frame: a solid cube of edge 0.3.
CubeBuffer& timberBeam() {
    static CubeBuffer beam(0.3f);
    return beam;
}

// One beam at the current matrix; inside a CubeBuffer::Drawing.
void cube() { timberBeam().draw(); }

// One rock quad in its local xy plane, leaning back by lean at x = +half.
void rockQuad(float half, float lean) {
    glBegin(GL_QUADS);
    glNormal3f(0.f, 0.f, -1.f);
    glVertex3f(-half, -half, 0.f);
    glVertex3f(-half, half, 0.f);
    glVertex3f(half, half, lean);
    glVertex3f(half, -half, lean);
    glEnd();
}

}  // namespace

void drawCart(const TunnelScene& scene, bool shaded) {
    render::useProgram(shaded ? wagonProgram : 0);
    if (shaded) setUniform1f(scene.uniforms.cartFog, scene.fogDensity);
    // Each part is shaded by its name, whatever order the model lists them in.
    for (size_t i : scene.cartOrder) {
        if (shaded) {
            const CartPart& part = cartPartNamed(scene.cartNodes[i]->name());
            setUniform1i(scene.uniforms.cartEnvMap,
                         part.sheen == CartSheen::Metal ? kUnitMetalCube : kUnitPointyMetalCube);
            setUniform4f(scene.uniforms.cartBase, part.base[0], part.base[1], part.base[2],
                         part.base[3]);
            setUniform1f(scene.uniforms.cartMix, part.mix);
        }
        glPushMatrix();
        float m[16];
        for (int j = 0; scene.cartNodes[i]->getMatrix(j, m); ++j) glMultMatrixf(m);
        glCallList(scene.cartListBase + static_cast<GLuint>(i));
        glPopMatrix();
    }
}

namespace {

// Two beams 2 units apart along x, the first at the current origin.
void beamPair() {
    cube();
    glTranslatef(2.f, 0.f, 0.f);
    cube();
}

// The two long beams along the segment.
void longBeams() {
    glPushMatrix();
    glTranslatef(-0.99f, 0.f, 0.f);
    glScalef(1.f, 1.f, 10.f);
    beamPair();
    glPopMatrix();
}

// A pair of braces tilted by tilt degrees about x, at z along the segment.
void braces(float tilt, float z) {
    glPushMatrix();
    glRotatef(tilt, 1.f, 0.f, 0.f);
    glTranslatef(-1.f, 1.f, z);
    glScalef(1.f, 1.f, kBraceStretch);
    beamPair();
    glPopMatrix();
}

// The beams across the track at x = +-1 of the frame turned 90 degrees about y: the cross beams
// above, or with sleepers the ones under the track (1.8 lower, half as long again, drawn in
// towards the track by half a unit).
void acrossBeams(bool sleepers) {
    glPushMatrix();
    glRotatef(90.f, 0.f, 1.f, 0.f);
    for (float side : {1.f, -1.f}) {
        glPushMatrix();
        glTranslatef(side, -0.3f, 0.f);
        glScalef(1.f, 1.f, kBraceStretch);
        if (sleepers) {
            glTranslatef(-0.5f * side, -1.8f, 0.f);
            glScalef(1.f, 1.f, 1.5f);
        }
        cube();
        glPopMatrix();
    }
    glPopMatrix();
}

}  // namespace

void drawTimberFrame(float angleY, float angleZ) {
    const CubeBuffer::Drawing beams(timberBeam());
    glPushMatrix();
    glRotatef(angleY, 0.f, 1.f, 0.f);
    glRotatef(angleZ, 0.f, 0.f, 1.f);
    longBeams();
    braces(80.f, 1.2f);  // two pairs leaning towards each other
    braces(-80.f, -1.2f);
    acrossBeams(false);
    glPopMatrix();
    acrossBeams(true);  // the sleepers are not turned with the frame
}

void drawRockWalls() {
    glPushMatrix();
    glTranslatef(0.f, -1.f, 1.4f);
    rockQuad(1.8f, 0.54f);
    glTranslatef(0.f, 0.f, -2.8f);
    glRotatef(180.f, 1.f, 0.f, 0.f);
    rockQuad(1.8f, 0.54f);
    glTranslatef(0.f, 1.2f, -1.4f);
    glRotatef(-90.f, 1.f, 0.f, 0.f);
    rockQuad(2.f, 0.6f);
    glTranslatef(0.f, 0.f, -2.4f);
    glRotatef(180.f, 1.f, 0.f, 0.f);
    rockQuad(2.f, 0.6f);
    glPopMatrix();
}

void drawTorchFlame() {
    glRotatef(-90.f, 1.f, 0.f, 0.f);
    glScalef(0.3f, 0.3f, 0.3f);
    glutSolidSphere(1.0, 5, 20);
}

}  // namespace scn
