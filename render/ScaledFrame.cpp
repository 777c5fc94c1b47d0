// ScaledFrame: one colour + depth target that the window is drawn from, a multisampled twin that
// is resolved into it, both made again when the size changes, and a quad over the window that
// shows it: plain, or through the edge-blending program; then the frame's glow added.
#include "render/ScaledFrame.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "core/State.h"
#include "render/FrameGlow.h"
#include "render/GlCheck.h"
#include "render/GlState.h"
#include "render/RenderTarget.h"
#include "render/Shaders.h"
#include "render/Textures.h"

namespace render {

namespace {

RenderTarget target;     // the frame's framebuffer (with a multisampled twin while the frame is
                         // anti-aliased so), target.width x height
GLuint texture = 0;      // its colour, what the window is drawn from
GLuint windowCopy = 0;   // the window's picture, copied for the edge blend or the glow
bool unshown = false;    // the frame begun has not been shown yet
bool pending = false;    // the frame is in a target (or the window, to be blended), not yet shown
bool blendEdges = false; // the pending frame is shown through the edge-blending program
bool copyWindow = false; // the pending frame is in the window: copied into windowCopy to be blended
GLint windowFramebuffer = 0;  // the window's (a framebuffer object where the platform draws so)
AntialiasPlan plan;
int copySize[2] = {0, 0};  // windowCopy's size (pixels)

// Whether multisampled targets can be made and resolved on this driver.
bool hasSampledTargets() {
    return GLEW_EXT_framebuffer_object && GLEW_EXT_framebuffer_multisample &&
           GLEW_EXT_framebuffer_blit;
}

// The bound texture's filtering both ways.
void setFrameTextureFilter(GLint filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
}

void setFrameTextureParameters() {
    // Scaled up with linear filtering; its edges do not wrap around.
    setFrameTextureFilter(GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// A target of w x h pixels; false when the driver cannot make one.
bool targetOfSize(int w, int h) {
    if (target.framebuffer != 0 && target.width == w && target.height == h) return true;
    activeUnit(kUnitOverlay);
    if (texture == 0) glGenTextures(1, &texture);
    const bool made = makeColourTarget(target, texture, w, h);
    if (made) setFrameTextureParameters();
    bindHere(GL_TEXTURE_2D, 0);  // the overlay unit holds no texture between passes
    return made;
}

// Copies the window's picture into windowCopy, bound on the overlay unit afterwards; its size
// follows the window at each copy.
void copyTheWindow() {
    activeUnit(kUnitOverlay);
    if (windowCopy == 0) {
        glGenTextures(1, &windowCopy);
        bindHere(GL_TEXTURE_2D, windowCopy);
        setFrameTextureParameters();
    }
    bindHere(GL_TEXTURE_2D, windowCopy);
    // No wait for the copy: the passes that read it come after it in the driver's queue.
    if (copySize[0] == windowWidth && copySize[1] == windowHeight) {
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, windowWidth, windowHeight);
    } else {
        glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, windowWidth, windowHeight, 0);
        copySize[0] = windowWidth;
        copySize[1] = windowHeight;
    }
}

// The whole window, in clip coordinates, showing the whole of the bound texture.
void drawWindowQuad() {
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(0.f, 0.f);
    glVertex2f(-1.f, -1.f);
    glTexCoord2f(1.f, 0.f);
    glVertex2f(1.f, -1.f);
    glTexCoord2f(0.f, 1.f);
    glVertex2f(-1.f, 1.f);
    glTexCoord2f(1.f, 1.f);
    glVertex2f(1.f, 1.f);
    glEnd();
}

// The texture over the whole window through the fixed pipeline, as it was drawn.
void showPlain() {
    useProgram(0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    GLint mode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glMatrixMode(GL_MODELVIEW);
    drawFullScreen();
    glMatrixMode(static_cast<GLenum>(mode));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

// The texture (w x h texels) over the whole window through the edge-blending program, which
// places the quad by itself.
void showBlended(int w, int h) {
    constexpr ProgramRef kEdge = programNamed("frameEdgeProgram");
    set(uniformNamed<Sampler2DUniform>(kEdge, "Frame"), kUnitOverlay);
    set(uniformNamed<Vec2Uniform>(kEdge, "TexelSize"), 1.f / static_cast<float>(w),
        1.f / static_cast<float>(h));
    drawWindowQuad();
}

}  // namespace

AntialiasDriver frameAntialiasDriver() {
    AntialiasDriver driver;
    driver.framebuffers = GLEW_EXT_framebuffer_object != 0;
    if (hasSampledTargets()) {
        GLint most = 1;
        glGetIntegerv(GL_MAX_SAMPLES_EXT, &most);
        driver.targetSamples = std::max(1, static_cast<int>(most));
    }
    GLint buffers = 0, samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &buffers);
    glGetIntegerv(GL_SAMPLES, &samples);
    driver.windowSamples = buffers > 0 ? static_cast<int>(samples) : 0;
    return driver;
}

void setFrameAntialias(const AntialiasPlan& p) {
    plan = p;
    if (plan.method != AntialiasMethod::kTarget || windowWidth <= 0 || windowHeight <= 0) return;
    // A target the driver turns down at the window's size falls back to the edge blend.
    if (!targetOfSize(windowWidth, windowHeight) || !setTargetSamples(target, plan.samples)) {
        plan.method = AntialiasMethod::kEdgeBlend;
        plan.samples = 1;
        plan.said = "anti-aliasing: the driver refused a multisampled framebuffer; edges blended";
        return;
    }
    {
        // The driver may give more samples than asked: say what it gave.
        GLint given = 0;
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, target.sampledColour);
        glGetRenderbufferParameterivEXT(GL_RENDERBUFFER_EXT, GL_RENDERBUFFER_SAMPLES_EXT, &given);
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
        if (given > plan.samples) {
            plan.said = "anti-aliasing: " + std::to_string(given) +
                        " samples a pixel in a multisampled framebuffer, the fewest the driver "
                        "gives (" + std::to_string(plan.samples) + " asked)";
            plan.samples = static_cast<int>(given);
        }
    }
}

const AntialiasPlan& frameAntialias() { return plan; }

bool frameAntialiasCanDrop() {
    return plan.method == AntialiasMethod::kTarget || plan.method == AntialiasMethod::kEdgeBlend;
}

int frameSamples() { return pending ? target.samples : 1; }

float beginScaledFrame(float scale, bool antialias) {
    pending = blendEdges = copyWindow = false;
    unshown = true;
    setFrameGlow(GlowLook());  // none unless the scene's draw asks
    if (windowWidth <= 0 || windowHeight <= 0) return 1.f;
    const bool sample = antialias && plan.method == AntialiasMethod::kTarget;
    const bool blend = antialias && plan.method == AntialiasMethod::kEdgeBlend;
    if (!GLEW_EXT_framebuffer_object) {
        // Straight into the window; copied and blended when it is shown.
        copyWindow = blend;
        pending = blendEdges = copyWindow;
        return 1.f;
    }
    if (!(scale < 1.f) && !sample && !blend) return 1.f;
    const float s = std::min(scale, 1.f);
    const int w = static_cast<int>(std::lround(s * static_cast<float>(windowWidth)));
    const int h = static_cast<int>(std::lround(s * static_cast<float>(windowHeight)));
    if (w < 1 || h < 1 || !targetOfSize(w, h)) return 1.f;
    if (!setTargetSamples(target, sample ? plan.samples : 1)) setTargetSamples(target, 1);
    blendEdges = blend;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &windowFramebuffer);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, drawingFramebuffer(target));
    glViewport(0, 0, w, h);
    pending = true;
    return static_cast<float>(w) / static_cast<float>(windowWidth);
}

