// Shader programs built from the GLSL sources in the working directory, and their typed uniforms.
#include "render/GlState.h"
#include "render/Shaders.h"

#include <cassert>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "core/Console.h"
#include "render/ShaderRecipes.h"
#include "render/TextFile.h"

namespace {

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

// Each program's GL name, whether it linked, and its uniforms' locations in the order of its row
// (-1: the linked program lacks it).
GLuint programs[render::kShaderRecipeCount];
bool linked[render::kShaderRecipeCount];
GLint locations[render::kShaderRecipeCount][render::kMaxUniforms];
// The value each uniform was last given through render::set (arrays are not kept).
struct Held {
    bool known = false;
    std::size_t bytes = 0;
    unsigned char value[16 * sizeof(float)];
};
Held holding[render::kShaderRecipeCount][render::kMaxUniforms];

// The GL type a uniform of the table's type has.
GLenum glType(render::UniformType type) {
    using render::UniformType;
    switch (type) {
        case UniformType::Float: return GL_FLOAT;
        case UniformType::Int: return GL_INT;
        case UniformType::Vec2: return GL_FLOAT_VEC2;
        case UniformType::Vec3: return GL_FLOAT_VEC3;
        case UniformType::Vec4: return GL_FLOAT_VEC4;
        case UniformType::Vec3Array: return GL_FLOAT_VEC3;
        case UniformType::Mat4: return GL_FLOAT_MAT4;
        case UniformType::Sampler2D: return GL_SAMPLER_2D;
        case UniformType::SamplerCube: return GL_SAMPLER_CUBE;
        case UniformType::Sampler2DShadow: return GL_SAMPLER_2D_SHADOW;
    }
    return 0;
}

// Finds the row's uniforms among the linked program's active ones ("LightPositions[0]" stands
// for the array), keeps their locations and reports those missing or of another type.
void readUniforms(int p) {
    const render::ShaderRecipe& recipe = render::kShaderRecipes[p];
    const GLuint program = programs[p];
    std::map<std::string, GLenum> active;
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
        const size_t bracket = key.find('[');
        if (bracket != std::string::npos) key.resize(bracket);
        active[key] = type;
    }
    for (int u = 0; u < render::uniformCount(recipe); ++u) {
        const render::UniformSpec& spec = recipe.uniforms[u];
        const auto found = active.find(spec.name);
        locations[p][u] = -1;
        if (found == active.end()) {
            core::warn("no such uniform named \"%s\"", spec.name);
            continue;
        }
        if (found->second != glType(spec.type)) {
            core::warn("%s's uniform \"%s\" is not the table's %s", recipe.name, spec.name,
                       render::uniformTypeName(spec.type));
            continue;
        }
        locations[p][u] = glGetUniformLocation(program, spec.name);
    }
}

}  // namespace

void render::compileShaderFile(const char* path, GLuint shader) {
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

void render::buildShaderPrograms() {
    for (int p = 0; p < render::kShaderRecipeCount; ++p) {
        const render::ShaderRecipe& recipe = render::kShaderRecipes[p];
        const int sources = render::sourceCount(recipe);
        const GLuint program = glCreateProgram();
        programs[p] = program;
        GLuint shaders[render::kMaxSources];
        for (int i = 0; i < sources; ++i)
            shaders[i] = glCreateShader(recipe.sources[i].stage == render::ShaderStage::Vertex
                                            ? GL_VERTEX_SHADER
                                            : GL_FRAGMENT_SHADER);
        for (int i = 0; i < sources; ++i) compileShaderFile(recipe.sources[i].path, shaders[i]);
        for (int i = 0; i < sources; ++i) glAttachShader(program, shaders[i]);
        for (int i = sources - 1; i >= 0; --i) glDeleteShader(shaders[i]);
        glLinkProgram(program);
        GLint status = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &status);
        linked[p] = status == GL_TRUE;
        fflush(stdout);  // the sources' state lines first
        if (!linked[p]) {
            core::warn("%s did not link: %s", recipe.name, oneLineLog(program).c_str());
            for (int u = 0; u < render::kMaxUniforms; ++u) locations[p][u] = -1;
        } else {
            readUniforms(p);
        }
    }
    fflush(stdout);
    render::useProgram(0);
}

