// TunnelProps: the timber frames from their beam buffers; immediate-mode and GLUT geometry of the
// rock walls, flames and carts.
#include "render/GlState.h"
#include "scn/TunnelProps.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include "core/VecMath.h"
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

void drawCart(const TunnelScene& scene, bool shaded, const float at[16]) {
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
            render::set(scene.uniforms.cartRust, part.rust);
            render::set(scene.uniforms.cartOre, part.ore);
        }
        float node[16], m[16];
        for (int k = 0; k < 16; ++k) node[k] = at[k];
        for (int j = 0; scene.cartNodes[i]->getMatrix(j, m); ++j) core::multiply(node, m);
        glLoadMatrixf(node);
        glCallList(scene.cartListBase + static_cast<GLuint>(i));
    }
}

void drawTimberFrame(const TunnelScene& scene, const float at[16], float angleY, float angleZ) {
    float turned[16];
    for (int k = 0; k < 16; ++k) turned[k] = at[k];
    core::rotate(turned, angleY, 0.f, 1.f, 0.f);
    core::rotate(turned, angleZ, 0.f, 0.f, 1.f);
    glLoadMatrixf(turned);
    scene.timberFrame.draw();
    glLoadMatrixf(at);
    scene.sleepers.draw();  // the sleepers are not turned with the frame
}

void drawRockWalls(const float at[16]) {
    float m[16];
    for (int k = 0; k < 16; ++k) m[k] = at[k];
    core::translate(m, 0.f, -1.f, 1.4f);
    glLoadMatrixf(m);
    rockQuad(1.8f, 0.54f);
    core::translate(m, 0.f, 0.f, -2.8f);
    core::rotate(m, 180.f, 1.f, 0.f, 0.f);
    glLoadMatrixf(m);
    rockQuad(1.8f, 0.54f);
    core::translate(m, 0.f, 1.2f, -1.4f);
    core::rotate(m, -90.f, 1.f, 0.f, 0.f);
    glLoadMatrixf(m);
    rockQuad(2.f, 0.6f);
    core::translate(m, 0.f, 0.f, -2.4f);
    core::rotate(m, 180.f, 1.f, 0.f, 0.f);
    glLoadMatrixf(m);
    rockQuad(2.f, 0.6f);
}

void drawTorchFlame(const float at[16]) {
    float m[16];
    for (int k = 0; k < 16; ++k) m[k] = at[k];
    core::rotate(m, -90.f, 1.f, 0.f, 0.f);
    core::scale(m, 0.3f, 0.3f, 0.3f);
    glLoadMatrixf(m);
    glutSolidSphere(1.0, 5, 20);
}

}  // namespace scn
