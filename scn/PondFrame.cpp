// Pond frame: the camera, and the steps of the passes: light map (mirror, discs), shadow map,
// moon, jetty, water, fade.
#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "render/GlState.h"
#include "core/State.h"
#include "core/VecMath.h"
#include "render/Labels.h"
#include "render/Projection.h"
#include "render/ScaledFrame.h"
#include "render/Shaders.h"
#include "render/TextureUnits.h"
#include "render/Textures.h"
#include "scn/NimbrelScene.h"
#include "scn/PondGridLogic.h"
#include "scn/ViewCullLogic.h"

namespace scn {

namespace {

// The light's orthographic projection: x in -5..5, y in -10/3..10/3, depth -10..10.
const GLfloat kLightProjection[16] = {0.2f, 0.f, 0.f, 0.f, 0.f, 0.3f, 0.f,  0.f,
                                      0.f,  0.f, -0.1f, 0.f, 0.f, 0.f, 0.f, 1.f};

// The wood program lights the jetty with the first 30 lights: the wisp or face and dancers 0..28.
constexpr int kWoodLights = 30;

// Whether a grid block, moved by offset (scene units), lies wholly outside the clip volume of
// eyeClip; the swell may lift or sink its water by reach.
bool gridBlockOutside(const float eyeClip[16], const PondGridBlock& block, const float offset[3],
                      float reach) {
    const float lo[3] = {block.x0 + offset[0], offset[1] - reach, block.z0 + offset[2]};
    const float hi[3] = {block.x1 + offset[0], offset[1] + reach, block.z1 + offset[2]};
    return boxOutsideClip(eyeClip, lo, hi);
}

}  // namespace

// The light map's target follows the picture that reads it.
void NimbrelScene::prepareLightMap() {
    if (lightMapTarget.framebuffer != 0) {
        // Half the size of the picture that reads it, which is smaller at a reduced render scale.
        const float scale = render::frameScale();
        const int w = std::max(1, static_cast<int>(std::lround(windowWidth * scale)) / 2);
        const int h = std::max(1, static_cast<int>(std::lround(windowHeight * scale)) / 2);
        if (w != lightMapTarget.width || h != lightMapTarget.height) {
            render::activeUnit(kUnitLightMap);
            if (makeColourTarget(lightMapTarget, lightMapTexture, w, h)) {
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            }
            render::activeUnit(kUnitOverlay);
        }
        // Multisampled as the picture is: the water shows the mirrored jetty's edges sharp and
        // close, where a map without samples steps by two pixels of the picture.
        if (!setTargetSamples(lightMapTarget, render::frameSamples()))
            setTargetSamples(lightMapTarget, 1);
    }
}

// The light map: the mirrored jetty and the lights' columns on a clear of alpha 0 (its pass begins
// and finishes the map's target).
void NimbrelScene::drawLightMap() {
    glClearColor(0.f, 0.f, 0.f, 0.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    {
        // The beams are closed, counter-clockwise solids; mirrored, their far sides turn clockwise.
        const render::Pass mirror("pond mirror", render::DrawState().culling(render::Cull::Front),
                                  jettyInputs());
        drawMirror();
    }
    // Without its program (lightmap.vert or .frag did not compile) the fixed pipeline would
    // draw each disc as a dark blot over the reflection: no glow is drawn instead.
    if (render::programLinked(PondUniforms::kLightMap)) {
        // A flat disc has one side, seen from above: nothing to cull.
        const render::Pass discs("pond light discs", render::DrawState().noDepthTest().blended(),
                                 render::PassInputs(PondUniforms::kLightMap));
        drawLightMapDiscs();
    }
    glClearColor(0.f, 0.f, 0.f, 1.f);
}

NimbrelScene::Views NimbrelScene::placeCamera() const {
    const PondCamera& cam = frame.camera;
    const cgy::Point& target = cam.target;
    Views v;
    core::identity(v.eye);
    core::lookAt(v.eye, cam.eye[0], cam.eye[1], cam.eye[2], cam.centre[0], cam.centre[1],
                 cam.centre[2], 0.0, 1.0, 0.0);
    glLoadMatrixf(v.eye);
    core::identity(v.cube);
    core::lookAt(v.cube, target.x - kCubeViewBack, target.y + kCubeViewUp, target.z, target.x,
                 target.y + 1.f, target.z, 0.0, 1.0, 0.0);
    for (int k = 0; k < 16; ++k) v.cubeAtTarget[k] = v.cube[k];
    core::translate(v.cubeAtTarget, target.x, target.y, target.z);
    return v;
}

void NimbrelScene::drawMirror() const {
    float m[16];
    for (int k = 0; k < 16; ++k) m[k] = views_.eye[k];
    core::scale(m, 1.f, -1.f, 1.f);
    core::translate(m, 0.f, 1.f, 0.f);
    glPushMatrix();
    glLoadMatrixf(m);
    drawJetty(lights_);
    glPopMatrix();
}

void NimbrelScene::drawShadowMap() {
    if (shadowMapTarget.framebuffer != 0) {
        glClear(GL_DEPTH_BUFFER_BIT);
    } else {
        // Depth is cleared with the stencil that shares its buffer: one plain fill instead of a
        // masked one.
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadMatrixf(kLightProjection);
    glMatrixMode(GL_MODELVIEW);
    float m[16];
    for (int k = 0; k < 16; ++k) m[k] = lightView[k];
    core::translate(m, 0.f, 1.f, 0.f);
    glPushMatrix();
    glLoadMatrixf(m);
    drawJetty(nullptr);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void NimbrelScene::drawMoon() const {
    // It keeps its place relative to the camera along x.
    float m[16];
    for (int k = 0; k < 16; ++k) m[k] = views_.eye[k];
    core::translate(m, frame.camera.target.x, 0.f, 0.f);
    glPushMatrix();
    glLoadMatrixf(m);
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(0.f, 0.f);
    glVertex3f(500.f, 50.f, 160.f);
    glTexCoord2f(1.f, 0.f);
    glVertex3f(500.f, 50.f, 200.f);
    glTexCoord2f(0.f, 1.f);
    glVertex3f(500.f, 90.f, 160.f);
    glTexCoord2f(1.f, 1.f);
    glVertex3f(500.f, 90.f, 200.f);
    glEnd();
    glPopMatrix();
}

void NimbrelScene::drawJettyShaded() const {
    float m[16];
    for (int k = 0; k < 16; ++k) m[k] = views_.eye[k];
    core::translate(m, 0.f, 1.f, 0.f);
    glPushMatrix();
    glLoadMatrixf(m);
    drawJetty(lights_);
    glPopMatrix();
}

void NimbrelScene::drawWater() const {
    // The grids arrive with only their translation; the program places them.
    const cgy::Point& target = frame.camera.target;
    const Views& views = views_;
    // The fine grid goes first: the coarse one, 0.05 lower, then fails the depth test under it
    // before its fragments are shaded. The picture is the same in either order.
    float m[16];
    core::identity(m);
    core::translate(m, target.x, target.y, target.z);
    glPushMatrix();
    glLoadMatrixf(m);
    render::set(uniforms.waterCubeMap, views.cubeAtTarget);
    float eyeClip[16];
    core::multiplyMatrices(render::windowProjection(), views.eye, eyeClip);
    const float reach = swellReach(look.water.swell);
    // Blocks wholly outside the view would add no pixel.
    const float fineAt[3] = {target.x, target.y, target.z};
    for (std::size_t b = 0; fineGridList != 0 && b < fineGridBlocks.size(); ++b)
        if (!gridBlockOutside(eyeClip, fineGridBlocks[b], fineAt, reach))
            glCallList(fineGridList + static_cast<GLuint>(b));
    glPopMatrix();
    core::identity(m);
    core::translate(m, 0.f, -0.05f, 0.f);
    glPushMatrix();
    glLoadMatrixf(m);
    render::set(uniforms.waterCubeMap, views.cube);
    // Nor would those deep under the fine water.
    const float coarseAt[3] = {0.f, -0.05f, 0.f};
    const float fineHalf = kFineGridHalfCount * kFineGridTile;
    for (std::size_t b = 0; coarseGridList != 0 && b < coarseGridBlocks.size(); ++b) {
        const PondGridBlock& block = coarseGridBlocks[b];
        if (gridBlockOutside(eyeClip, block, coarseAt, reach) ||
            (fineGridList != 0 && coarseBlockHidden(block, coarseAt[1], target.x, target.y,
                                                    target.z, fineHalf, frame.camera.eye, reach)))
            continue;
        glCallList(coarseGridList + static_cast<GLuint>(b));
    }
    glPopMatrix();
}

void NimbrelScene::drawSky() const {
    // pond-sky.vert takes the corners as they come, whatever the matrices.
    glBegin(GL_TRIANGLE_STRIP);
    glVertex2f(-1.f, -1.f);
    glVertex2f(1.f, -1.f);
    glVertex2f(-1.f, 1.f);
    glVertex2f(1.f, 1.f);
    glEnd();
}

void NimbrelScene::drawFade() const {
    beginOverlay();
    if (frame.fadeOpacity >= 0.0) {
        // A plain black veil.
        const render::Pass veil("pond veil", render::DrawState().noDepthTest().blended(),
                                render::PassInputs().colour(
                                    0.f, 0.f, 0.f, static_cast<float>(frame.fadeOpacity)));
        glBegin(GL_QUADS);
        glVertex2f(0.f, 0.f);
        glVertex2f(static_cast<float>(windowWidth), 0.f);
        glVertex2f(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
        glVertex2f(0.f, static_cast<float>(windowHeight));
        glEnd();
    }
    endOverlay();
    drawFpsLabel();
}

void NimbrelScene::drawJetty(const float lightPositions[][3]) const {
    if (lightPositions)
        render::set(uniforms.jettyLights, kWoodLights, &lightPositions[0][0]);
    jetty.draw();
}

}  // namespace scn
