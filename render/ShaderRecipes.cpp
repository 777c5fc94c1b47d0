// The programs' sources in build and attach order.
#include "render/ShaderRecipes.h"

namespace render {

namespace {
// Short stage names keep each row's source list compact.
constexpr ShaderStage V = ShaderStage::Vertex;
constexpr ShaderStage F = ShaderStage::Fragment;
}  // namespace

// Each row gives the program's name, the number of sources that follow, and those sources with
// their stage in attach order. The same file can appear under both stages, as light.vert does in
// several rows, and it is then compiled once for each stage.
const ShaderRecipe kShaderRecipes[kShaderRecipeCount] = {
    {"wagonProgram", 3, {{"light.vert", V}, {"wagon-trough.vert", V}, {"wagon-trough.frag", F}}},
    {"torchProgram", 2, {{"torch.vert", V}, {"torch.frag", F}}},
    {"nimbrelProgram", 2, {{"nimbrel.vert", V}, {"nimbrel.frag", F}}},
    {"singerProgram", 2, {{"singer.vert", V}, {"singer.frag", F}}},
    {"lightmapProgram", 2, {{"lightmap.vert", V}, {"lightmap.frag", F}}},
    {"shadowmapProgram", 2, {{"shadowmap.vert", V}, {"shadowmap.frag", F}}},
    {"waterProgram", 3, {{"light.vert", V}, {"water.vert", V}, {"water.frag", F}}},
    {"woodProgram", 5,
     {{"light.vert", V}, {"light.vert", F}, {"wood.vert", V}, {"woodgrain.frag", F},
      {"wood.frag", F}}},
    {"woodNightProgram", 4,
     {{"light.vert", F}, {"wood-night.vert", V}, {"woodgrain.frag", F}, {"wood-night.frag", F}}},
    {"timberProgram", 4,
     {{"light.vert", V}, {"light.vert", F}, {"wood.vert", V}, {"timber.frag", F}}},
    {"grainBakeProgram", 4,
     {{"light.vert", F}, {"grain-bake.vert", V}, {"woodgrain.frag", F}, {"grain-bake.frag", F}}},
    {"rockProgram", 4,
     {{"light.vert", V}, {"light.vert", F}, {"rock.vert", V}, {"rock.frag", F}}},
    {"frameEdgeProgram", 2, {{"frame-edge.vert", V}, {"frame-edge.frag", F}}},
};

}  // namespace render
