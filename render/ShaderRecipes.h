// ShaderRecipes: the one table of the demo's GLSL programs (a row each: its name, its sources in
// attach order, the uniforms the code sets with their types), and typed handles looked up in it
// at compile time. Free of GL, so that tests and tools build the programs exactly as the demo does.
#pragma once
#include <stdexcept>

namespace render {

enum class ShaderStage { Vertex, Fragment };

struct ShaderSource {
    const char* path;   // relative to the data folder; nullptr ends the list
    ShaderStage stage;
};

// A uniform's GLSL type as the code sets it ("LightPositions" vec3[30] is Vec3Array).
enum class UniformType : unsigned char {
    Float, Int, Vec2, Vec3, Vec4, Vec3Array, Mat4, Sampler2D, SamplerCube, Sampler2DShadow
};

struct UniformSpec {
    const char* name;   // as declared in the program's sources; nullptr ends the list
    UniformType type;
};

constexpr int kMaxSources = 5;
constexpr int kMaxUniforms = 28;

struct ShaderRecipe {
    const char* name;   // the program's name in lines and handles, e.g. "wagonProgram"
    ShaderSource sources[kMaxSources];
    UniformSpec uniforms[kMaxUniforms];
};

namespace recipe {
constexpr ShaderStage V = ShaderStage::Vertex;
constexpr ShaderStage F = ShaderStage::Fragment;
constexpr UniformType f1 = UniformType::Float;
constexpr UniformType i1 = UniformType::Int;
constexpr UniformType v2 = UniformType::Vec2;
constexpr UniformType v3 = UniformType::Vec3;
constexpr UniformType v4 = UniformType::Vec4;
constexpr UniformType v3s = UniformType::Vec3Array;
constexpr UniformType m4 = UniformType::Mat4;
constexpr UniformType s2 = UniformType::Sampler2D;
constexpr UniformType sc = UniformType::SamplerCube;
constexpr UniformType s2s = UniformType::Sampler2DShadow;
}  // namespace recipe

// The programs in build order. "light.vert" is a library of lighting functions compiled into
// every program (and stage) that lists it; "woodgrain.frag" is the wood's colour, shared by the
// title's, the night's and the timber's baking program. Adding a program: its sources and a row.
namespace recipe {
inline constexpr ShaderRecipe kTable[] = {
    {"wagonProgram",
     {{"light.vert", V}, {"light.vert", F}, {"wagon-trough.vert", V}, {"wagon-trough.frag", F}},
     {{"BaseColor", v4}, {"EnvMap", sc}, {"Mix", f1}, {"FogDensity", f1}, {"Ambient", v3},
      {"LightPosition", v4}, {"LightColour", v3}, {"Haze", v3}, {"FarHaze", v3}, {"Wear", s2}, {"Rust", f1},
      {"Ore", f1}, {"Air", v3}}},
    {"torchProgram",
     {{"torch.vert", V}, {"torch.frag", F}},
     {{"Frequency", f1}, {"Phase", f1}}},
    {"nimbrelProgram",
     {{"nimbrel.vert", V}, {"nimbrel.frag", F}},
     {{"Core", i1}, {"FlameDensity", f1}, {"Frequency", f1}, {"Phase", f1}, {"Radius", f1},
      {"LightColour", v3}}},
    {"singerProgram",
     {{"singer.vert", V}, {"singer.frag", F}},
     {{"Texture", s2}, {"OhFactor", f1}, {"Scale", f1}, {"LightColour", v3},
      {"LightPositions", v3s}, {"Rim", v3}}},
    {"lightmapProgram",
     {{"lightmap.vert", V}, {"lightmap.frag", F}},
     {{"Colour", v3}, {"Column", v4}}},
    {"shadowmapProgram",
     {{"shadowmap.vert", V}, {"shadowmap.frag", F}},
     {{"LightLookAtMatrix", m4}, {"Threshold", f1}}},
    {"waterProgram",
     {{"light.vert", V}, {"nightsky.vert", V}, {"water.vert", V}, {"water.frag", F}},
     {{"BaseColor", v3}, {"MixRatio", f1}, {"FogDensity", f1}, {"LightMap", s2},
      {"ShadowMap", s2s}, {"EnvMap", sc}, {"DoLightMapping", i1}, {"DoShadowMapping", i1},
      {"LightLookAtMatrix", m4}, {"EyeLookAtMatrix", m4}, {"CubeMapMatrix", m4},
      {"Displacement", v3}, {"Phase", f1}, {"MoonSheen", v3}, {"GlitterTint", v3},
      {"GlowTint", v3}, {"Swell", f1}, {"BodyLight", v2}, {"DeepTint", v3}, {"Horizon", v3},
      {"Zenith", v3}, {"Landscape", v3}, {"Shimmer", v3}, {"ShimmerWeights", v2},
      {"ShadowSoftness", v4}}},
    {"pondSkyProgram",
     {{"nightsky.vert", F}, {"pond-sky.vert", V}, {"pond-sky.frag", F}},
     {{"EnvMap", sc}, {"Horizon", v3}, {"Zenith", v3}, {"Landscape", v3}, {"SkyRay", m4}}},
    {"woodProgram",
     {{"light.vert", V}, {"light.vert", F}, {"wood.vert", V}, {"woodgrain.frag", F},
      {"wood.frag", F}},
     {{"ConstantColor", v3}, {"DiffuseColor", v3}, {"UseShadowMap", i1}, {"FogBegin", f1},
      {"FogDensity", f1}, {"Ambient", v3}, {"Vr", f1}, {"Fr", f1}, {"Axy", v2}, {"Fxy", v2},
      {"Pzz", v2}, {"Fzz", v2}, {"Arg", v2}, {"Frg", v2}, {"LightPosition", v4},
      {"LightColour", v3}, {"LightAttenuation", v3}, {"SkyLight", v3}, {"Rim", v3},
      {"Varnish", v3}, {"WoodTone", v3}, {"Bevel", v3}, {"LabelPlate", v4}, {"KeyLight", v4}}},
    {"woodNightProgram",
     {{"light.vert", F}, {"wood-night.vert", V}, {"woodgrain.frag", F}, {"wood-night.frag", F}},
     {{"ConstantColor", v3}, {"DiffuseColor", v3}, {"FogBegin", f1}, {"FogDensity", f1},
      {"FogColour", v3}, {"LightPositions", v3s}, {"LightFalloff", v2}, {"Vr", f1}, {"Fr", f1}, {"Fxy", v2}, {"Arg", v2}, {"Frg", v2},
      {"LightPosition", v4}, {"LightColour", v3}}},
    {"timberProgram",
     {{"light.vert", V}, {"light.vert", F}, {"wood.vert", V}, {"timber.frag", F}},
     {{"UseShadowMap", i1}, {"ShadowMap", s2s}, {"Grain", sc}, {"FogBegin", f1},
      {"FogDensity", f1}, {"LightLookAtMatrix", m4}, {"EyeLookAtMatrix", m4},
      {"TorchAspect", f1}, {"Ambient", v3}, {"LightPosition", v4}, {"LightColour", v3},
      {"LightAttenuation", v3}, {"Tint", v3}, {"Haze", v3}, {"FarHaze", v3}, {"Soot", v4},
      {"Air", v3}}},
    {"grainBakeProgram",
     {{"light.vert", F}, {"grain-bake.vert", V}, {"woodgrain.frag", F}, {"grain-bake.frag", F}},
     {{"ConstantColor", v3}, {"DiffuseColor", v3}, {"Vr", f1}, {"Fr", f1}, {"Axy", v2},
      {"Fxy", v2}, {"Pzz", v2}, {"Fzz", v2}, {"Arg", v2}, {"Frg", v2}}},
    {"rockProgram",
     {{"light.vert", V}, {"light.vert", F}, {"rock.vert", V}, {"rock.frag", F}},
     {{"ShadowMap", s2s}, {"Texture", s2}, {"FogDensity", f1}, {"LightLookAtMatrix", m4},
      {"EyeLookAtMatrix", m4}, {"TorchAspect", f1}, {"Ambient", v3}, {"LightPosition", v4},
      {"LightColour", v3}, {"Tint", v3}, {"Wet", f1}, {"Haze", v3}, {"FarHaze", v3}, {"Relief", s2},
      {"Broad", s2}, {"Soot", v4}, {"Air", v3}}},
    {"titleSkyProgram",
     {{"title-sky.vert", V}, {"title-sky.frag", F}},
     {{"SkyTop", v3}, {"SkyFade", v2}, {"Dither", f1}}},
    {"vignetteProgram",
     {{"vignette.vert", V}, {"vignette.frag", F}},
     {{"Aspect", f1}, {"Vignette", f1}, {"Streak", f1}, {"Phase", f1}}},
    {"frameEdgeProgram",
     {{"frame-edge.vert", V}, {"frame-edge.frag", F}},
     {{"Frame", s2}, {"TexelSize", v2}}},
    {"glowBrightProgram",
     {{"glow.vert", V}, {"glow-bright.frag", F}},
     {{"Frame", s2}, {"TexelSize", v2}, {"Threshold", f1}, {"Knee", f1}}},
    {"glowBlurProgram",
     {{"glow.vert", V}, {"glow-blur.frag", F}},
     {{"Source", s2}, {"Step", v2}, {"Centre", f1}, {"Weights", v4}, {"FarWeights", v2},
      {"Offsets", v4}, {"FarOffsets", v2}}},
    {"frameGlowProgram",
     {{"glow.vert", V}, {"frame-glow.frag", F}},
     {{"Frame", s2}, {"Glow", s2}}},
};
}  // namespace recipe

inline constexpr const ShaderRecipe (&kShaderRecipes)[sizeof recipe::kTable / sizeof recipe::kTable[0]] =
    recipe::kTable;
constexpr int kShaderRecipeCount = sizeof recipe::kTable / sizeof recipe::kTable[0];

// Sources and uniforms a row lists.
constexpr int sourceCount(const ShaderRecipe& r) {
    int n = 0;
    while (n < kMaxSources && r.sources[n].path) ++n;
    return n;
}
constexpr int uniformCount(const ShaderRecipe& r) {
    int n = 0;
    while (n < kMaxUniforms && r.uniforms[n].name) ++n;
    return n;
}

constexpr bool sameName(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

// The place of the uniform named name in program's row, or -1.
constexpr int uniformSlot(int program, const char* name) {
    const ShaderRecipe& r = kShaderRecipes[program];
    for (int u = 0; u < uniformCount(r); ++u)
        if (sameName(r.uniforms[u].name, name)) return u;
    return -1;
}

// A program of the table, by its row.
struct ProgramRef {
    int index = -1;
};

// A uniform of a program, of type T: the row and the uniform's place in it. The default, none,
// sets nothing.
template <UniformType T>
struct Uniform {
    static constexpr UniformType kType = T;
    int program = -1;
    int slot = -1;
};
using FloatUniform = Uniform<UniformType::Float>;
using IntUniform = Uniform<UniformType::Int>;
using Vec2Uniform = Uniform<UniformType::Vec2>;
using Vec3Uniform = Uniform<UniformType::Vec3>;
using Vec4Uniform = Uniform<UniformType::Vec4>;
using Vec3ArrayUniform = Uniform<UniformType::Vec3Array>;
using Mat4Uniform = Uniform<UniformType::Mat4>;
using Sampler2DUniform = Uniform<UniformType::Sampler2D>;
using SamplerCubeUniform = Uniform<UniformType::SamplerCube>;
using ShadowUniform = Uniform<UniformType::Sampler2DShadow>;

// The program named name. Use it in a constant expression (constexpr): a name the table lacks
// then stops the build.
constexpr ProgramRef programNamed(const char* name) {
    for (int p = 0; p < kShaderRecipeCount; ++p)
        if (sameName(kShaderRecipes[p].name, name)) return ProgramRef{p};
    throw std::logic_error("no program of this name in render/ShaderRecipes.h");
}

// The uniform named name of program, as a handle of type H (Vec3Uniform, ...). In a constant
// expression, a name the row lacks or a type other than the row's stops the build.
template <class H>
constexpr H uniformNamed(ProgramRef program, const char* name) {
    const ShaderRecipe& r = kShaderRecipes[program.index];
    for (int u = 0; u < uniformCount(r); ++u) {
        if (!sameName(r.uniforms[u].name, name)) continue;
        if (r.uniforms[u].type != H::kType)
            throw std::logic_error("the program's row gives this uniform another type");
        H handle;
        handle.program = program.index;
        handle.slot = u;
        return handle;
    }
    throw std::logic_error("the program's row lists no uniform of this name");
}

}  // namespace render
