// Bakes the timber's wood face by face: a quad over each face's viewport whose corners carry the
// cube's surface points (texture coordinate 0), coloured by grain-bake.frag.
#include "scn/TimberGrain.h"

#include "render/RenderTarget.h"
#include "render/Shaders.h"
#include "render/Textures.h"
#include "scn/TimberGrainLogic.h"
#include "scn/WoodGrain.h"

namespace scn {

GLuint bakeTimberGrain(const WoodGrain& grain, float half, int size) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_CUBE_MAP, texture);
    setCubeMapParameters();

    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(grainBakeProgram);
    setWoodGrainUniforms(grainBakeProgram, grain);
    bool baked = true;
    for (int face = 0; face < 6 && baked; ++face) {
        RenderTarget target;
        baked = makeColourTarget(target, texture, size, size,
                                 GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face));
        if (!baked) break;
        beginTarget(target);
        // Corners in clip space, each with the surface point its texel shows.
        const float corners[4][2] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
        glBegin(GL_QUADS);
        for (const auto& c : corners) {
            float p[3];
            cubeFacePoint(face, c[0], c[1], half, p);
            glMultiTexCoord3f(GL_TEXTURE0, p[0], p[1], p[2]);
            glVertex2f(2.f * c[0] - 1.f, 2.f * c[1] - 1.f);
        }
        glEnd();
        endTarget();
        releaseTarget(target);
    }
    glUseProgram(0);
    glPopAttrib();
    if (!baked) {
        glDeleteTextures(1, &texture);
        return 0;
    }
    return texture;
}

}  // namespace scn
