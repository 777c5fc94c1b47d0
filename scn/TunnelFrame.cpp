// TunnelScene frame: train voices, the view behind the train, torch light and shadow map, carts,
// tunnel segments and flames.
#include <GL/glew.h>
#include <GL/glu.h>

#include "cgy/TunnelChoreography.h"
#include "render/Labels.h"
#include "render/Shaders.h"
#include "render/Textures.h"
#include "runtime/Globals.h"
#include "scn/TunnelLogic.h"
#include "scn/TunnelProps.h"
#include "scn/TunnelScene.h"
#include "scn/TunnelSound.h"
#include "scn/ViewCullLogic.h"

namespace scn {

namespace {

constexpr int kCarts = 12;     // at s - 1.0, s - 0.5, ..., s + 4.5
constexpr int kSegments = 10;  // tunnel segments and torch slots ahead of the train

// A path frame that may be missing (degenerate past the path's end).
struct Frame {
    bool usable = false;
    float m[16];
};

// Multiplies the torch transform onto the current matrix: path frame, prop base, wobble, and the
// step to the torch's side of the track (prop units). Its origin is the torch.
void applyTorch(const float frame[16], const float propBase[16], const Torch& torch) {
    glMultMatrixf(frame);
    glMultMatrixf(propBase);
    glRotatef(torch.angleY, 0.f, 1.f, 0.f);
    glRotatef(torch.angleZ, 0.f, 0.f, 1.f);
    glTranslatef(0.f, -1.5f, torch.side);
}

// Whether a cart at this path frame (scaled by 0.1 about it) falls wholly outside the view whose
// clip-from-world matrix is viewClip: then drawing it would change no pixel.
bool cartHidden(const float viewClip[16], const float frame[16], float radius) {
    const float scale[16] = {0.1f, 0, 0, 0, 0, 0.1f, 0, 0, 0, 0, 0.1f, 0, 0, 0, 0, 1};
    float local[16], clip[16];
    multiplyMatrices(frame, scale, local);
    multiplyMatrices(viewClip, local, clip);
    return sphereOutsideClip(clip, radius);
}

// Puts light 0 at the origin of the current matrix (eye coordinates).
void lightAtOrigin() {
    const GLfloat origin[4] = {0.f, 0.f, 0.f, 1.f};
    glLightfv(GL_LIGHT0, GL_POSITION, origin);
}

}  // namespace

void TunnelScene::render(double previous, double now) {
    const double t0 = previous;
    const double t = now;

    // Train voices: one more per frame until five play, each at a lower volume.
    if (voiceDue(startedVoices, t)) {
        const int v = startedVoices;
        Mix_Volume(v, voiceVolume(v));
        if (trainSounds[0]) Mix_PlayChannel(v, trainSounds[0], 0);
        ++startedVoices;
    }

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glLoadIdentity();
    if (!choreography) {
        drawFpsLabel();
        return;
    }
    cgy::Choreography& path = *choreography;

    // Track parameter with the previous frame's speed, then accelerate.
    const double speed = trainSpeed.load();
    const double s = trackParameter(speed, t, path.duration(0));
    trainSpeed = acceleratedSpeed(speed, t0, t);
    const int i = static_cast<int>(s);

    // View from just behind and above the point the train has reached.
    cgy::Point centre = path.positionAt(0, s);
    cgy::Point back = path.positionAt(0, s - kPathEpsilon);
    if (musicFadeDue(s)) Mix_FadeOutMusic(5000);
    HeightFreeze freeze;
    freeze.frozen = heightFrozen;
    freeze.eyeHeight = frozenEyeHeight;
    freeze.backHeight = frozenBackHeight;
    freeze.apply(s, centre.y, back.y);
    heightFrozen = freeze.frozen;
    frozenEyeHeight = freeze.eyeHeight;
    frozenBackHeight = freeze.backHeight;
    cgy::Point eye;
    if (eyeBehind(centre, cgy::Point(back.x - centre.x, back.y - centre.y, back.z - centre.z), eye)) {
        gluLookAt(eye.x, eye.y, eye.z, centre.x, centre.y, centre.z, 0.0, 1.0, 0.0);
        glGetFloatv(GL_MODELVIEW_MATRIX, eyeView_);
    } else {
        glLoadMatrixf(eyeView_);  // no direction to look along: keep the last view
    }
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    float projection[16], eyeClip[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    multiplyMatrices(projection, eyeView_, eyeClip);

    // Path frames used below: the carts around s and the segments from i on.
    Frame carts[kCarts];
    for (int c = 0; c < kCarts; ++c)
        carts[c].usable = pathFrameAt(path, s - 1.0 + 0.5 * c, carts[c].m);
    Frame segments[kSegments];
    for (int k = 0; k < kSegments; ++k)
        segments[k].usable = pathFrameAt(path, static_cast<double>(i + k), segments[k].m);

    // Torch light: the one torch among i - 3 .. i + 6 lights the frame and views the carts.
    const int a = torchNear(i);
    const Torch lit = torchAt(a, randomTable);
    float litFrame[16];
    if (lit.present && pathFrameAt(path, static_cast<double>(a), litFrame)) {
        glPushMatrix();
        applyTorch(litFrame, propBaseMatrix, lit);
        lightAtOrigin();
        glPopMatrix();

        glPushMatrix();
        glLoadIdentity();
        applyTorch(litFrame, propBaseMatrix, lit);
        float torchMatrix[16], targetMatrix[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, torchMatrix);
        glTranslatef(0.f, 0.f, lit.side > 0.f ? -1.f : 1.f);  // towards the track
        glGetFloatv(GL_MODELVIEW_MATRIX, targetMatrix);
        glLoadIdentity();
        gluLookAt(torchMatrix[12], torchMatrix[13], torchMatrix[14], targetMatrix[12],
                  targetMatrix[13], targetMatrix[14], 0.0, 1.0, 0.0);
        glGetFloatv(GL_MODELVIEW_MATRIX, lightView_);
        glPopMatrix();
    }

    // Shadow pass: the carts' depth seen from the torch, copied into the shadow-map texture.
    glUseProgram(0);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glScalef(0.2f, 0.5f, 0.1f);
    const double aspect = static_cast<double>(windowWidth) / (windowHeight > 0 ? windowHeight : 1);
    gluPerspective(45.0, aspect, 0.1, 1000.0);
    float lightClip[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    multiplyMatrices(projection, lightView_, lightClip);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Colour writes are off and only depth counts: the carts go through the fixed pipeline unlit.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDisable(GL_LIGHTING);
    // Carts and timber are closed, counter-clockwise solids: their back faces are never seen.
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    for (const Frame& cart : carts) {
        if (!cart.usable) continue;  // past the path's end the frame would be NaN
        if (cartHidden(lightClip, cart.m, cartRadius)) continue;
        glLoadMatrixf(lightView_);
        glMultMatrixf(cart.m);
        glScalef(0.1f, 0.1f, 0.1f);
        drawCart(*this, false);
    }
    glEnable(GL_LIGHTING);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPopMatrix();
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadowMapTexture);
    copyWindowToTexture(GL_DEPTH_COMPONENT, shadowMapSize[0], shadowMapSize[1]);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    // The twelve carts.
    for (const Frame& cart : carts) {
        if (!cart.usable || cartHidden(eyeClip, cart.m, cartRadius)) continue;
        glPushMatrix();
        glMultMatrixf(cart.m);
        glScalef(0.1f, 0.1f, 0.1f);
        drawCart(*this, true);
        glPopMatrix();
    }

    // Rock and wood take the camera and the torch from these matrices, not from the modelview.
    glUseProgram(rockProgram);
    setUniformMatrix4fv(rockProgram, "LightLookAtMatrix", lightView_);
    setUniformMatrix4fv(rockProgram, "EyeLookAtMatrix", eyeView_);
    glUseProgram(woodProgram);
    setUniformMatrix4fv(woodProgram, "LightLookAtMatrix", lightView_);
    setUniformMatrix4fv(woodProgram, "EyeLookAtMatrix", eyeView_);
    setUniform1f(woodProgram, "Vr", 1.0f);
    setUniform1f(woodProgram, "Fr", 100.0f);
    setUniform2f(woodProgram, "Axy", randomTable[0], randomTable[1]);
    setUniform2f(woodProgram, "Fxy", 30.f, 25.f);
    setUniform2f(woodProgram, "Pzz", 10.f * randomTable[2], 7.f * randomTable[3]);
    setUniform2f(woodProgram, "Fzz", 5.f * randomTable[4] + 10.f, 30.f * randomTable[5] + 50.f);
    setUniform2f(woodProgram, "Arg", 0.1f, 0.03f);
    setUniform2f(woodProgram, "Frg", 7.f, 19.f);

    // Tunnel segments ahead, none beyond path position 200.
    const int segmentCount = tunnelSegmentCount(i);
    for (int k = 0; k < segmentCount; ++k) {
        if (!segments[k].usable) continue;
        const Torch torch = torchAt(i + k, randomTable);
        glPushMatrix();
        glLoadMatrixf(segments[k].m);
        glMultMatrixf(propBaseMatrix);
        glUseProgram(woodProgram);
        drawTimberFrame(torch.angleY, torch.angleZ);
        glUseProgram(rockProgram);
        glDisable(GL_CULL_FACE);  // the rock quads are seen from either side
        drawRockWalls();
        glEnable(GL_CULL_FACE);
        glPopMatrix();
    }

    glDisable(GL_CULL_FACE);
    glCullFace(GL_FRONT);  // the main loop's default

    // Torch flames, blended over everything without writing depth.
    glUseProgram(torchProgram);
    setUniform1f(torchProgram, "Frequency", 200.0f);
    setUniform1f(torchProgram, "Phase", scenePhase);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (int k = 0; k < kSegments; ++k) {
        const Torch torch = torchAt(i + k, randomTable);
        if (!segments[k].usable || !torch.present) continue;
        glPushMatrix();
        applyTorch(segments[k].m, propBaseMatrix, torch);
        lightAtOrigin();
        drawTorchFlame();
        glPopMatrix();
    }

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_LIGHTING);
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
    drawFpsLabel();
}

}  // namespace scn
