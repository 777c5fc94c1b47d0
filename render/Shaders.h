// Shader programs: the programs of render/ShaderRecipes.h built at start-up, made current and
// given their uniforms through typed handles.
#pragma once
#include <GL/glew.h>

#include "render/ShaderRecipes.h"
#include "render/TextureUnits.h"

namespace render {

// Builds every program of the table from the sources in the working directory (main thread, a
// current context, once), printing "i> <path> shader state <0|1>" and the info log per source,
// "w> <program> did not link: <driver's log>" for a program that does not link, and
// "w> no such uniform named \"<name>\"" once for each row's uniform its linked program lacks (and
// "w> <program>'s uniform \"<name>\" is not the table's <type>" for one of another type), at
// start-up rather than when it is set.
void buildShaderPrograms();

// Compiles the file at path into shader; prints its state line and info log.
void compileShaderFile(const char* path, GLuint shader);

// The program's GL name; 0 for none (the fixed pipeline). Debug builds assert it was built.
GLuint programName(ProgramRef program);
// Whether the program linked when it was built.
bool programLinked(ProgramRef program);
// Makes the program current (through the state cache); none: the fixed pipeline.
void use(ProgramRef program);

// Typed uniform setters: each makes the uniform's program current and sets the value. A handle of
// none, or a uniform its program lacks, sets nothing.
void set(FloatUniform u, float v);
void set(IntUniform u, int v);
void set(Vec2Uniform u, float a, float b);
void set(Vec3Uniform u, float a, float b, float c);
void set(Vec4Uniform u, float a, float b, float c, float d);
void set(Vec3ArrayUniform u, int count, const float* xyz);
void set(Mat4Uniform u, const float* columnMajor16);
void set(Sampler2DUniform u, TextureUnit unit);
void set(SamplerCubeUniform u, TextureUnit unit);
void set(ShadowUniform u, TextureUnit unit);

// The GLSL type's name of a uniform type ("vec3", "sampler2DShadow", ...).
const char* uniformTypeName(UniformType type);

}  // namespace render
