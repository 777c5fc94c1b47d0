// Every program, compiled and linked by the Khronos reference compiler (glslangValidator) from
// the demo's own recipe table: the same sources, stages and order as the start-up builds it.
// llvmpipe accepts code that stricter drivers reject; the reference compiler does not.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "render/ShaderRecipes.h"
#include "render/Shaders.h"

namespace {

struct Verdict {
    bool passed;
    std::string output;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A scratch folder removed with the object.
struct ScratchDir {
    std::string path;
    ScratchDir() {
        char name[] = "/tmp/nimbrel-glslang-XXXXXX";
        path = mkdtemp(name) ? name : "";
    }
    ~ScratchDir() {
        if (!path.empty()) std::system(("rm -rf '" + path + "'").c_str());
    }
};

// Links the recipe's sources, read from folder, with glslangValidator. The validator takes a
// source's stage from its file name, so each one is copied under a name ending in its stage
// ("light.vert" used as a fragment shader becomes "<n>-light.vert.frag").
Verdict validate(const render::ShaderRecipe& recipe, const std::string& folder) {
    ScratchDir scratch;
    std::string command = "glslangValidator -l";
    for (int i = 0; i < render::sourceCount(recipe); ++i) {
        const render::ShaderSource& s = recipe.sources[i];
        const std::string copy = scratch.path + "/" + std::to_string(i) + "-" + s.path +
                                 (s.stage == render::ShaderStage::Vertex ? ".vert" : ".frag");
        std::ofstream(copy, std::ios::binary) << readFile(folder + "/" + s.path);
        command += " '" + copy + "'";
    }
    command += " 2>&1";
    Verdict verdict{false, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return verdict;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) verdict.output += buffer;
    const int status = pclose(pipe);
    verdict.passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return verdict;
}

// What a row says of its uniforms and its sources do not: "<name>: not declared" or
// "<name>: declared <glsl type>", one per mismatch. A declaration is "uniform <type> <name>"
// (an array "<name>[n]" for Vec3Array), in any of the row's sources.
std::vector<std::string> uniformMismatches(const render::ShaderRecipe& recipe,
                                           const std::string& folder) {
    std::string text;
    for (int i = 0; i < render::sourceCount(recipe); ++i)
        text += readFile(folder + "/" + recipe.sources[i].path) + "\n";
    std::vector<std::string> faults;
    for (int u = 0; u < render::uniformCount(recipe); ++u) {
        const render::UniformSpec& spec = recipe.uniforms[u];
        std::string declared;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string keyword, type, name;
            words >> keyword >> type >> name;
            if (keyword != "uniform") continue;
            const size_t end = name.find_first_of("[;");
            const bool array = end != std::string::npos && name[end] == '[';
            if (name.substr(0, end) != spec.name) continue;
            declared = array ? type + "[]" : type;
        }
        if (declared.empty())
            faults.push_back(std::string(spec.name) + ": not declared");
        else if (declared != render::uniformTypeName(spec.type))
            faults.push_back(std::string(spec.name) + ": declared " + declared);
    }
    return faults;
}

}  // namespace

// Every uniform a row lists is declared in the row's sources with the row's type: a mistyped name
// fails here, and at start-up with a "w> " line, rather than setting nothing at draw time.
TEST(ShaderRecipes, RowsListUniformsTheirSourcesDeclare) {
    for (const render::ShaderRecipe& recipe : render::kShaderRecipes)
        EXPECT_EQ(uniformMismatches(recipe, NIMBREL_DATA_DIR), std::vector<std::string>())
            << recipe.name;
    // The check itself: a name the source lacks, and one of another type.
    ScratchDir folder;
    std::ofstream(folder.path + "/b.frag")
        << "#version 110\nuniform vec3 Tint;\nuniform vec3 Lights[4];\n"
           "void main() { gl_FragColor = vec4(Tint + Lights[0], 1.0); }\n";
    const render::ShaderRecipe row = {
        "testProgram",
        {{"b.frag", render::ShaderStage::Fragment}},
        {{"Tint", render::UniformType::Float}, {"Lights", render::UniformType::Vec3Array},
         {"Tnit", render::UniformType::Vec3}}};
    EXPECT_EQ(uniformMismatches(row, folder.path),
              (std::vector<std::string>{"Tint: declared vec3", "Tnit: not declared"}));
}

