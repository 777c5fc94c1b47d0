// Framebuffer objects over textures (EXT_framebuffer_object, present wherever GL 2.0 is).
#include "render/GlState.h"
#include "render/RenderTarget.h"

#include "render/Textures.h"

namespace {

// The framebuffer and viewport that were bound when beginTarget was last called; endTarget
// restores them. There is only one saved pair, so a second beginTarget before endTarget overwrites
// it and begin/end pairs do not nest.
GLint previousFramebuffer = 0;
GLint previousViewport[4] = {0, 0, 0, 0};
RenderTarget begun;  // the target begun last, resolved at endTarget

// Checks the bound framebuffer; on failure unbinds and deletes what was made.
bool finish(RenderTarget& target, GLint outer) {
    // The status is read while the new framebuffer is still bound. The caller's binding (outer) is
    // put back before the result is tested, so success and failure both leave that binding as it
    // was.
    const GLenum status = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, static_cast<GLuint>(outer));
    if (status == GL_FRAMEBUFFER_COMPLETE_EXT) return true;
    // Deletes the framebuffer and depth buffer but not the texture, whose storage stays allocated
    // at the new size.
    releaseTarget(target);
    return false;
}

}  // namespace

bool makeColourTarget(RenderTarget& target, GLuint texture, int width, int height, GLenum face) {
    // Releasing first lets a target be made again, for example at a new size, without keeping its
    // old framebuffer. It also leaves the target empty when the early false below is taken.
    releaseTarget(target);
    if (!GLEW_EXT_framebuffer_object || width <= 0 || height <= 0) return false;
    GLint outer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &outer);
    // A cube-map face such as GL_TEXTURE_CUBE_MAP_POSITIVE_X is not GL_TEXTURE_2D, so the texture
    // is bound as a cube map while only that face's storage is specified.
    render::bindHere(face == GL_TEXTURE_2D ? GL_TEXTURE_2D : GL_TEXTURE_CUBE_MAP, texture);
    // Null data allocates width x height of storage without filling it; the pass drawn into the
    // target gives it its contents.
    glTexImage2D(face, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    target.width = width;
    target.height = height;
    glGenFramebuffersEXT(1, &target.framebuffer);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, target.framebuffer);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, face, texture, 0);
    // The colour target gets a depth renderbuffer of its own so its pass can depth-test. This
    // depth is not sampled, so a renderbuffer is enough.
    glGenRenderbuffersEXT(1, &target.depthBuffer);
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, target.depthBuffer);
    glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                 target.depthBuffer);
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
    return finish(target, outer);
}

bool makeDepthTarget(RenderTarget& target, GLuint texture, int width, int height) {
    releaseTarget(target);
    if (!GLEW_EXT_framebuffer_object || width <= 0 || height <= 0) return false;
    GLint outer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &outer);
    render::bindHere(GL_TEXTURE_2D, texture);
    // The texture itself becomes the depth attachment, so no renderbuffer is made and depthBuffer
    // stays 0.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    target.width = width;
    target.height = height;
    glGenFramebuffersEXT(1, &target.framebuffer);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, target.framebuffer);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_TEXTURE_2D, texture,
                              0);
    glDrawBuffer(GL_NONE);  // depth only: no colour attachment to complete
    // With no colour attachment the read buffer must be none as well, or the framebuffer reports
    // an incomplete read buffer.
    glReadBuffer(GL_NONE);
    return finish(target, outer);
}

namespace {

void releaseTwin(RenderTarget& target) {
    // Only nonzero names are deleted. Every name is then zeroed and samples reset to 1, so a
    // second call does nothing.
    if (target.sampledFramebuffer != 0) glDeleteFramebuffersEXT(1, &target.sampledFramebuffer);
    if (target.sampledColour != 0) glDeleteRenderbuffersEXT(1, &target.sampledColour);
    if (target.sampledDepth != 0) glDeleteRenderbuffersEXT(1, &target.sampledDepth);
    target.sampledFramebuffer = target.sampledColour = target.sampledDepth = 0;
    target.samples = 1;
}

}  // namespace

