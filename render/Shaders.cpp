// Shader programs built from the GLSL sources in the working directory, and uniforms by name.
#include "render/GlState.h"
#include "render/Shaders.h"

#include <cstdio>
#include <initializer_list>
#include <string>

#include "core/Console.h"
#include "render/ShaderRecipes.h"
#include "render/TextFile.h"

GLuint wagonProgram, torchProgram, nimbrelProgram, singerProgram, lightmapProgram,
    shadowmapProgram, waterProgram, woodProgram, woodNightProgram, timberProgram,
    grainBakeProgram, rockProgram;

namespace {

// The handles in the order of render::kShaderRecipes.
GLuint* const kHandles[render::kShaderRecipeCount] = {
    &wagonProgram,  &torchProgram,     &nimbrelProgram,   &singerProgram,
    &lightmapProgram, &shadowmapProgram, &waterProgram,   &woodProgram,
    &woodNightProgram, &timberProgram, &grainBakeProgram, &rockProgram,
};

// The driver's link log as one line: line ends become "; ", trailing blanks dropped.
std::string oneLineLog(GLuint program) {
    char log[1024];
    GLsizei length = 0;
    glGetProgramInfoLog(program, sizeof log, &length, log);
    std::string text;
    bool lineEnded = false;
    for (GLsizei i = 0; i < length && i < static_cast<GLsizei>(sizeof log); ++i) {
        const char c = log[i];
        if (c == '\n' || c == '\r') {
            lineEnded = true;
            continue;
        }
        if (lineEnded && !text.empty()) text += "; ";
        lineEnded = false;
        text += c;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text.empty() ? "no log" : text;
}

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
    for (int p = 0; p < render::kShaderRecipeCount; ++p) {
        const render::ShaderRecipe& recipe = render::kShaderRecipes[p];
        const GLuint program = glCreateProgram();
        *kHandles[p] = program;
        GLuint shaders[5];
        for (int i = 0; i < recipe.count; ++i)
            shaders[i] = glCreateShader(recipe.sources[i].stage == render::ShaderStage::Vertex
                                            ? GL_VERTEX_SHADER
                                            : GL_FRAGMENT_SHADER);
        for (int i = 0; i < recipe.count; ++i)
            compileShaderFile(recipe.sources[i].path, shaders[i]);
        for (int i = 0; i < recipe.count; ++i) glAttachShader(program, shaders[i]);
        for (int i = recipe.count - 1; i >= 0; --i) glDeleteShader(shaders[i]);
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            fflush(stdout);  // the sources' state lines first
            core::warn("%s did not link: %s", recipe.name, oneLineLog(program).c_str());
        }
    }
    fflush(stdout);
    for (GLuint wood : {woodProgram, woodNightProgram, grainBakeProgram}) {
        render::useProgram(wood);
        setUniform3f(wood, "ConstantColor", 0.2f, 0.1f, 0.0f);
        setUniform3f(wood, "DiffuseColor", 0.8f, 0.3f, 0.0f);
    }
    render::useProgram(0);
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
