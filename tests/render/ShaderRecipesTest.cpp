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
    for (int i = 0; i < recipe.count; ++i) {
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

}  // namespace

TEST(ShaderRecipes, ReferenceCompilerLinksEveryProgram) {
    ASSERT_EQ(std::system("glslangValidator --version >/dev/null 2>&1"), 0)
        << "glslangValidator missing (Debian package glslang-tools)";
    for (const render::ShaderRecipe& recipe : render::kShaderRecipes) {
        ASSERT_GE(recipe.count, 1);
        ASSERT_LE(recipe.count, 5);
        for (int i = 0; i < recipe.count; ++i)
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
            "testProgram", 2,
            {{"a.vert", render::ShaderStage::Vertex}, {"a.frag", render::ShaderStage::Fragment}}};
        EXPECT_FALSE(validate(recipe, folder.path).passed) << c.fault;
    }
    // And the same pair, mended, passes.
    std::ofstream(folder.path + "/a.frag")
        << "#version 110\nvoid main() { gl_FragColor = vec4(1.0); }\n";
    const render::ShaderRecipe good = {
        "testProgram", 2,
        {{"a.vert", render::ShaderStage::Vertex}, {"a.frag", render::ShaderStage::Fragment}}};
    const Verdict v = validate(good, folder.path);
    EXPECT_TRUE(v.passed) << v.output;
}