bool setTargetSamples(RenderTarget& target, int samples) {
    // Nothing needs to change when the count is the same, or when both counts mean no twin. For
    // example, asking for 0 while at 1 returns true untouched.
    if (samples == target.samples || (samples <= 1 && target.samples <= 1)) return true;
    releaseTwin(target);
    // The old twin is gone before a new one is made, so a failure further down leaves no twin at
    // all.
    if (samples <= 1) return true;
    // The twin copies the target's width and height, so the target must already have been made.
    if (target.framebuffer == 0 || !GLEW_EXT_framebuffer_multisample || !GLEW_EXT_framebuffer_blit)
        return false;
    GLint outer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &outer);
    glGenRenderbuffersEXT(1, &target.sampledColour);
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, target.sampledColour);
    // Colour and depth are made at exactly the target's size, so the blit in resolveTarget copies
    // pixel for pixel.
    glRenderbufferStorageMultisampleEXT(GL_RENDERBUFFER_EXT, samples, GL_RGBA8, target.width,
                                        target.height);
    glGenRenderbuffersEXT(1, &target.sampledDepth);
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, target.sampledDepth);
    glRenderbufferStorageMultisampleEXT(GL_RENDERBUFFER_EXT, samples, GL_DEPTH_COMPONENT24,
                                        target.width, target.height);
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
    glGenFramebuffersEXT(1, &target.sampledFramebuffer);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, target.sampledFramebuffer);
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT,
                                 target.sampledColour);
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                 target.sampledDepth);
    const GLenum status = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, static_cast<GLuint>(outer));
    if (status != GL_FRAMEBUFFER_COMPLETE_EXT) {
        releaseTwin(target);
        return false;
    }
    // The count recorded is the one asked for; the driver may have allocated more samples than
    // this.
    target.samples = samples;
    return true;
}

GLuint drawingFramebuffer(const RenderTarget& target) {
    return target.sampledFramebuffer != 0 ? target.sampledFramebuffer : target.framebuffer;
}

void resolveTarget(const RenderTarget& target) {
    if (target.sampledFramebuffer != 0) {
        glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, target.sampledFramebuffer);
        glBindFramebufferEXT(GL_DRAW_FRAMEBUFFER_EXT, target.framebuffer);
        // The source and destination rectangles are the same, so nothing is scaled. Only colour is
        // copied, since the texture has no place for the twin's depth.
        glBlitFramebufferEXT(0, 0, target.width, target.height, 0, 0, target.width, target.height,
                             GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // Binds the read and draw framebuffers together, replacing the split bindings that the blit
    // used.
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, target.framebuffer);
}

void beginTarget(const RenderTarget& target) {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &previousFramebuffer);
    glGetIntegerv(GL_VIEWPORT, previousViewport);
    // Keeps a copy of the whole struct so that endTarget knows whether there is a twin to resolve.
    begun = target;
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, drawingFramebuffer(target));
    glViewport(0, 0, target.width, target.height);
}

void endTarget() {
    if (begun.sampledFramebuffer != 0) resolveTarget(begun);
    // Cleared so that an endTarget without a matching beginTarget resolves nothing.
    begun = RenderTarget();
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, static_cast<GLuint>(previousFramebuffer));
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
}

bool finishMap(const RenderTarget& target, TextureUnit unit, GLuint texture, GLint format,
               int size[2]) {
    // A made target already holds the picture. Ending it resolves any twin and restores the
    // earlier framebuffer and viewport, and no window copy is made.
    if (target.framebuffer != 0) {
        endTarget();
        return false;
    }
    render::activeUnit(unit);
    render::bindHere(GL_TEXTURE_2D, texture);
    copyWindowToTexture(format, size[0], size[1]);
    // The copy was done with unit active, so the overlay unit is made the active one again
    // afterwards.
    render::activeUnit(kUnitOverlay);
    return true;
}

void releaseTarget(RenderTarget& target) {
    releaseTwin(target);
    if (target.framebuffer != 0) glDeleteFramebuffersEXT(1, &target.framebuffer);
    if (target.depthBuffer != 0) glDeleteRenderbuffersEXT(1, &target.depthBuffer);
    // Resetting to the defaults zeroes every name and both sizes and sets samples back to 1, so
    // the target reads as empty (framebuffer 0).
    target = RenderTarget();
}
