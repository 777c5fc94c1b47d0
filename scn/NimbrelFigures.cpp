// NimbrelScene light figures: the wisp with its trail, the dancers and the face, as light-map
// discs or as glowing spheres, with flares on the music, the wisp's turning and the song.
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <SDL_mixer.h>

#include "cgy/DanceChoreography.h"
#include "cgy/SingerChoreography.h"
#include "cgy/SingleChoreography.h"
#include "render/Shaders.h"
#include "runtime/Globals.h"
#include "scn/NimbrelScene.h"
#include "scn/PondFigureLogic.h"
#include "scn/PondFlareLogic.h"
#include "scn/PondSingLogic.h"
#include "scn/PondTurnLogic.h"

namespace scn {

namespace {

constexpr int kSongChannel = 6;
constexpr int kMusicFadeMs = 5000;

}  // namespace

void NimbrelScene::drawLightFigures(const float eyeView[16], bool lightMapMode, double previous,
                                    double now) {
    PondCast cast;
    cast.single = single;
    cast.singer = singer;
    cast.dance = dance;
    cast.singerStartMs = singerStartMs;

    if (lightMapMode) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DEPTH_TEST);
        glUseProgram(lightmapProgram);
        // Flattened, the sphere's lower half lies under its upper half and faces away from the
        // camera above the water: only the upper half is drawn.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glPushMatrix();
        glScalef(1.f, 0.f, 1.f);  // flattens every disc onto the water plane
        for (int i = -1; i <= kLastFigure; ++i) {
            const PondFigure f = figureAt(i, now, cast);
            glPushMatrix();
            glTranslatef(f.position.x, 0.f, f.position.z);
            glutSolidSphere(1.0, 16, 16);
            glPopMatrix();
        }
        glPopMatrix();
        glCullFace(GL_FRONT);
        glDisable(GL_CULL_FACE);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, lightMapTexture);
        copyWindow(GL_RGBA, lightMapSize[0], lightMapSize[1]);
        glUseProgram(0);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        return;
    }

    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Only the near side of each sphere: the glow shades both sides alike, so the far side would
    // only double the blending work.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glUseProgram(nimbrelProgram);

    decayFlare(coreRest, flameRest, coreSize[0], flameSize[0]);
    flareOnNotes(previous, now, notes, noteCount, noteHits, coreSize[0], flameSize[0]);
    stepTurn(single->isHoldAt(now / 1000.0), previous, now, turnState, turnAngle, turnPause);

    for (int i = kFirstFigure; i <= kLastFigure; ++i) {
        if (!figureShown(i, now, singerStartMs, false)) continue;
        const PondFigure f = figureAt(i, now, cast);
        const int n = f.sizeIndex;
        const double r = f.scale;
        glPushMatrix();
        if (i >= -1) eyeSpacePosition(eyeView, f.position, lightPositions[i + 1]);
        glTranslatef(f.position.x, f.position.y, f.position.z);
        if (i < 0) glRotatef(turnAngle, 0.f, 1.f, 0.f);

        if (i >= -1) {  // the core
            setUniform1i(nimbrelProgram, "Core", 1);
            setUniform1f(nimbrelProgram, "Frequency", 50.f);
            setUniform1f(nimbrelProgram, "FlameDensity", 2.f);
            if (r > 1.0) {  // the face
                if (singing == 0) {
                    Mix_FadeOutMusic(kMusicFadeMs);
                    Mix_ChannelFinished(nullptr);
                    if (song) Mix_PlayChannelTimed(kSongChannel, song, 0, -1);
                    turnAngle = 0.f;
                    singing = 1;
                }
                const float radius = static_cast<float>(r * coreSize[n]);
                glUseProgram(singerProgram);
                setUniform1f(singerProgram, "Scale", radius);
                setUniform1f(singerProgram, "OhFactor", faceOhFactor(now, ohFactor));
                glActiveTexture(GL_TEXTURE5);
                glPushMatrix();
                glRotatef(-135.f, 0.f, 1.f, 0.f);
                glRotatef(90.f, 1.f, 0.f, 0.f);
                glutSolidSphere(radius, 30, 20);
                glPopMatrix();
                glUseProgram(nimbrelProgram);
                stepOhFactor(previous, now, ohFactor, faceRandom);
            } else {
                glutSolidSphere(r * coreSize[n], 15, 5);
            }
        }

        // The flame.
        setUniform1i(nimbrelProgram, "Core", 0);
        setUniform1f(nimbrelProgram, "Frequency", 70.f);
        if (i <= -2) {
            setUniform1f(nimbrelProgram, "FlameDensity", static_cast<float>((i + 20) * 0.01));
            glutSolidSphere(r * 0.2, 30, 15);
        } else if (i == -1 && singing == 1) {
            setUniform1f(nimbrelProgram, "FlameDensity", 0.3f);
            glutSolidSphere(r * 0.2, 60, 40);
        } else {
            setUniform1f(nimbrelProgram, "FlameDensity", static_cast<float>(2.0 * flameSize[n]));
            glutSolidSphere(r * 0.2, 30, 15);
        }
        glPopMatrix();
    }

    setUniform1f(nimbrelProgram, "Phase", scenePhase * 0.2f);
    glCullFace(GL_FRONT);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace scn
