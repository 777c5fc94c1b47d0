// TunnelScene frame: update steps the ride (voices, speed, view, path frames); draw shows it
// (the camera and torch light, and the steps of its passes: shadow map, carts, segments, flames).
#include <GL/glew.h>
#include <GL/glu.h>

#include <cmath>

#include "render/GlState.h"
#include "cgy/TunnelChoreography.h"
#include "core/Sound.h"
#include "core/State.h"
#include "core/VecMath.h"
#include "render/Labels.h"
#include "render/Projection.h"
#include "render/Shaders.h"
#include "render/Textures.h"
#include "scn/TunnelLightLogic.h"
#include "scn/TunnelLogic.h"
#include "scn/TunnelProps.h"
#include "scn/TunnelScene.h"
#include "scn/TunnelSound.h"
#include "scn/ViewCullLogic.h"

namespace scn {

namespace {

// Multiplies the torch transform onto m: path frame, prop base, wobble, and the step to the
// torch's side of the track (prop units). Its origin is the torch.
void applyTorch(float m[16], const float frame[16], const float propBase[16], const Torch& torch) {
    core::multiply(m, frame);
    core::multiply(m, propBase);
    core::rotate(m, torch.angleY, 0.f, 1.f, 0.f);
    core::rotate(m, torch.angleZ, 0.f, 0.f, 1.f);
    core::translate(m, 0.f, -1.5f, torch.side);
}

// Whether a cart at this path frame (scaled by 0.1 about it) falls wholly outside the view whose
// clip-from-world matrix is viewClip: then drawing it would change no pixel.
bool cartHidden(const float viewClip[16], const float frame[16], float radius) {
    const float scale[16] = {0.1f, 0, 0, 0, 0, 0.1f, 0, 0, 0, 0, 0.1f, 0, 0, 0, 0, 1};
    float local[16], clip[16];
    core::multiplyMatrices(frame, scale, local);
    core::multiplyMatrices(viewClip, local, clip);
    return sphereOutsideClip(clip, radius);
}

}  // namespace

void TunnelScene::update(double previous, double now) {
    flamePhase_ = static_cast<float>(now / 10000.0);
    // Train voices: one more per frame until five play, each at a lower volume.
    if (voiceDue(startedVoices_, now)) {
        const int v = startedVoices_;
        sound->playClip(v, train.clips[0], voiceVolume(v));
        ++startedVoices_;
    }

    riding_ = choreography != nullptr;
    if (!riding_) return;
    cgy::Choreography& path = *choreography;

    // Track parameter with the previous frame's speed, then accelerate.
    const double speed = train.speed.load();
    const double s = trackParameter(speed, now, path.duration(0));
    train.speed = acceleratedSpeed(speed, previous, now);
    rush_ = rushAt(speed, look.rushSpeeds[0], look.rushSpeeds[1]);
    pathIndex_ = static_cast<int>(s);
    const int i = pathIndex_;
    mood_ = moodAt(look.moods, static_cast<int>(sizeof look.moods / sizeof look.moods[0]), s,
                   look.moodBlend);

    // View from just behind and above the point the train has reached.
    cgy::Point centre = path.positionAt(0, s);
    cgy::Point back = path.positionAt(0, s - kPathEpsilon);
    if (musicFadeDue(s)) sound->fadeOutMusic(5000);
    freeze_.apply(s, centre.y, back.y);
    cgy::Point eye;
    if (eyeBehind(centre, cgy::Point(back.x - centre.x, back.y - centre.y, back.z - centre.z), eye)) {
        eye_ = eye;
        centre_ = centre;
        haveView_ = true;  // otherwise there is no direction to look along: keep the last view
    }

    // Path frames used by draw: the carts around s and the segments from i on.
    for (int c = 0; c < kCarts; ++c)
        carts_[c].usable = pathFrameAt(path, s - 1.0 + 0.5 * c, carts_[c].m);
    for (int k = 0; k < kSegments; ++k)
        segments_[k].usable = pathFrameAt(path, static_cast<double>(i + k), segments_[k].m);

    // The one torch among i - 3 .. i + 6 lights the frame and views the carts.
    const int a = torchNear(i);
    const Torch lit = torchAt(a, randomTable);
    float litFrame[16];
    if (lit.present && pathFrameAt(path, static_cast<double>(a), litFrame)) {
        lit_ = lit;
        for (int k = 0; k < 16; ++k) litFrame_[k] = litFrame[k];
        haveTorch_ = true;
    }
}

// The camera's view, and the clip matrix the carts are culled against.
void TunnelScene::lookFromBehind() {
    if (haveView_) {
        core::identity(eyeView_);
        core::lookAt(eyeView_, eye_.x, eye_.y, eye_.z, centre_.x, centre_.y, centre_.z, 0.0, 1.0, 0.0);
    }
    glLoadMatrixf(eyeView_);
    core::multiplyMatrices(render::windowProjection(), eyeView_, eyeClip_);
}

// The light at the lit torch, as strong as its distance to the camera lets it be, and the
// torch's view towards the track.
void TunnelScene::placeTorchLight() {
    if (!haveTorch_) return;
    // The light at the torch, in eye space.
    float torchEye[16];
    for (int k = 0; k < 16; ++k) torchEye[k] = eyeView_[k];
    applyTorch(torchEye, litFrame_, propBaseMatrix, lit_);
    light_.position[0] = torchEye[12];
    light_.position[1] = torchEye[13];
    light_.position[2] = torchEye[14];
    light_.position[3] = 1.f;
    // Bright beside the camera, gone where the next torch takes over.
    const float distance = std::sqrt(torchEye[12] * torchEye[12] + torchEye[13] * torchEye[13] +
                                     torchEye[14] * torchEye[14]);
    const float presence = torchPresence(distance, look.torchFullWithin, look.torchGoneBeyond);
    for (int k = 0; k < 3; ++k) light_.colour[k] = look.torchColour[k] * presence;
    for (int k = 0; k < 3; ++k) light_.attenuation[k] = look.torchAttenuation[k];

    float torchMatrix[16], targetMatrix[16];
    core::identity(torchMatrix);
    applyTorch(torchMatrix, litFrame_, propBaseMatrix, lit_);
    for (int k = 0; k < 16; ++k) targetMatrix[k] = torchMatrix[k];
    core::translate(targetMatrix, 0.f, 0.f, lit_.side > 0.f ? -1.f : 1.f);  // towards the track
    core::identity(lightView_);
    core::lookAt(lightView_, torchMatrix[12], torchMatrix[13], torchMatrix[14], targetMatrix[12],
                 targetMatrix[13], targetMatrix[14], 0.0, 1.0, 0.0);
}

// The carts' depth seen from the torch, into the shadow map (its pass begins and finishes the
// map's target).
void TunnelScene::drawShadowPass() {
    if (shadowTarget.framebuffer != 0) glClear(GL_DEPTH_BUFFER_BIT);
    float projection[16], lightClip[16];
    core::identity(projection);
    core::scale(projection, 0.2f, 0.5f, 0.1f);
    core::perspective(projection, 45.0, windowAspect(), 0.1, 1000.0);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadMatrixf(projection);
    core::multiplyMatrices(projection, lightView_, lightClip);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    for (const Frame& cart : carts_) {
        if (!cart.usable) continue;  // past the path's end the frame would be NaN
        if (cartHidden(lightClip, cart.m, cartRadius)) continue;
        float at[16];
        for (int k = 0; k < 16; ++k) at[k] = lightView_[k];
        core::multiply(at, cart.m);
        core::scale(at, 0.1f, 0.1f, 0.1f);
        drawCart(*this, false, at);
    }
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// The twelve carts, those in view, shaded.
void TunnelScene::drawCarts() const {
    for (const Frame& cart : carts_) {
        if (!cart.usable || cartHidden(eyeClip_, cart.m, cartRadius)) continue;
        float at[16];
        for (int k = 0; k < 16; ++k) at[k] = eyeView_[k];
        core::multiply(at, cart.m);
        core::scale(at, 0.1f, 0.1f, 0.1f);
        glPushMatrix();
        drawCart(*this, true, at);
        glPopMatrix();
    }
}

// Tunnel segments ahead, none beyond path position 200: timber (culled) and rock (both sides).
void TunnelScene::drawSegments() const {
    const int segmentCount = tunnelSegmentCount(pathIndex_);
    const render::DrawState timber = render::DrawState().culling(render::Cull::Back);  // closed solids
    const render::DrawState rock;  // quads seen from either side
    for (int k = 0; k < segmentCount; ++k) {
        if (!segments_[k].usable) continue;
        const Torch torch = torchAt(pathIndex_ + k, randomTable);
        float at[16];
        for (int i = 0; i < 16; ++i) at[i] = segments_[k].m[i];
        core::multiply(at, propBaseMatrix);
        glPushMatrix();
        // Each segment its own wear; soot above the torch where one stands (world space).
        const SegmentWear wear = segmentWear(pathIndex_ + k, randomTable);
        float soot[4] = {0.f, 0.f, 0.f, 0.f};
        if (torch.present) {
            float m[16];
            core::identity(m);
            applyTorch(m, segments_[k].m, propBaseMatrix, torch);
            soot[0] = m[12];
            soot[1] = m[13];
            soot[2] = m[14];
            soot[3] = look.soot;
        }
        float tint[3];
        agedTint(mood_.timberTint, wear.age, tint);
        render::set(uniforms.timberTint, tint[0], tint[1], tint[2]);
        render::set(uniforms.timberSoot, soot[0], soot[1], soot[2], soot[3]);
        render::apply(timber);
        drawTimberFrame(*this, at, torch.angleY, torch.angleZ);
        render::apply(rock);
        const float* rockTint = mood_.rockTint;
        render::set(uniforms.rockTint, rockTint[0], rockTint[1], rockTint[2]);
        render::set(uniforms.rockWet, mood_.wetness * wear.wet);
        render::set(uniforms.rockSoot, soot[0], soot[1], soot[2], soot[3]);
        drawRockWalls(at);
        glPopMatrix();
    }
}

// Torch flames, blended over everything without writing depth; each relights light 0.
void TunnelScene::drawFlames() const {
    for (int k = 0; k < kSegments; ++k) {
        const Torch torch = torchAt(pathIndex_ + k, randomTable);
        if (!segments_[k].usable || !torch.present) continue;
        float m[16];
        for (int i = 0; i < 16; ++i) m[i] = eyeView_[i];
        applyTorch(m, segments_[k].m, propBaseMatrix, torch);
        glPushMatrix();
        drawTorchFlame(m);
        glPopMatrix();
    }
}

}  // namespace scn
