// Pond light figures: the lights' discs for the water's light map, and the wisp with its trail,
// the dancers and the face as glowing spheres, all where the last update placed them.
#include <GL/glew.h>

#include <algorithm>
#include "render/GlState.h"
#include "render/Projection.h"
#include "core/State.h"
#include "core/VecMath.h"

#include "render/Shaders.h"
#include "scn/NimbrelScene.h"
#include "scn/PondColumnLogic.h"
#include "scn/PondDiscLogic.h"
#include "scn/PondSphereLogic.h"

namespace scn {

namespace {
constexpr int kDiscSegments = 32;  // rim points of a light's glow disc
}  // namespace

void NimbrelScene::drawLightMapDiscs() const {
    // Each glow is a unit disc, a fan around the light's mirror image under the water, which
    // lightmap.vert stands up facing the camera as the light's column (its sizes and colour from
    // waterColumn), reading the disc-local offset from its x and z.
    static const std::vector<DiscPoint> rim = waterDiscRim(kDiscSegments);
    for (int k = 0; k < frame.figureCount; ++k) {
        const PondFigure& f = frame.figures[k];
        if (!castsLight(f)) continue;
        const WaterColumn c =
            waterColumn(f, static_cast<float>(f.scale * play.coreSize[f.sizeIndex]),
                        frame.faceOhFactor, look.moonColour, look.columns);
        render::set(uniforms.columnSize, c.column[0], c.column[1], c.column[2], c.column[3]);
        render::set(uniforms.columnColour, c.colour[0], c.colour[1], c.colour[2]);
        float m[16];
        for (int i = 0; i < 16; ++i) m[i] = views_.eye[i];
        core::translate(m, c.mirror[0], c.mirror[1], c.mirror[2]);
        glPushMatrix();
        glLoadMatrixf(m);
        glBegin(GL_TRIANGLE_FAN);
        glVertex3f(0.f, 0.f, 0.f);
        for (const DiscPoint& p : rim) glVertex3f(p.x, 0.f, p.z);
        glVertex3f(rim[0].x, 0.f, rim[0].z);
        glEnd();
        glPopMatrix();
    }
}

void NimbrelScene::drawGlowSphere(float radius, const SphereView& view, int slices, int stacks) {
    const SphereDetail detail =
        sphereDetail(projectedRadius(radius, view.at[14], view.projectionY, windowHeight), slices,
                     stacks);
    spheres.draw(detail.slices, detail.stacks);
}

void NimbrelScene::drawFigures() {
    const float projectionY = render::windowProjection()[5];
    for (int k = 0; k < frame.figureCount; ++k) {
        const PondFigure& f = frame.figures[k];
        SphereView view;
        for (int i = 0; i < 16; ++i) view.at[i] = views_.eye[i];
        core::translate(view.at, f.position.x, f.position.y, f.position.z);
        if (figureKind(f.index) != FigureKind::Dancer)
            core::rotate(view.at, frame.figureTurn, 0.f, 1.f, 0.f);
        view.projectionY = projectionY;
        glPushMatrix();
        glLoadMatrixf(view.at);
        if (castsLight(f)) drawFigureCore(f, view);
        drawFigureFlame(f, view);
        glPopMatrix();
    }
}

void NimbrelScene::drawFigureCore(const PondFigure& f, const SphereView& view) {
    render::set(uniforms.flameCore, 1);
    render::set(uniforms.flameFrequency, look.flames.coreFrequency);
    render::set(uniforms.flameDensity, look.flames.coreDensity);
    const float radius = static_cast<float>(f.scale * play.coreSize[f.sizeIndex]);
    if (!showsFace(f)) {
        render::set(uniforms.flameRadius, radius);
        drawGlowSphere(radius, view, 15, 5);
        return;
    }
    render::use(PondUniforms::kFace);
    render::set(uniforms.faceScale, radius);
    render::set(uniforms.faceOhFactor, frame.faceOhFactor);
    render::set(uniforms.faceLights, kLightCount - 1, &lights_[0][0]);  // the dancers' gold on it
    float facing[16];
    for (int i = 0; i < 16; ++i) facing[i] = view.at[i];
    core::rotate(facing, -135.f, 0.f, 1.f, 0.f);  // the face towards the camera
    core::rotate(facing, 90.f, 1.f, 0.f, 0.f);
    glLoadMatrixf(facing);
    drawGlowSphere(radius, view, 30, 20);
    glLoadMatrixf(view.at);
    render::use(PondUniforms::kFlame);
}

void NimbrelScene::drawFigureFlame(const PondFigure& f, const SphereView& view) {
    const FigureKind kind = figureKind(f.index);
    const float flameRadius = static_cast<float>(f.scale * 0.2);
    render::set(uniforms.flameCore, 0);
    render::set(uniforms.flameFrequency, look.flames.flameFrequency);
    render::set(uniforms.flameRadius, flameRadius);
    if (kind == FigureKind::Trail) {  // thinner towards its end
        render::set(uniforms.flameDensity,
                    static_cast<float>((f.index - kFirstFigure) * look.flames.trailDensityStep));
        drawGlowSphere(flameRadius, view, 30, 15);
    } else if (kind == FigureKind::Wisp && play.singing == 1) {
        // The face's halo swells as it sings.
        const float breath = std::max(0.f, frame.faceOhFactor - 1.f);
        const float halo = flameRadius * (1.f + look.flames.haloBreath[0] * breath);
        render::set(uniforms.flameRadius, halo);
        render::set(uniforms.flameDensity,
                    look.flames.singingWispDensity * (1.f + look.flames.haloBreath[1] * breath));
        drawGlowSphere(halo, view, 60, 40);
    } else {
        render::set(uniforms.flameDensity,
                    look.flames.flareDensity * static_cast<float>(play.flameSize[f.sizeIndex]));
        drawGlowSphere(flameRadius, view, 30, 15);
    }
}

}  // namespace scn
