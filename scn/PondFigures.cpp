// Pond light figures: the lights' discs for the water's light map, and the wisp with its trail,
// the dancers and the face as glowing spheres, all where the last update placed them.
#include <GL/glew.h>
#include "core/State.h"

#include "render/Shaders.h"
#include "scn/NimbrelScene.h"
#include "scn/PondDiscLogic.h"
#include "scn/PondSphereLogic.h"

namespace scn {

namespace {
constexpr int kDiscSegments = 32;  // rim points of a light's glow disc
}  // namespace

void NimbrelScene::drawLightMapDiscs() {
    // Without its program (lightmap.vert or .frag did not compile) the fixed pipeline would
    // draw each disc as a dark blot over the reflection: no glow is drawn instead.
    GLint linked = GL_FALSE;
    if (lightmapProgram != 0) glGetProgramiv(lightmapProgram, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(lightmapProgram);
    // Each glow is a round disc of radius 1 lying in the water plane, a fan around the light's
    // foot; lightmap.vert reads the disc-local offset from its x and z. A flat disc has one side,
    // seen from above: nothing to cull.
    static const std::vector<DiscPoint> rim = waterDiscRim(kDiscSegments);
    for (int k = 0; k < frame.figureCount; ++k) {
        const PondFigure& f = frame.figures[k];
        if (!castsLight(f)) continue;
        glPushMatrix();
        glTranslatef(f.position.x, 0.f, f.position.z);
        glBegin(GL_TRIANGLE_FAN);
        glVertex3f(0.f, 0.f, 0.f);
        for (const DiscPoint& p : rim) glVertex3f(p.x, 0.f, p.z);
        glVertex3f(rim[0].x, 0.f, rim[0].z);
        glEnd();
        glPopMatrix();
    }
    glUseProgram(0);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

void NimbrelScene::drawGlowSphere(float radius, float projectionY, int slices, int stacks) {
    float modelView[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    const SphereDetail detail =
        sphereDetail(projectedRadius(radius, modelView[14], projectionY, windowHeight), slices,
                     stacks);
    spheres.draw(detail.slices, detail.stacks);
}

void NimbrelScene::drawFigures() {
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Only the near side of each sphere: the glow shades both sides alike, so the far side would
    // only double the blending work.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glUseProgram(nimbrelProgram);
    setUniform1f(nimbrelProgram, "Phase", frame.flamePhase * 0.2f);
    float projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    const float projectionY = projection[5];

    for (int k = 0; k < frame.figureCount; ++k) {
        const PondFigure& f = frame.figures[k];
        const int i = f.index;
        const int n = f.sizeIndex;
        const double r = f.scale;
        glPushMatrix();
        glTranslatef(f.position.x, f.position.y, f.position.z);
        if (i < 0) glRotatef(frame.figureTurn, 0.f, 1.f, 0.f);

        if (castsLight(f)) {  // the core
            setUniform1i(nimbrelProgram, "Core", 1);
            setUniform1f(nimbrelProgram, "Frequency", 50.f);
            setUniform1f(nimbrelProgram, "FlameDensity", 2.f);
            if (showsFace(f)) {
                const float radius = static_cast<float>(r * play.coreSize[n]);
                glUseProgram(singerProgram);
                setUniform1f(singerProgram, "Scale", radius);
                setUniform1f(singerProgram, "OhFactor", frame.faceOhFactor);
                glPushMatrix();
                glRotatef(-135.f, 0.f, 1.f, 0.f);
                glRotatef(90.f, 1.f, 0.f, 0.f);
                drawGlowSphere(radius, projectionY, 30, 20);
                glPopMatrix();
                glUseProgram(nimbrelProgram);
            } else {
                const float radius = static_cast<float>(r * play.coreSize[n]);
                setUniform1f(nimbrelProgram, "Radius", radius);
                drawGlowSphere(radius, projectionY, 15, 5);
            }
        }

        // The flame.
        const float flameRadius = static_cast<float>(r * 0.2);
        setUniform1i(nimbrelProgram, "Core", 0);
        setUniform1f(nimbrelProgram, "Frequency", 70.f);
        setUniform1f(nimbrelProgram, "Radius", flameRadius);
        if (i <= -2) {
            setUniform1f(nimbrelProgram, "FlameDensity", static_cast<float>((i + 20) * 0.01));
            drawGlowSphere(flameRadius, projectionY, 30, 15);
        } else if (i == -1 && play.singing == 1) {
            setUniform1f(nimbrelProgram, "FlameDensity", 0.3f);
            drawGlowSphere(flameRadius, projectionY, 60, 40);
        } else {
            setUniform1f(nimbrelProgram, "FlameDensity",
                         static_cast<float>(2.0 * play.flameSize[n]));
            drawGlowSphere(flameRadius, projectionY, 30, 15);
        }
        glPopMatrix();
    }

    glCullFace(GL_FRONT);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glUseProgram(0);
}

}  // namespace scn
