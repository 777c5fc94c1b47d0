// Shader programs: the twelve GLSL programs built at start-up and the set-uniform-by-name convention.
#pragma once
#include <GL/glew.h>

#include "render/TextureUnits.h"

// Program handles, created by buildShaderPrograms in this order (that of render::kShaderRecipes);
// never deleted.
extern GLuint wagonProgram, torchProgram, nimbrelProgram, singerProgram, lightmapProgram,
    shadowmapProgram, waterProgram, woodProgram, woodNightProgram, timberProgram,
    grainBakeProgram, rockProgram;

// Builds the twelve programs of render::kShaderRecipes from the sources in the working directory,
// printing "i> <path> shader state <0|1>" and the info log per source, and
// "w> <handle> did not link: <driver's log>" for a program that does not link; sets wood's two
// fixed colours.
void buildShaderPrograms();

// Compiles the file at path into shader; prints its state line and info log.
void compileShaderFile(const char* path, GLuint shader);

// Location of a uniform; -1 without program (no lookup). Warns "w> no such uniform named ..."
// on stderr when the program lacks it. Looked up at every call, never cached.
GLint uniformLocation(GLuint program, const char* name);

// Uniform setters: look up by name (with the warning above), then set on the current program.
void setUniform1f(GLuint program, const char* name, float v);
void setUniform1i(GLuint program, const char* name, int v);
void setUniform2f(GLuint program, const char* name, float a, float b);
void setUniform3f(GLuint program, const char* name, float a, float b, float c);
void setUniform4f(GLuint program, const char* name, float a, float b, float c, float d);
void setUniform3fv(GLuint program, const char* name, int count, const float* v);
void setUniformMatrix4fv(GLuint program, const char* name, const float* columnMajor16);
