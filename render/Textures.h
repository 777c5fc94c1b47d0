// Textures: SDL images and rendered text to GL textures (RGBA8, no mipmaps), and cube maps;
// the filter of a texture whose maker builds its mipmaps.
#pragma once
#include <GL/glew.h>
#include <SDL.h>

#include <string>

// The image at its own size; 0 when image is null or the copy fails. Leaves it bound to 2D.
GLuint surfaceToTexture(SDL_Surface* image);
// The image padded to powers of two (transparent black elsewhere); writes the covered
// rectangle (s0, t0, s1, t1) into rect even when it returns 0.
GLuint textSurfaceToTexture(SDL_Surface* image, float rect[4]);
// The picture at path (PNG or JPEG), or null with "w> <what> missing: <path>".
SDL_Surface* loadPicture(const std::string& path, const char* what);
// image as a 2D texture on the active unit, left bound (mipmapped as loadPictureTexture); 0 when
// image is null.
GLuint pictureTexture(SDL_Surface* image, bool mipmapped);
// The picture at path as a 2D texture on the active unit, left bound; 0 (with the warning of
// loadPicture) when it cannot be loaded. mipmapped: with its smaller levels, for a picture drawn
// smaller than it is (the filters stay nearest until the drawing picks its own).
GLuint loadPictureTexture(const std::string& path, const char* what = "picture",
                          bool mipmapped = false);
// loadPictureTexture, clamped at its edges and filtered nearest (no texel of the far edge bleeds
// in); 0 when the picture is missing.
GLuint loadClampedPictureTexture(const std::string& path);
// A new cube map on the active unit, left bound, with the picture at path on all six faces;
// linear, clamped to edge. Without the picture it warns as loadPicture and the faces stay empty.
GLuint loadPictureCubeMap(const std::string& path);
// Cube map from base + "_negative_x.jpg" ... "_positive_z.jpg"; a missing face stays empty.
GLuint loadCubeMap(const char* base);
// Uploads image as level 0 of a cube-map face (GL_RGBA from 24-bit RGB rows), converting it
// first when it is not tightly packed R, G, B; null uploads nothing.
void uploadCubeFace(GLenum face, SDL_Surface* image);
// Clamp-to-edge in s and t, linear filters, on the bound cube map.
void setCubeMapParameters();
// Trilinear minification (GL_LINEAR_MIPMAP_LINEAR) on the texture bound to target, whose mipmaps
// its maker provides, and up to maxAnisotropy samples along a slanted footprint where the driver
// offers anisotropic filtering (GL_EXT_texture_filter_anisotropic, capped at the driver's most)
// at a bearable cost: not on Mesa's software rasterisers.
void setMipmappedFilter(GLenum target, float maxAnisotropy);
// The sized depth format of the window's depth buffer (GL_DEPTH_COMPONENT16/24/32), so that a
// depth texture of this format takes a window copy as a plain memory copy, with no conversion.
GLint windowDepthFormat();
// An empty window-sized 2D texture (none allocated while the window has no size), clamped,
// with the given filter for both directions; bound to the active unit.
GLuint emptyWindowTexture(GLint internalFormat, GLenum format, GLenum type, GLint filter);
// emptyWindowTexture in windowDepthFormat(), linear, comparing R <= texture (for shadow2D
// lookups); bound to the active unit.
GLuint emptyShadowTexture();
// Copies the whole window into level 0 of the bound 2D texture, whose size is width x height:
// in place when that is the window's size, otherwise reallocated in internalFormat (a depth
// format for GL_DEPTH_COMPONENT) and width, height updated. Returns once the copy is finished.
void copyWindowToTexture(GLint internalFormat, int& width, int& height);