namespace render {

GLuint programName(ProgramRef program) {
    if (program.index < 0) return 0;
    assert(program.index < kShaderRecipeCount);
    assert(programs[program.index] != 0 && "a program used before it was built");
    return programs[program.index];
}

bool programLinked(ProgramRef program) {
    return program.index >= 0 && linked[program.index];
}

void use(ProgramRef program) { useProgram(programName(program)); }

const char* uniformTypeName(UniformType type) {
    switch (type) {
        case UniformType::Float: return "float";
        case UniformType::Int: return "int";
        case UniformType::Vec2: return "vec2";
        case UniformType::Vec3: return "vec3";
        case UniformType::Vec4: return "vec4";
        case UniformType::Vec3Array: return "vec3[]";
        case UniformType::Mat4: return "mat4";
        case UniformType::Sampler2D: return "sampler2D";
        case UniformType::SamplerCube: return "samplerCube";
        case UniformType::Sampler2DShadow: return "sampler2DShadow";
    }
    return "?";
}

namespace {

// The uniform's location with its program made current; -1 (and nothing made current) for none.
template <UniformType T>
GLint current(Uniform<T> u) {
    if (u.program < 0) return -1;
    assert(programs[u.program] != 0 && "a program used before it was built");
    useProgram(programs[u.program]);
    return locations[u.program][u.slot];
}

}  // namespace

// Sets a uniform only when its value differs from the one it holds: the passes declare their
// values anew every frame, and a driver may revalidate state on every set, even of the same value.
template <UniformType T, class Setter>
void setIfChanged(Uniform<T> u, const void* value, std::size_t bytes, Setter setter) {
    const GLint at = current(u);
    if (at < 0) return;
    Held& held = holding[u.program][u.slot];
    if (held.known && held.bytes == bytes && std::memcmp(held.value, value, bytes) == 0) return;
    held.known = true;
    held.bytes = bytes;
    std::memcpy(held.value, value, bytes);
    setter(at);
}

void set(FloatUniform u, float v) {
    setIfChanged(u, &v, sizeof v, [&](GLint at) { glUniform1f(at, v); });
}
void set(IntUniform u, int v) {
    setIfChanged(u, &v, sizeof v, [&](GLint at) { glUniform1i(at, v); });
}
void set(Vec2Uniform u, float a, float b) {
    const float v[2] = {a, b};
    setIfChanged(u, v, sizeof v, [&](GLint at) { glUniform2f(at, a, b); });
}
void set(Vec3Uniform u, float a, float b, float c) {
    const float v[3] = {a, b, c};
    setIfChanged(u, v, sizeof v, [&](GLint at) { glUniform3f(at, a, b, c); });
}
void set(Vec4Uniform u, float a, float b, float c, float d) {
    const float v[4] = {a, b, c, d};
    setIfChanged(u, v, sizeof v, [&](GLint at) { glUniform4f(at, a, b, c, d); });
}
void set(Vec3ArrayUniform u, int count, const float* xyz) {
    if (const GLint at = current(u); at >= 0) glUniform3fv(at, count, xyz);
}
void set(Mat4Uniform u, const float* m) {
    setIfChanged(u, m, 16 * sizeof(float), [&](GLint at) { glUniformMatrix4fv(at, 1, GL_FALSE, m); });
}
void set(Sampler2DUniform u, TextureUnit unit) {
    const int v = unit;
    setIfChanged(u, &v, sizeof v, [&](GLint at) { glUniform1i(at, v); });
}
void set(SamplerCubeUniform u, TextureUnit unit) {
    const int v = unit;
    setIfChanged(u, &v, sizeof v, [&](GLint at) { glUniform1i(at, v); });
}
void set(ShadowUniform u, TextureUnit unit) {
    const int v = unit;
    setIfChanged(u, &v, sizeof v, [&](GLint at) { glUniform1i(at, v); });
}

}  // namespace render
