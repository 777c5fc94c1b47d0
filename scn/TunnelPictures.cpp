// TunnelPictures: loads the ride's pictures with SDL_image and uploads them as GL textures.
#include "scn/TunnelPictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "render/Textures.h"

namespace scn {

namespace {

// Loads a picture, warning with its path when that fails.
SDL_Surface* loadPicture(const std::string& path) {
    SDL_Surface* image = IMG_Load(path.c_str());
    if (!image) fprintf(stderr, "w> picture missing: %s\n", path.c_str());
    return image;
}

// True when the surface already is tightly packed R, G, B bytes with rows padded to 4 bytes
// (GL's default unpack alignment).
bool isPackedRgb(const SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    const int rowBytes = (s->w * 3 + 3) & ~3;
    return f->BytesPerPixel == 3 && f->Rmask == 0x0000FF && f->Gmask == 0x00FF00 &&
           f->Bmask == 0xFF0000 && s->pitch == rowBytes;
}

}  // namespace

GLuint loadPictureTexture(const std::string& path) {
    SDL_Surface* image = loadPicture(path);
    if (!image) return 0;
    const GLuint texture = surfaceToTexture(image);
    SDL_FreeSurface(image);
    return texture;
}

GLuint loadPictureCubeMap(const std::string& path) {
    static const GLenum kFaces[6] = {
        GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y,
        GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, GL_TEXTURE_CUBE_MAP_POSITIVE_X,
        GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_POSITIVE_Z};
    SDL_Surface* image = loadPicture(path);
    GLuint cube = 0;
    glGenTextures(1, &cube);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
    if (image) {
        SDL_Surface* rgb = image;
        if (!isPackedRgb(image)) {
            rgb = SDL_CreateRGBSurface(SDL_SWSURFACE, image->w, image->h, 24, 0x0000FF, 0x00FF00,
                                       0xFF0000, 0);
            if (rgb) {
                SDL_SetAlpha(image, 0, 0);  // copy colour only; alpha is not blended in
                SDL_BlitSurface(image, nullptr, rgb, nullptr);
            }
        }
        if (rgb)
            for (GLenum face : kFaces)
                glTexImage2D(face, 0, GL_RGBA, rgb->w, rgb->h, 0, GL_RGB, GL_UNSIGNED_BYTE,
                             rgb->pixels);
        if (rgb && rgb != image) SDL_FreeSurface(rgb);
        SDL_FreeSurface(image);
    }
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    return cube;
}

}  // namespace scn
