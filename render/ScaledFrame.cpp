// ScaledFrame: one colour + depth target, made again when the scale changes, and a textured
// quad over the window that shows it.
#include "render/ScaledFrame.h"

#include <GL/glew.h>

#include <cmath>

#include "core/State.h"
#include "render/GlCheck.h"
#include "render/GlState.h"
#include "render/RenderTarget.h"

namespace render {

namespace {

RenderTarget target;     // the scaled frame's framebuffer and depth buffer, target.width x height
GLuint texture = 0;      // its colour
bool pending = false;    // the frame is in the target, not yet shown
GLint windowFramebuffer = 0;  // the window's (a framebuffer object where the platform draws so)

// A target of w x h pixels; false when the driver cannot make one.
bool targetOfSize(int w, int h) {
    if (target.framebuffer != 0 && target.width == w && target.height == h) return true;
    activeUnit(kUnitOverlay);
    if (texture == 0) glGenTextures(1, &texture);
    const bool made = makeColourTarget(target, texture, w, h);
    if (made) {
        // Scaled up with linear filtering; its edges do not wrap around.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    bindHere(GL_TEXTURE_2D, 0);  // the overlay unit holds no texture between passes
    return made;
}

}  // namespace

float beginScaledFrame(float scale) {
    pending = false;
    if (!(scale < 1.f) || !GLEW_EXT_framebuffer_object || windowWidth <= 0 || windowHeight <= 0)
        return 1.f;
    const int w = static_cast<int>(std::lround(scale * static_cast<float>(windowWidth)));
    const int h = static_cast<int>(std::lround(scale * static_cast<float>(windowHeight)));
    if (w < 1 || h < 1 || !targetOfSize(w, h)) return 1.f;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &windowFramebuffer);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, target.framebuffer);
    glViewport(0, 0, w, h);
    pending = true;
    return static_cast<float>(w) / static_cast<float>(windowWidth);
}

bool drawingScaled() { return pending; }

float frameScale() {
    return pending ? static_cast<float>(target.width) / static_cast<float>(windowWidth) : 1.f;
}

void showScaledFrame() {
    if (!pending) return;
    pending = false;
    const Pass pass("frame scale-up", DrawState().noDepthTest().noDepthWrite().textured());
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, static_cast<GLuint>(windowFramebuffer));
    const GLint window[4] = {0, 0, windowWidth, windowHeight};
    glViewport(window[0], window[1], window[2], window[3]);
    noteFrameMoved(windowFramebuffer, window);
    useProgram(0);
    bind(kUnitOverlay, GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);  // the picture as it was drawn
    GLint mode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glBegin(GL_TRIANGLE_STRIP);  // the whole window, in clip coordinates
    glTexCoord2f(0.f, 0.f);
    glVertex2f(-1.f, -1.f);
    glTexCoord2f(1.f, 0.f);
    glVertex2f(1.f, -1.f);
    glTexCoord2f(0.f, 1.f);
    glVertex2f(-1.f, 1.f);
    glTexCoord2f(1.f, 1.f);
    glVertex2f(1.f, 1.f);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(static_cast<GLenum>(mode));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

}  // namespace render
