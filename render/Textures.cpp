// SDL images and rendered text to RGBA textures, and six-picture cube maps.
#include "render/GlState.h"
#include "render/Textures.h"

#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "core/Console.h"
#include "core/State.h"
#include "render/PotSize.h"

namespace {

// Copies image into a new w x h 32-bit surface whose bytes are R, G, B, A (little endian),
// transferring alpha unchanged; uploads it as a nearest-filtered 2D texture, with its smaller
// levels made by the driver when mipmapped.
GLuint uploadRgba(SDL_Surface* image, int w, int h, bool mipmapped = false) {
    SDL_Surface* rgba = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x000000FF, 0x0000FF00,
                                             0x00FF0000, 0xFF000000);
    if (!rgba) return 0;
    const Uint32 savedFlags = image->flags & (SDL_SRCALPHA | SDL_RLEACCELOK);
    const Uint8 savedAlpha = image->format->alpha;
    const bool blended = (image->flags & SDL_SRCALPHA) != 0;
    if (blended) SDL_SetAlpha(image, 0, 0);
    SDL_Rect area = {0, 0, static_cast<Uint16>(image->w), static_cast<Uint16>(image->h)};
    SDL_BlitSurface(image, &area, rgba, nullptr);
    if (blended) SDL_SetAlpha(image, savedFlags, savedAlpha);

    GLuint texture = 0;
    glGenTextures(1, &texture);
    render::bindHere(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    if (mipmapped) glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    SDL_FreeSurface(rgba);
    return texture;
}

}  // namespace

GLuint surfaceToTexture(SDL_Surface* image) {
    if (!image) return 0;
    return uploadRgba(image, image->w, image->h);
}

GLuint textSurfaceToTexture(SDL_Surface* image, float rect[4]) {
    if (!image) {
        rect[0] = rect[1] = rect[2] = rect[3] = 0.f;
        return 0;
    }
    render::coverageRect(image->w, image->h, rect);
    return uploadRgba(image, render::nextPowerOfTwo(image->w), render::nextPowerOfTwo(image->h));
}

namespace {

// True when the surface already is R, G, B bytes with rows padded to 4 bytes (GL's default
// unpack alignment).
bool isPackedRgb(const SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    const int rowBytes = (s->w * 3 + 3) & ~3;
    return f->BytesPerPixel == 3 && f->Rmask == 0x0000FF && f->Gmask == 0x00FF00 &&
           f->Bmask == 0xFF0000 && s->pitch == rowBytes;
}

}  // namespace

void uploadCubeFace(GLenum face, SDL_Surface* image) {
    if (!image) return;
    SDL_Surface* rgb = image;
    if (!isPackedRgb(image)) {
        rgb = SDL_CreateRGBSurface(SDL_SWSURFACE, image->w, image->h, 24, 0x0000FF, 0x00FF00,
                                   0xFF0000, 0);
        if (!rgb) return;
        const Uint32 savedFlags = image->flags & (SDL_SRCALPHA | SDL_RLEACCELOK);
        const Uint8 savedAlpha = image->format->alpha;
        SDL_SetAlpha(image, 0, 0);  // copy colour only; alpha is not blended in
        SDL_BlitSurface(image, nullptr, rgb, nullptr);
        if (savedFlags & SDL_SRCALPHA) SDL_SetAlpha(image, savedFlags, savedAlpha);
    }
    glTexImage2D(face, 0, GL_RGBA, rgb->w, rgb->h, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb->pixels);
    if (rgb != image) SDL_FreeSurface(rgb);
}

void setCubeMapParameters() {
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
}

namespace {

// True on Mesa's software rasterisers (llvmpipe, softpipe, and zink over lavapipe, which names
// llvmpipe), whose anisotropic sampling takes a slow path: even two samples made a tunnel frame
// on llvmpipe five times slower.
bool slowAnisotropy() {
    const GLubyte* name = glGetString(GL_RENDERER);
    if (!name) return true;
    const std::string renderer(reinterpret_cast<const char*>(name));
    return renderer.find("llvmpipe") != std::string::npos ||
           renderer.find("softpipe") != std::string::npos;
}

}  // namespace

