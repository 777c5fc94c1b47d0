// FrameGlow: two quarter-size pictures (targets where framebuffer objects exist, else textures
// copied from the window's corner) that the bright pass and the blur's two directions draw in
// turn, and the passes that show the last with the frame: in one program, or added over it.
#include "render/FrameGlow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "render/GlState.h"
#include "render/GlowLogic.h"
#include "render/RenderTarget.h"
#include "render/ScaledFrame.h"
#include "render/Shaders.h"

namespace render {

namespace {

constexpr ProgramRef kBright = programNamed("glowBrightProgram");
constexpr ProgramRef kBlur = programNamed("glowBlurProgram");
constexpr ProgramRef kShow = programNamed("frameGlowProgram");
static_assert(GlowBlur::kPairs == 6, "glow-blur.frag takes six pairs of taps");

GlowLook look;               // the frame's, none between frames
RenderTarget targets[2];     // the glow's pictures where framebuffer objects exist
GLuint textures[2] = {0, 0}; // their colour (or the copies of the window's corner)
int size[2] = {0, 0};        // the glow's size, texels
int copied[2][2] = {{0, 0}, {0, 0}};  // each texture's size while it holds copies (no targets)

// NIMBREL_NO_GLOW=1 draws every frame without its glow, read once.
bool switchedOff() {
    static const bool off = [] {
        const char* v = std::getenv("NIMBREL_NO_GLOW");
        return v != nullptr && std::strcmp(v, "") != 0 && std::strcmp(v, "0") != 0;
    }();
    return off;
}

void setGlowTextureParameters() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The glow's two pictures at w x h texels: targets where the driver has framebuffer objects,
// else plain textures for the window's copies. False when a target could not be made.
bool picturesOfSize(int w, int h) {
    if (size[0] == w && size[1] == h) return true;
    activeUnit(kUnitGlow);
    bool made = true;
    for (int k = 0; k < 2; ++k) {
        if (textures[k] == 0) glGenTextures(1, &textures[k]);
        bindHere(GL_TEXTURE_2D, textures[k]);
        if (GLEW_EXT_framebuffer_object) made = made && makeColourTarget(targets[k], textures[k], w, h);
        bindHere(GL_TEXTURE_2D, textures[k]);
        setGlowTextureParameters();
    }
    bindHere(GL_TEXTURE_2D, 0);
    activeUnit(kUnitOverlay);
    size[0] = made ? w : 0;
    size[1] = made ? h : 0;
    return made;
}

// A quad over the whole viewport, whatever the matrix mode.
void quad() {
    GLint mode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glMatrixMode(GL_MODELVIEW);
    drawFullScreen();
    glMatrixMode(static_cast<GLenum>(mode));
}

// Draws a quad over picture k (its target, else the window's corner, copied into it after).
void drawInto(int k) {
    if (targets[k].framebuffer != 0) {
        beginTarget(targets[k]);
        quad();
        endTarget();
        return;
    }
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glViewport(0, 0, size[0], size[1]);
    quad();
    activeUnit(kUnitGlow);
    bindHere(GL_TEXTURE_2D, textures[k]);
    if (copied[k][0] == size[0] && copied[k][1] == size[1]) {
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, size[0], size[1]);
    } else {
        glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, size[0], size[1], 0);
        copied[k][0] = size[0];
        copied[k][1] = size[1];
    }
    activeUnit(kUnitOverlay);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

// One direction of the blur from picture `from` into the other, along step (one texel), its
// weights times gain.
void blur(const char* name, int from, float stepX, float stepY, const GlowBlur& taps, float gain) {
    float weights[GlowBlur::kPairs];
    for (int p = 0; p < GlowBlur::kPairs; ++p) weights[p] = taps.weights[p] * gain;
    const Pass pass(name, DrawState().noDepthTest().noDepthWrite(),
                    PassInputs(kBlur)
                        .texture(kUnitGlow, GL_TEXTURE_2D, textures[from])
                        .value(uniformNamed<Sampler2DUniform>(kBlur, "Source"), kUnitGlow)
                        .value(uniformNamed<Vec2Uniform>(kBlur, "Step"), stepX, stepY)
                        .value(uniformNamed<FloatUniform>(kBlur, "Centre"), taps.centre * gain)
                        .value(uniformNamed<Vec4Uniform>(kBlur, "Weights"), weights)
                        .value(uniformNamed<Vec2Uniform>(kBlur, "FarWeights"), weights[4], weights[5])
                        .value(uniformNamed<Vec4Uniform>(kBlur, "Offsets"), taps.offsets)
                        .value(uniformNamed<Vec2Uniform>(kBlur, "FarOffsets"), taps.offsets[4],
                               taps.offsets[5]));
    drawInto(1 - from);
}

}  // namespace

void setFrameGlow(const GlowLook& l) { look = l; }

bool frameGlows() {
    return look.strength > 0.f && !switchedOff() && programLinked(kBright) && programLinked(kBlur) &&
           programLinked(kShow);
}

bool makeGlow(GLuint picture, int width, int height) {
    const int w = glowSide(width), h = glowSide(height);
    if (!picturesOfSize(w, h)) return false;
    {
        const Pass pass("glow bright", DrawState().noDepthTest().noDepthWrite(),
                        PassInputs(kBright)
                            .texture(kUnitOverlay, GL_TEXTURE_2D, picture)
                            .value(uniformNamed<Sampler2DUniform>(kBright, "Frame"), kUnitOverlay)
                            .value(uniformNamed<Vec2Uniform>(kBright, "TexelSize"),
                                   1.f / static_cast<float>(width), 1.f / static_cast<float>(height))
                            .value(uniformNamed<FloatUniform>(kBright, "Threshold"), look.threshold)
                            .value(uniformNamed<FloatUniform>(kBright, "Knee"), look.knee));
        drawInto(0);
    }
    // At least one round, which brings the strength (without a radius, the picture as it is).
    const GlowBlur taps = glowBlur(look.radius * static_cast<float>(h));
    const int rounds = std::max(1, taps.rounds);
    for (int round = 1; round <= rounds; ++round) {
        blur("glow across", 0, 1.f / static_cast<float>(w), 0.f, taps, 1.f);
        blur("glow down", 1, 0.f, 1.f / static_cast<float>(h), taps,
             round == rounds ? look.strength : 1.f);
    }
    return true;
}

void showGlowing() {
    const Pass pass("frame glowing", DrawState().noDepthTest().noDepthWrite(),
                    PassInputs(kShow)
                        .texture(kUnitGlow, GL_TEXTURE_2D, textures[0])
                        .value(uniformNamed<Sampler2DUniform>(kShow, "Frame"), kUnitOverlay)
                        .value(uniformNamed<Sampler2DUniform>(kShow, "Glow"), kUnitGlow));
    quad();
}

void addGlow() {
    const Pass pass("glow added", DrawState().noDepthTest().noDepthWrite().textured().added(),
                    PassInputs().texture(kUnitOverlay, GL_TEXTURE_2D, textures[0]));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    quad();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

}  // namespace render