bool drawingScaled() { return pending && !copyWindow; }

float frameScale() {
    return drawingScaled() ? static_cast<float>(target.width) / static_cast<float>(windowWidth)
                           : 1.f;
}

void showScaledFrame() {
    if (!unshown) return;
    unshown = false;
    bool glow = frameGlows();
    if (!pending && !glow) return;  // in the window as it is to be seen
    const Pass pass("frame scale-up", DrawState().noDepthTest().noDepthWrite().textured());
    int w = target.width, h = target.height;
    if (pending && !copyWindow) {
        resolveTarget(target);  // the samples averaged into the texture, pixel for pixel
        glow = glow && makeGlow(texture, w, h);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, static_cast<GLuint>(windowFramebuffer));
        const GLint window[4] = {0, 0, windowWidth, windowHeight};
        glViewport(window[0], window[1], window[2], window[3]);
        noteFrameMoved(windowFramebuffer, window);
        bind(kUnitOverlay, GL_TEXTURE_2D, texture);
    } else {
        // In the window: copied to be blended, or for its glow to be made from (without
        // framebuffer objects the glow's passes then draw over the window's corner).
        w = windowWidth;
        h = windowHeight;
        copyTheWindow();
        glow = glow && makeGlow(windowCopy, w, h);
        bind(kUnitOverlay, GL_TEXTURE_2D, windowCopy);
    }
    // A blending program that did not build (its sources missing or damaged) shows the frame
    // as it was drawn rather than nothing.
    const bool edges = blendEdges && programLinked(programNamed("frameEdgeProgram"));
    if (glow && !edges) {
        // The picture and its glow in one pass. Texel for texel (the picture at the window's
        // size), nearest sampling gives the same pixels as linear filtering for less work; the
        // bright pass, which averages texels, needs linear filtering back.
        const bool texelForTexel = w == windowWidth && h == windowHeight;
        if (texelForTexel) setFrameTextureFilter(GL_NEAREST);
        showGlowing();
        if (texelForTexel) setFrameTextureFilter(GL_LINEAR);
        return;
    }
    if (edges)
        showBlended(w, h);
    else
        showPlain();
    if (glow) addGlow();
}

void drawFullScreen() {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    drawWindowQuad();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

}  // namespace render
