// RenderTarget: a framebuffer object that draws straight into a texture, so a pass's picture or
// depth is ready to sample without a copy from the window.
#pragma once
#include <GL/glew.h>

#include "render/TextureUnits.h"

struct RenderTarget {
    GLuint framebuffer = 0;   // 0: no target (the driver has none, or it was not made)
    GLuint depthBuffer = 0;   // the colour target's depth renderbuffer
    int width = 0, height = 0;  // pixels
    // A colour target's multisampled twin, where it draws until it is resolved into the texture.
    GLuint sampledFramebuffer = 0, sampledColour = 0, sampledDepth = 0;
    int samples = 1;          // samples a pixel the twin was given (1: none)
};

// A target drawing colour into texture (a 2D RGBA texture, or with face one face of a cube map,
// sized here to width x height), with a depth buffer of its own. False, and the target left
// empty, when the driver cannot.
bool makeColourTarget(RenderTarget& target, GLuint texture, int width, int height,
                      GLenum face = GL_TEXTURE_2D);
// A target drawing depth only into texture (a 2D depth texture, sized here to width x height in
// GL_DEPTH_COMPONENT24). False, and the target left empty, when the driver cannot.
bool makeDepthTarget(RenderTarget& target, GLuint texture, int width, int height);
// Gives a colour target a multisampled twin of samples a pixel (2..: the driver may give more),
// which it draws into until it is resolved; 1 takes the twin away. False, and no twin kept, when
// the driver cannot (no multisampled framebuffers, or an incomplete one).
bool setTargetSamples(RenderTarget& target, int samples);
// The framebuffer target draws into: its twin where it has one.
GLuint drawingFramebuffer(const RenderTarget& target);
// Resolves target's twin into its texture (nothing without one); afterwards target's own
// framebuffer is bound.
void resolveTarget(const RenderTarget& target);
// Draws into target (its twin where it has one) with a viewport of its size until endTarget; remembers the framebuffer and
// viewport in use before (the window's may be a framebuffer object of the platform layer).
void beginTarget(const RenderTarget& target);
// Resolves the target begun last, and goes back to the framebuffer and viewport in use before
// beginTarget.
void endTarget();
// Ends a map's pass: leaves target, or where it is empty copies the window into texture (bound
// on unit; format as copyWindowToTexture takes it; size in pixels, updated by the copy) and makes
// the overlay unit active again. True when the picture came from the window, which then still
// holds it.
bool finishMap(const RenderTarget& target, TextureUnit unit, GLuint texture, GLint format,
               int size[2]);
// Deletes the framebuffer, depth buffer and twin (not the texture); the target is empty
// afterwards.
void releaseTarget(RenderTarget& target);
