// Shader programs built from the GLSL sources in the working directory, and uniforms by name.
#include "render/Shaders.h"

#include <cstdio>
#include <initializer_list>

#include "core/Console.h"
#include "render/TextFile.h"

GLuint wagonProgram, torchProgram, nimbrelProgram, singerProgram, lightmapProgram,
    shadowmapProgram, waterProgram, woodProgram, woodNightProgram, timberProgram,
    grainBakeProgram, rockProgram;

namespace {

struct Source {
    const char* path;
    GLenum stage;
};

struct ProgramRecipe {
    GLuint* handle;
    int count;
    Source sources[5];
};

const GLenum V = GL_VERTEX_SHADER;
const GLenum F = GL_FRAGMENT_SHADER;

// Which sources make which program, in attach order. "light.vert" is a library of lighting
// functions compiled into every program (and stage) that lists it; "woodgrain.frag" is the wood's
// colour, shared by the title's, the night's and the timber's baking program.
const ProgramRecipe kPrograms[12] = {
    {&wagonProgram, 3, {{"light.vert", V}, {"wagon-trough.vert", V}, {"wagon-trough.frag", F}}},
    {&torchProgram, 2, {{"torch.vert", V}, {"torch.frag", F}}},
    {&nimbrelProgram, 2, {{"nimbrel.vert", V}, {"nimbrel.frag", F}}},
    {&singerProgram, 2, {{"singer.vert", V}, {"singer.frag", F}}},
    {&lightmapProgram, 2, {{"lightmap.vert", V}, {"lightmap.frag", F}}},
    {&shadowmapProgram, 2, {{"shadowmap.vert", V}, {"shadowmap.frag", F}}},
    {&waterProgram, 3, {{"light.vert", V}, {"water.vert", V}, {"water.frag", F}}},
    {&woodProgram, 5,
     {{"light.vert", V}, {"light.vert", F}, {"wood.vert", V}, {"woodgrain.frag", F},
      {"wood.frag", F}}},
    {&woodNightProgram, 4,
     {{"light.vert", F}, {"wood-night.vert", V}, {"woodgrain.frag", F}, {"wood-night.frag", F}}},
    {&timberProgram, 4,
     {{"light.vert", V}, {"light.vert", F}, {"wood.vert", V}, {"timber.frag", F}}},
    {&grainBakeProgram, 4,
     {{"light.vert", F}, {"grain-bake.vert", V}, {"woodgrain.frag", F}, {"grain-bake.frag", F}}},
    {&rockProgram, 4,
     {{"light.vert", V}, {"light.vert", F}, {"rock.vert", V}, {"rock.frag", F}}},
};

}  // namespace

void compileShaderFile(const char* path, GLuint shader) {
    char* text = render::readTextFile(path);
    const bool haveSource = text != nullptr;
    // A missing or empty source compiles nothing; the compile then fails and says so.
    const char* source = haveSource ? text : "";
    glShaderSource(shader, 1, &source, nullptr);
    delete[] text;
    glCompileShader(shader);
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    printf("i> %s shader state %d\n", path, status == GL_TRUE && haveSource ? 1 : 0);
    char log[256];
    GLsizei length = 0;
    glGetShaderInfoLog(shader, sizeof log, &length, log);
    log[length < 255 ? length : 255] = '\0';
    printf("%s", log);
}

void buildShaderPrograms() {
    for (const ProgramRecipe& recipe : kPrograms) {
        const GLuint program = glCreateProgram();
        *recipe.handle = program;
        GLuint shaders[5];
        for (int i = 0; i < recipe.count; ++i)
            shaders[i] = glCreateShader(recipe.sources[i].stage);
        for (int i = 0; i < recipe.count; ++i)
            compileShaderFile(recipe.sources[i].path, shaders[i]);
        for (int i = 0; i < recipe.count; ++i) glAttachShader(program, shaders[i]);
        for (int i = recipe.count - 1; i >= 0; --i) glDeleteShader(shaders[i]);
        glLinkProgram(program);
    }
    fflush(stdout);
    for (GLuint wood : {woodProgram, woodNightProgram, grainBakeProgram}) {
        glUseProgram(wood);
        setUniform3f(wood, "ConstantColor", 0.2f, 0.1f, 0.0f);
        setUniform3f(wood, "DiffuseColor", 0.8f, 0.3f, 0.0f);
    }
    glUseProgram(0);
}

GLint uniformLocation(GLuint program, const char* name) {
    if (program == 0) return -1;
    const GLint location = glGetUniformLocation(program, name);
    if (location == -1) core::warn("no such uniform named \"%s\"", name);
    return location;
}

void setUniform1f(GLuint program, const char* name, float v) {
    glUniform1f(uniformLocation(program, name), v);
}
void setUniform1i(GLuint program, const char* name, int v) {
    glUniform1i(uniformLocation(program, name), v);
}
void setUniform2f(GLuint program, const char* name, float a, float b) {
    glUniform2f(uniformLocation(program, name), a, b);
}
void setUniform3f(GLuint program, const char* name, float a, float b, float c) {
    glUniform3f(uniformLocation(program, name), a, b, c);
}
void setUniform4f(GLuint program, const char* name, float a, float b, float c, float d) {
    glUniform4f(uniformLocation(program, name), a, b, c, d);
}
void setUniform3fv(GLuint program, const char* name, int count, const float* v) {
    glUniform3fv(uniformLocation(program, name), count, v);
}
void setUniformMatrix4fv(GLuint program, const char* name, const float* m) {
    glUniformMatrix4fv(uniformLocation(program, name), 1, GL_FALSE, m);
}