void setMipmappedFilter(GLenum target, float maxAnisotropy) {
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    if (!GLEW_EXT_texture_filter_anisotropic || slowAnisotropy()) return;
    GLfloat most = 1.f;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
    glTexParameterf(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(most, maxAnisotropy));
}

namespace {

// The six faces in upload order, with the file-name suffix of each.
const GLenum kCubeFaces[6] = {GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y,
                              GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, GL_TEXTURE_CUBE_MAP_POSITIVE_X,
                              GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_POSITIVE_Z};
const char* const kCubeSuffixes[6] = {"_negative_x.jpg", "_negative_y.jpg", "_negative_z.jpg",
                                      "_positive_x.jpg", "_positive_y.jpg", "_positive_z.jpg"};

// A new cube map, bound on the active unit.
GLuint newCubeMap() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    render::bindHere(GL_TEXTURE_CUBE_MAP, texture);
    return texture;
}

}  // namespace

SDL_Surface* loadPicture(const std::string& path, const char* what) {
    SDL_Surface* image = IMG_Load(path.c_str());
    if (!image) core::warn("%s missing: %s", what, path.c_str());
    return image;
}

GLuint pictureTexture(SDL_Surface* image, bool mipmapped) {
    if (!image) return 0;
    return mipmapped ? uploadRgba(image, image->w, image->h, true) : surfaceToTexture(image);
}

GLuint loadPictureTexture(const std::string& path, const char* what, bool mipmapped) {
    SDL_Surface* image = loadPicture(path, what);
    const GLuint texture = pictureTexture(image, mipmapped);
    if (image) SDL_FreeSurface(image);
    return texture;
}

GLuint loadClampedPictureTexture(const std::string& path) {
    const GLuint texture = loadPictureTexture(path);
    if (texture == 0) return 0;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    return texture;
}

GLuint loadPictureCubeMap(const std::string& path) {
    SDL_Surface* image = loadPicture(path, "picture");
    const GLuint cube = newCubeMap();
    if (image) {
        for (GLenum face : kCubeFaces) uploadCubeFace(face, image);
        SDL_FreeSurface(image);
    }
    setCubeMapParameters();
    return cube;
}

GLuint loadCubeMap(const char* base) {
    const GLuint texture = newCubeMap();
    for (int i = 0; i < 6; ++i) {
        SDL_Surface* image = loadPicture(std::string(base) + kCubeSuffixes[i], "cube map face");
        if (!image) continue;
        uploadCubeFace(kCubeFaces[i], image);
        SDL_FreeSurface(image);
    }
    setCubeMapParameters();
    return texture;
}

GLint windowDepthFormat() {
    GLint bits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &bits);
    if (bits == 16) return GL_DEPTH_COMPONENT16;
    if (bits == 32) return GL_DEPTH_COMPONENT32;
    return GL_DEPTH_COMPONENT24;
}

GLuint emptyWindowTexture(GLint internalFormat, GLenum format, GLenum type, GLint filter) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    render::bindHere(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    if (windowWidth > 0 && windowHeight > 0)
        glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, windowWidth, windowHeight, 0, format, type,
                     nullptr);
    return texture;
}

GLuint emptyShadowTexture() {
    const GLuint texture =
        emptyWindowTexture(windowDepthFormat(), GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, GL_LINEAR);
    // Outside the map nothing was drawn: a border of the far depth keeps it lit on every driver
    // (GL_CLAMP would blend in the default border, depth 0, where a linear lookup reaches it).
    const GLfloat far[4] = {1.f, 1.f, 1.f, 1.f};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_R_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glTexParameteri(GL_TEXTURE_2D, GL_DEPTH_TEXTURE_MODE, GL_LUMINANCE);
    return texture;
}

void copyWindowToTexture(GLint internalFormat, int& width, int& height) {
    if (width == windowWidth && height == windowHeight) {
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, windowWidth, windowHeight);
    } else {
        const GLint format =
            internalFormat == GL_DEPTH_COMPONENT ? windowDepthFormat() : internalFormat;
        glCopyTexImage2D(GL_TEXTURE_2D, 0, format, 0, 0, windowWidth, windowHeight, 0);
        width = windowWidth;
        height = windowHeight;
    }
    glFinish();
}
