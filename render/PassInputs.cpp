// PassInputs: a pass's program, textures, uniform values and colour, bound when it opens.
#include "render/PassInputs.h"

#include <cassert>

#include "render/GlState.h"
#include "render/Shaders.h"

namespace render {

PassInputs& PassInputs::texture(TextureUnit unit, GLenum target, GLuint name) {
    assert(textureCount_ < kMaxTextures && "a pass declares more textures than it may");
    // Textures are kept in declaration order and bound in that order, so a later entry for the
    // same unit and target wins.
    textures_[textureCount_++] = Texture{unit, target, name};
    return *this;
}

PassInputs::Value& PassInputs::add(UniformType type, int program, int slot) {
    assert(valueCount_ < kMaxValues && "a pass declares more uniform values than it may");
    // This returns the next slot for the caller to fill: float and vector types use v, and ints
    // and samplers use i; the other fields keep their zeroed defaults.
    Value& v = values_[valueCount_++];
    v.type = type;
    v.program = program;
    v.slot = slot;
    return v;
}

PassInputs& PassInputs::value(FloatUniform u, float x) {
    add(u.kType, u.program, u.slot).v[0] = x;
    return *this;
}
PassInputs& PassInputs::value(IntUniform u, int x) {
    add(u.kType, u.program, u.slot).i = x;
    return *this;
}
PassInputs& PassInputs::value(Vec2Uniform u, float a, float b) {
    Value& v = add(u.kType, u.program, u.slot);
    v.v[0] = a;
    v.v[1] = b;
    return *this;
}
PassInputs& PassInputs::value(Vec3Uniform u, const float rgb[3]) {
    Value& v = add(u.kType, u.program, u.slot);
    for (int k = 0; k < 3; ++k) v.v[k] = rgb[k];
    return *this;
}
PassInputs& PassInputs::value(Vec4Uniform u, const float rgba[4]) {
    Value& v = add(u.kType, u.program, u.slot);
    for (int k = 0; k < 4; ++k) v.v[k] = rgba[k];
    return *this;
}
PassInputs& PassInputs::value(Mat4Uniform u, const float m[16]) {
    Value& v = add(u.kType, u.program, u.slot);
    for (int k = 0; k < 16; ++k) v.v[k] = m[k];
    return *this;
}
PassInputs& PassInputs::value(Sampler2DUniform u, TextureUnit unit) {
    // A sampler stores its texture unit's number in i; setValue casts it back to TextureUnit.
    add(u.kType, u.program, u.slot).i = unit;
    return *this;
}
PassInputs& PassInputs::value(SamplerCubeUniform u, TextureUnit unit) {
    add(u.kType, u.program, u.slot).i = unit;
    return *this;
}
PassInputs& PassInputs::value(ShadowUniform u, TextureUnit unit) {
    add(u.kType, u.program, u.slot).i = unit;
    return *this;
}

PassInputs& PassInputs::light(ProgramRef program, const SceneLight& light) {
    const int p = program.index;
    // A negative program index stands for no program, and no value is added.
    if (p < 0) return *this;
    // Only the light uniforms the program's row lists are added, each taking one of the kMaxValues
    // entries, and they are stored against program p rather than the pass's own.
    if (const int slot = uniformSlot(p, "LightPosition"); slot >= 0) {
        Value& v = add(UniformType::Vec4, p, slot);
        for (int k = 0; k < 4; ++k) v.v[k] = light.position[k];
    }
    if (const int slot = uniformSlot(p, "LightColour"); slot >= 0) {
        Value& v = add(UniformType::Vec3, p, slot);
        for (int k = 0; k < 3; ++k) v.v[k] = light.colour[k];
    }
    if (const int slot = uniformSlot(p, "LightAttenuation"); slot >= 0) {
        Value& v = add(UniformType::Vec3, p, slot);
        for (int k = 0; k < 3; ++k) v.v[k] = light.attenuation[k];
    }
    return *this;
}

PassInputs& PassInputs::colour(float r, float g, float b, float a) {
    // This replaces the opaque white default that bind() would otherwise set.
    colour_[0] = r;
    colour_[1] = g;
    colour_[2] = b;
    colour_[3] = a;
    return *this;
}

bool PassInputs::declaresUnit(TextureUnit unit) const {
    // This is a linear scan over at most kMaxTextures entries; a unit bound only through a sampler
    // value, with no texture() entry, does not count.
    for (int i = 0; i < textureCount_; ++i)
        if (textures_[i].unit == unit) return true;
    return false;
}

namespace {

template <UniformType T>
Uniform<T> handle(int program, int slot) {
    Uniform<T> u;
    u.program = program;
    u.slot = slot;
    return u;
}

void setValue(int program, int slot, UniformType type, const float* v, int i) {
    // The runtime type tag recorded by add selects the typed set call; each case reads only the
    // fields its value() overload filled.
    switch (type) {
        case UniformType::Float: set(handle<UniformType::Float>(program, slot), v[0]); break;
        case UniformType::Int: set(handle<UniformType::Int>(program, slot), i); break;
        case UniformType::Vec2: set(handle<UniformType::Vec2>(program, slot), v[0], v[1]); break;
        case UniformType::Vec3:
            set(handle<UniformType::Vec3>(program, slot), v[0], v[1], v[2]);
            break;
        case UniformType::Vec4:
            set(handle<UniformType::Vec4>(program, slot), v[0], v[1], v[2], v[3]);
            break;
        case UniformType::Mat4: set(handle<UniformType::Mat4>(program, slot), v); break;
        case UniformType::Sampler2D:
            set(handle<UniformType::Sampler2D>(program, slot), static_cast<TextureUnit>(i));
            break;
        case UniformType::SamplerCube:
            set(handle<UniformType::SamplerCube>(program, slot), static_cast<TextureUnit>(i));
            break;
        case UniformType::Sampler2DShadow:
            set(handle<UniformType::Sampler2DShadow>(program, slot), static_cast<TextureUnit>(i));
            break;
        case UniformType::Vec3Array: break;  // arrays are set by the pass's drawing
    }
}

}  // namespace

void PassInputs::bind() const {
    // Uniform values are set first, and they may target other programs.
    for (int k = 0; k < valueCount_; ++k) {
        const Value& v = values_[k];
        setValue(v.program, v.slot, v.type, v.v, v.i);
    }
    for (int k = 0; k < textureCount_; ++k)
        render::bind(textures_[k].unit, textures_[k].target, textures_[k].name);
    // render::bind leaves each texture's unit active, so this returns the active unit to the
    // overlay unit, where fixed-pipeline texturing happens.
    activeUnit(kUnitOverlay);
    setColour(colour_);
    // The program is made current last, so the pass's own program is current after values are set
    // on any others.
    use(program_);
}

}  // namespace render
