// ShaderRecipes: which GLSL sources make which program, in attach order, free of GL so that tests
// and tools can compile the programs exactly as the demo builds them.
#pragma once

namespace render {

enum class ShaderStage { Vertex, Fragment };

struct ShaderSource {
    const char* path;   // relative to the data folder
    ShaderStage stage;
};

struct ShaderRecipe {
    const char* name;   // the program's handle in render/Shaders.h, e.g. "wagonProgram"
    int count;          // sources used, 1..5
    ShaderSource sources[5];
};

constexpr int kShaderRecipeCount = 13;

// The programs in build order. "light.vert" is a library of lighting functions compiled into
// every program (and stage) that lists it; "woodgrain.frag" is the wood's colour, shared by the
// title's, the night's and the timber's baking program.
extern const ShaderRecipe kShaderRecipes[kShaderRecipeCount];

}  // namespace render
