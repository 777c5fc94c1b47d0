// PassInputs: what a pass draws with besides its GL state: its program, its textures on their
// units, its uniforms' values and the current colour, declared as one value and bound when the
// pass opens (render::Pass), as a pipeline and its bindings are in the explicit graphics APIs.
#pragma once
#include <GL/glew.h>

#include "render/ShaderRecipes.h"
#include "render/TextureUnits.h"

namespace render {

// A scene's one light as its programs take it: "LightPosition" (eye space; w 0 for a direction),
// "LightColour" and "LightAttenuation" (constant, linear, quadratic, in eye units).
struct SceneLight {
    float position[4] = {0.f, 0.f, 1.f, 0.f};
    float colour[3] = {1.f, 1.f, 1.f};
    float attenuation[3] = {1.f, 0.f, 0.f};
};

class PassInputs {
public:
    static constexpr int kMaxTextures = 6;
    static constexpr int kMaxValues = 32;

    // No program (the fixed pipeline), no texture, white opaque.
    PassInputs() = default;
    // Draws with program.
    explicit PassInputs(ProgramRef program) : program_(program) {}

    // texture (0: none) on unit, as a GL_TEXTURE_2D or GL_TEXTURE_CUBE_MAP.
    PassInputs& texture(TextureUnit unit, GLenum target, GLuint texture);
    // A uniform's value, set when the pass opens (on any program; the pass's own is current after).
    PassInputs& value(FloatUniform u, float v);
    PassInputs& value(IntUniform u, int v);
    PassInputs& value(Vec2Uniform u, float a, float b);
    PassInputs& value(Vec3Uniform u, const float rgb[3]);
    PassInputs& value(Vec4Uniform u, const float rgba[4]);
    PassInputs& value(Mat4Uniform u, const float columnMajor16[16]);
    PassInputs& value(Sampler2DUniform u, TextureUnit unit);
    PassInputs& value(SamplerCubeUniform u, TextureUnit unit);
    PassInputs& value(ShadowUniform u, TextureUnit unit);
    // The light's values for those of "LightPosition", "LightColour" and "LightAttenuation" that
    // program's row lists.
    PassInputs& light(ProgramRef program, const SceneLight& light);
    // The current colour the pass draws its fixed-pipeline vertices with (and returns to white).
    PassInputs& colour(float r, float g, float b, float a);

    // Binds all of it: uniforms, textures, colour, then the program (main thread, context).
    void bind() const;

    // Whether the pass declares a texture on unit.
    bool declaresUnit(TextureUnit unit) const;

private:
    struct Texture {
        TextureUnit unit;
        GLenum target;
        GLuint name;
    };
    struct Value {
        UniformType type;
        int program, slot;
        float v[16];
        int i;
    };
    Value& add(UniformType type, int program, int slot);

    ProgramRef program_;
    Texture textures_[kMaxTextures] = {};
    int textureCount_ = 0;
    Value values_[kMaxValues] = {};
    int valueCount_ = 0;
    float colour_[4] = {1.f, 1.f, 1.f, 1.f};
};

}  // namespace render
