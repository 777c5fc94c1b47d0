// Shader programs: the thirteen GLSL programs built at start-up, and their uniforms by name or by handle.
#pragma once
#include <GL/glew.h>

#include "render/TextureUnits.h"

// Program handles, created by buildShaderPrograms in this order (that of render::kShaderRecipes);
// never deleted.
extern GLuint wagonProgram, torchProgram, nimbrelProgram, singerProgram, lightmapProgram,
    shadowmapProgram, waterProgram, woodProgram, woodNightProgram, timberProgram,
    grainBakeProgram, rockProgram, frameEdgeProgram;

// Builds the thirteen programs of render::kShaderRecipes from the sources in the working directory,
// printing "i> <path> shader state <0|1>" and the info log per source, and
// "w> <handle> did not link: <driver's log>" for a program that does not link; sets wood's two
// fixed colours.
void buildShaderPrograms();

// Compiles the file at path into shader; prints its state line and info log.
void compileShaderFile(const char* path, GLuint shader);

// Location of a uniform, from the table of the program's active uniforms read once when it was
// linked (no GL call); -1 without program (no warning) or when the program lacks it, which warns
// "w> no such uniform named ..." on stderr once per program and name. Look a uniform set every
// frame up once and keep its location (a handle).
GLint uniformLocation(GLuint program, const char* name);

// Whether program linked when it was built (0 never did).
bool programLinked(GLuint program);

// Uniform setters by name: uniformLocation, then set on the current program. For values set once
// (a scene's start).
void setUniform1f(GLuint program, const char* name, float v);
void setUniform1i(GLuint program, const char* name, int v);
void setUniform2f(GLuint program, const char* name, float a, float b);
void setUniform3f(GLuint program, const char* name, float a, float b, float c);
void setUniform4f(GLuint program, const char* name, float a, float b, float c, float d);
void setUniform3fv(GLuint program, const char* name, int count, const float* v);
void setUniformMatrix4fv(GLuint program, const char* name, const float* columnMajor16);

// Uniform setters by handle (a location from uniformLocation) on the current program; -1 sets
// nothing. For values set every frame or every object.
void setUniform1f(GLint location, float v);
void setUniform1i(GLint location, int v);
void setUniform2f(GLint location, float a, float b);
void setUniform3f(GLint location, float a, float b, float c);
void setUniform4f(GLint location, float a, float b, float c, float d);
void setUniform3fv(GLint location, int count, const float* v);
void setUniformMatrix4fv(GLint location, const float* columnMajor16);
