// TunnelProps: the timber frames from their beam buffers; immediate-mode and GLUT geometry of the
// rock walls, flames and carts.
#include "render/GlState.h"
#include "scn/TunnelProps.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include "model/Node.h"
#include "render/Shaders.h"
#include "render/TextureUnits.h"
#include "scn/CartPartLogic.h"
#include "scn/TunnelScene.h"

namespace scn {

namespace {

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
    render::use(shaded ? TunnelUniforms::kWagon : render::ProgramRef{});
    // Each part is shaded by its name, whatever order the model lists them in.
    for (size_t i : scene.cartOrder) {
        if (shaded) {
            const CartMaterial& part =
                cartMaterial(scene.look, cartPartNamed(scene.cartNodes[i]->name()));
            render::set(scene.uniforms.cartEnvMap,
                        part.sheen == CartSheen::Metal ? kUnitMetalCube : kUnitPointyMetalCube);
            render::set(scene.uniforms.cartBase, part.base[0], part.base[1], part.base[2],
                        part.base[3]);
            render::set(scene.uniforms.cartMix, part.mix);
        }
        glPushMatrix();
        float m[16];
        for (int j = 0; scene.cartNodes[i]->getMatrix(j, m); ++j) glMultMatrixf(m);
        glCallList(scene.cartListBase + static_cast<GLuint>(i));
        glPopMatrix();
    }
}

void drawTimberFrame(const TunnelScene& scene, float angleY, float angleZ) {
    glPushMatrix();
    glRotatef(angleY, 0.f, 1.f, 0.f);
    glRotatef(angleZ, 0.f, 0.f, 1.f);
    scene.timberFrame.draw();
    glPopMatrix();
    scene.sleepers.draw();  // the sleepers are not turned with the frame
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
