// Bakes the timber's wood face by face: a quad over each face's viewport whose corners carry the
// cube's surface points (texture coordinate 0), coloured by grain-bake.frag. Through a render
// target where the driver has one, else drawn into the window tile by tile and copied; either way
// with its mipmaps.
#include "render/GlState.h"
#include "scn/TimberGrain.h"

#include <algorithm>

#include "core/State.h"
#include "render/RenderTarget.h"
#include "render/Shaders.h"
#include "render/Textures.h"
#include "scn/TimberGrainLogic.h"
#include "scn/WoodGrain.h"

namespace scn {

namespace {

// One quad over the whole viewport showing the part s0..s1, t0..t1 (0..1) of face: each corner
// carries the surface point its texel shows.
void drawFaceQuad(int face, float half, float s0, float t0, float s1, float t1) {
    const float corners[4][2] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
    glBegin(GL_QUADS);
    for (const auto& c : corners) {
        float p[3];
        cubeFacePoint(face, s0 + c[0] * (s1 - s0), t0 + c[1] * (t1 - t0), half, p);
        glMultiTexCoord3f(GL_TEXTURE0, p[0], p[1], p[2]);
        glVertex2f(2.f * c[0] - 1.f, 2.f * c[1] - 1.f);
    }
    glEnd();
}

// The face drawn into a render target over it; false when the driver cannot make one.
bool bakeFaceIntoTarget(GLuint texture, GLenum faceTarget, int face, float half, int size) {
    RenderTarget target;
    if (!makeColourTarget(target, texture, size, size, faceTarget)) return false;
    beginTarget(target);
    drawFaceQuad(face, half, 0.f, 0.f, 1.f, 1.f);
    endTarget();
    releaseTarget(target);
    return true;
}

// The face drawn into the window's lower left corner in square tiles (the largest power of two
// the window holds), each copied into its place in the face. The same texels as a target gives.
void bakeFaceThroughWindow(GLenum faceTarget, int face, float half, int size) {
    int tile = size;
    while (tile > 1 && (tile > windowWidth || tile > windowHeight)) tile /= 2;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glViewport(0, 0, tile, tile);
    const float step = static_cast<float>(tile) / static_cast<float>(size);
    for (int y = 0; y < size; y += tile) {
        for (int x = 0; x < size; x += tile) {
            const float s0 = static_cast<float>(x) / static_cast<float>(size);
            const float t0 = static_cast<float>(y) / static_cast<float>(size);
            drawFaceQuad(face, half, s0, t0, s0 + step, t0 + step);
            glCopyTexSubImage2D(faceTarget, 0, x, y, 0, 0, tile, tile);
        }
    }
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

GLuint bakeTimberGrain(const WoodLook& look, const WoodGrain& grain, float half, int size) {
    if (size <= 0) return 0;
    const render::Pass pass("timber grain bake", render::DrawState().noDepthTest());
    GLuint texture = 0;
    glGenTextures(1, &texture);
    render::bindHere(GL_TEXTURE_CUBE_MAP, texture);
    setCubeMapParameters();
    // The beams are seen from afar and at a slant: trilinear, and anisotropic where offered.
    setMipmappedFilter(GL_TEXTURE_CUBE_MAP, 8.f);
    for (int face = 0; face < 6; ++face)
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), 0, GL_RGBA, size,
                     size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);

    constexpr WoodGrainUniforms kGrain = woodGrainUniforms(render::programNamed("grainBakeProgram"));
    setWoodGrainUniforms(kGrain, look, grain);
    bool intoTarget = false;
    bool throughWindow = false;
    for (int face = 0; face < 6; ++face) {
        const GLenum faceTarget = GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face);
        if (bakeFaceIntoTarget(texture, faceTarget, face, half, size)) {
            intoTarget = true;
            continue;
        }
        // Without a target the copies make each face's smaller levels as they go.
        if (!throughWindow) glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_GENERATE_MIPMAP, GL_TRUE);
        throughWindow = true;
        bakeFaceThroughWindow(faceTarget, face, half, size);
    }
    if (intoTarget) glGenerateMipmapEXT(GL_TEXTURE_CUBE_MAP);
    render::bindHere(GL_TEXTURE_CUBE_MAP, 0);
    return texture;
}

}  // namespace scn
