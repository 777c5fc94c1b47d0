// RenderTarget: a framebuffer object that draws straight into a texture, so a pass's picture or
// depth is ready to sample without a copy from the window.
#pragma once
#include <GL/glew.h>

#include "render/TextureUnits.h"

struct RenderTarget {
    GLuint framebuffer = 0;   // 0: no target (the driver has none, or it was not made)
    GLuint depthBuffer = 0;   // the colour target's depth renderbuffer
    int width = 0, height = 0;  // pixels
};

// A target drawing colour into texture (a 2D RGBA texture, or with face one face of a cube map,
// sized here to width x height), with a depth buffer of its own. False, and the target left
// empty, when the driver cannot.
bool makeColourTarget(RenderTarget& target, GLuint texture, int width, int height,
                      GLenum face = GL_TEXTURE_2D);
// A target drawing depth only into texture (a 2D depth texture, sized here to width x height in
// GL_DEPTH_COMPONENT24). False, and the target left empty, when the driver cannot.
bool makeDepthTarget(RenderTarget& target, GLuint texture, int width, int height);
// Draws into target with a viewport of its size until endTarget; remembers the framebuffer and
// viewport in use before (the window's may be a framebuffer object of the platform layer).
void beginTarget(const RenderTarget& target);
// Back to the framebuffer and viewport in use before beginTarget.
void endTarget();
// Ends a map's pass: leaves target, or where it is empty copies the window into texture (bound
// on unit; format as copyWindowToTexture takes it; size in pixels, updated by the copy) and makes
// the overlay unit active again. True when the picture came from the window, which then still
// holds it.
bool finishMap(const RenderTarget& target, TextureUnit unit, GLuint texture, GLint format,
               int size[2]);
// Deletes the framebuffer and depth buffer (not the texture); the target is empty afterwards.
void releaseTarget(RenderTarget& target);
