// Shader programs built from the GLSL sources in the working directory, and uniforms by name.
#include "render/GlState.h"
#include "render/Shaders.h"

#include <cstdio>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "core/Console.h"
#include "render/ShaderRecipes.h"
#include "render/TextFile.h"

GLuint wagonProgram, torchProgram, nimbrelProgram, singerProgram, lightmapProgram,
    shadowmapProgram, waterProgram, woodProgram, woodNightProgram, timberProgram,
    grainBakeProgram, rockProgram, frameEdgeProgram;

namespace {

// The handles in the order of render::kShaderRecipes.
GLuint* const kHandles[render::kShaderRecipeCount] = {
    &wagonProgram,  &torchProgram,     &nimbrelProgram,   &singerProgram,
    &lightmapProgram, &shadowmapProgram, &waterProgram,   &woodProgram,
    &woodNightProgram, &timberProgram, &grainBakeProgram, &rockProgram, &frameEdgeProgram,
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

// Each linked program's active uniforms by name ("LightPositions" and "LightPositions[0]" alike
// for an array), read once after linking.
std::map<GLuint, std::map<std::string, GLint>> uniformTables;
// (program, name) pairs already reported missing.
std::set<std::pair<GLuint, std::string>> missingUniforms;

void readUniformTable(GLuint program) {
    std::map<std::string, GLint>& table = uniformTables[program];
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof name, &length, &size, &type, name);
        if (length <= 0) continue;
        std::string key(name, static_cast<size_t>(length));
        if (key.compare(0, 3, "gl_") == 0) continue;  // built-in state, not ours to set
        const GLint location = glGetUniformLocation(program, key.c_str());
        if (location < 0) continue;
        table[key] = location;
        const size_t bracket = key.find('[');
        if (bracket != std::string::npos) table[key.substr(0, bracket)] = location;
    }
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
        } else {
            readUniformTable(program);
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
    const auto found = uniformTables.find(program);
    if (found != uniformTables.end()) {
        const auto at = found->second.find(name);
        if (at != found->second.end()) return at->second;
    }
    // Once per program and name: a handle is looked up once, a name set by name every frame.
    if (missingUniforms.insert({program, name}).second)
        core::warn("no such uniform named \"%s\"", name);
    return -1;
}

bool programLinked(GLuint program) {
    return program != 0 && uniformTables.count(program) != 0;
}

void setUniform1f(GLint location, float v) { glUniform1f(location, v); }
void setUniform1i(GLint location, int v) { glUniform1i(location, v); }
void setUniform2f(GLint location, float a, float b) { glUniform2f(location, a, b); }
void setUniform3f(GLint location, float a, float b, float c) { glUniform3f(location, a, b, c); }
void setUniform4f(GLint location, float a, float b, float c, float d) {
    glUniform4f(location, a, b, c, d);
}
void setUniform3fv(GLint location, int count, const float* v) { glUniform3fv(location, count, v); }
void setUniformMatrix4fv(GLint location, const float* m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, m);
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
