// Pond frame: camera, mirror, light-map and shadow passes, moon, jetty, water, fade.
#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "render/GlState.h"
#include "core/State.h"
#include "core/VecMath.h"
#include "render/Labels.h"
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

void NimbrelScene::draw() {
    const render::Pass pass("pond frame");
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (!loaded()) {  // nothing to show
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawFpsLabel();
        return;
    }
    const Views views = placeCamera();

    // Light 0, fixed in the world.
    const GLfloat lightPosition[4] = {-10.f, 2.f, 0.f, 1.f};
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, look.moonColour);
    glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, look.moonAttenuation[0]);
    glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, look.moonAttenuation[1]);

    // The moving lights in eye space, for the jetty.
    float lights[kLightCount][3] = {};
    for (int k = 0; k < frame.figureCount; ++k) {
        const PondFigure& f = frame.figures[k];
        if (castsLight(f)) eyeSpacePosition(views.eye, f.position, lights[f.index + 1]);
    }

    drawLightMap(lights);
    // The light and the jetty never move: their depth map is drawn once.
    if (!shadowMapDrawn) {
        drawShadowMap();
        shadowMapDrawn = true;
    }

    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    drawMoon();
    drawJettyPass(lights);
    drawWater(views);
    drawFigures();
    drawFade();
}

// The light map: the mirrored jetty and the lights' discs on a clear of alpha 0.
void NimbrelScene::drawLightMap(const float lightPositions[][3]) {
    const render::Pass pass("pond light map");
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
    if (lightMapTarget.framebuffer != 0) beginTarget(lightMapTarget);
    glClearColor(0.f, 0.f, 0.f, 0.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    drawMirror(lightPositions);
    drawLightMapDiscs();
    finishMap(lightMapTarget, kUnitLightMap, lightMapTexture, GL_RGBA, lightMapSize);
    glClearColor(0.f, 0.f, 0.f, 1.f);
}

NimbrelScene::Views NimbrelScene::placeCamera() const {
    const PondCamera& cam = frame.camera;
    const cgy::Point& target = cam.target;
    Views v;
    gluLookAt(cam.eye[0], cam.eye[1], cam.eye[2], cam.centre[0], cam.centre[1], cam.centre[2], 0.0,
              1.0, 0.0);
    glGetFloatv(GL_MODELVIEW_MATRIX, v.eye);
    glPushMatrix();
    glLoadIdentity();
    gluLookAt(target.x - kCubeViewBack, target.y + kCubeViewUp, target.z, target.x, target.y + 1.f,
              target.z, 0.0, 1.0, 0.0);
    glGetFloatv(GL_MODELVIEW_MATRIX, v.cube);
    glTranslatef(target.x, target.y, target.z);
    glGetFloatv(GL_MODELVIEW_MATRIX, v.cubeAtTarget);
    glPopMatrix();
    return v;
}

void NimbrelScene::drawMirror(const float lightPositions[][3]) const {
    // The beams are closed, counter-clockwise solids; mirrored, their far sides turn clockwise.
    const render::Pass pass("pond mirror", render::DrawState().culling(render::Cull::Front));
    render::use(PondUniforms::kWood);
    glPushMatrix();
    glScalef(1.f, -1.f, 1.f);
    glTranslatef(0.f, 1.f, 0.f);
    drawJetty(lightPositions);
    glPopMatrix();
}

void NimbrelScene::drawShadowMap() {
    // Depth only, and only the sides facing the light: they hold the nearest depth.
    const render::Pass pass("pond shadow map",
                            render::DrawState().depthOnly().culling(render::Cull::Back));
    if (shadowMapTarget.framebuffer != 0) {
        beginTarget(shadowMapTarget);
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
    glPushMatrix();
    glLoadMatrixf(lightView);
    glTranslatef(0.f, 1.f, 0.f);
    drawJetty(nullptr);
    finishMap(shadowMapTarget, kUnitShadowMap, shadowMapTexture, GL_DEPTH_COMPONENT, shadowMapSize);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void NimbrelScene::drawMoon() const {
    const render::Pass pass("pond moon", render::DrawState().blended().textured());
    // It keeps its place relative to the camera along x.
    render::bind(kUnitOverlay, GL_TEXTURE_2D, moonTexture);
    glColor4f(1.f, 1.f, 1.f, 1.f);
    glPushMatrix();
    glTranslatef(frame.camera.target.x, 0.f, 0.f);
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

void NimbrelScene::drawJettyPass(const float lightPositions[][3]) const {
    // The beams are closed, counter-clockwise solids: their far sides are never seen.
    const render::Pass pass("pond jetty", render::DrawState().culling(render::Cull::Back));
    render::use(PondUniforms::kWood);
    glPushMatrix();
    glTranslatef(0.f, 1.f, 0.f);
    drawJetty(lightPositions);
    glPopMatrix();
}

void NimbrelScene::drawWater(const Views& views) const {
    const render::Pass pass("pond water");
    // The grids arrive with only their translation; the program places them.
    const cgy::Point& target = frame.camera.target;
    render::set(uniforms.waterPhase, frame.wavePhase * 3.f);
    render::set(uniforms.waterDisplacement, target.x, target.y, target.z);
    render::set(uniforms.waterEye, views.eye);
    // The fine grid goes first: the coarse one, 0.05 lower, then fails the depth test under it
    // before its fragments are shaded. The picture is the same in either order.
    glPushMatrix();
    glLoadIdentity();
    render::set(uniforms.waterCubeMap, views.cubeAtTarget);
    glTranslatef(target.x, target.y, target.z);
    float projection[16], eyeClip[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    core::multiplyMatrices(projection, views.eye, eyeClip);
    const float reach = swellReach(look.water.swell);
    // Blocks wholly outside the view would add no pixel.
    const float fineAt[3] = {target.x, target.y, target.z};
    for (std::size_t b = 0; fineGridList != 0 && b < fineGridBlocks.size(); ++b)
        if (!gridBlockOutside(eyeClip, fineGridBlocks[b], fineAt, reach))
            glCallList(fineGridList + static_cast<GLuint>(b));
    glPopMatrix();
    glPushMatrix();
    glLoadIdentity();
    render::set(uniforms.waterCubeMap, views.cube);
    glTranslatef(0.f, -0.05f, 0.f);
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
    render::useProgram(0);
}

void NimbrelScene::drawFade() const {
    const render::Pass pass("pond fade");
    beginOverlay();
    if (frame.fadeOpacity >= 0.0) {
        render::apply(render::DrawState().noDepthTest().blended());  // a plain black veil
        glColor4f(0.f, 0.f, 0.f, static_cast<float>(frame.fadeOpacity));
        glBegin(GL_QUADS);
        glVertex2f(0.f, 0.f);
        glVertex2f(static_cast<float>(windowWidth), 0.f);
        glVertex2f(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
        glVertex2f(0.f, static_cast<float>(windowHeight));
        glEnd();
        glColor4f(1.f, 1.f, 1.f, 1.f);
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