// Handles are found in the table at compile time, by program and name.
TEST(ShaderRecipes, HandlesNameTheirRowAndSlot) {
    constexpr render::ProgramRef water = render::programNamed("waterProgram");
    constexpr auto phase = render::uniformNamed<render::FloatUniform>(water, "Phase");
    static_assert(phase.program == water.index, "the handle's program is the row it was found in");
    const render::ShaderRecipe& row = render::kShaderRecipes[water.index];
    EXPECT_STREQ(row.name, "waterProgram");
    EXPECT_STREQ(row.uniforms[phase.slot].name, "Phase");
    EXPECT_EQ(row.uniforms[phase.slot].type, render::UniformType::Float);
    // Every row's name is unique, so a name finds one row.
    for (int p = 0; p < render::kShaderRecipeCount; ++p)
        EXPECT_EQ(render::programNamed(render::kShaderRecipes[p].name).index, p);
}

TEST(ShaderRecipes, ReferenceCompilerLinksEveryProgram) {
    ASSERT_EQ(std::system("glslangValidator --version >/dev/null 2>&1"), 0)
        << "glslangValidator missing (Debian package glslang-tools)";
    for (const render::ShaderRecipe& recipe : render::kShaderRecipes) {
        ASSERT_GE(render::sourceCount(recipe), 1);
        for (int i = 0; i < render::sourceCount(recipe); ++i)
            EXPECT_EQ(readFile(std::string(NIMBREL_DATA_DIR) + "/" + recipe.sources[i].path)
                          .rfind("#version 110", 0),
                      0u)
                << recipe.sources[i].path << " starts with #version 110";
        const Verdict v = validate(recipe, NIMBREL_DATA_DIR);
        EXPECT_TRUE(v.passed) << recipe.name << ":\n" << v.output;
    }
}

// The check itself can fail: a source that redefines a built-in (noise2 returns a vec2 in GLSL
// 1.10), a stage without main, or a call to a function nobody defines.
TEST(ShaderRecipes, ReferenceCompilerRejectsWhatStrictDriversReject) {
    ScratchDir folder;
    const struct {
        const char* vertex;
        const char* fragment;
        const char* fault;
    } cases[] = {
        {"#version 110\nvoid main() { gl_Position = ftransform(); }\n",
         "#version 110\nfloat noise2(vec2 p) { return p.x; }\n"
         "void main() { gl_FragColor = vec4(noise2(vec2(0.5))); }\n",
         "a built-in's name"},
        {"#version 110\nvoid main() { gl_Position = ftransform(); }\n",
         "#version 110\nfloat glow(float x) { return x; }\n", "no main"},
        {"#version 110\nvoid main() { gl_Position = ftransform(); }\n",
         "#version 110\nfloat glow(float x);\nvoid main() { gl_FragColor = vec4(glow(1.0)); }\n",
         "an undefined function"},
    };
    for (const auto& c : cases) {
        std::ofstream(folder.path + "/a.vert") << c.vertex;
        std::ofstream(folder.path + "/a.frag") << c.fragment;
        const render::ShaderRecipe recipe = {
            "testProgram",
            {{"a.vert", render::ShaderStage::Vertex}, {"a.frag", render::ShaderStage::Fragment}},
            {}};
        EXPECT_FALSE(validate(recipe, folder.path).passed) << c.fault;
    }
    // And the same pair, mended, passes.
    std::ofstream(folder.path + "/a.frag")
        << "#version 110\nvoid main() { gl_FragColor = vec4(1.0); }\n";
    const render::ShaderRecipe good = {
        "testProgram",
        {{"a.vert", render::ShaderStage::Vertex}, {"a.frag", render::ShaderStage::Fragment}},
        {}};
    const Verdict v = validate(good, folder.path);
    EXPECT_TRUE(v.passed) << v.output;
}
