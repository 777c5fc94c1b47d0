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
        for (GLenum face : kFaces) uploadCubeFace(face, image);
        SDL_FreeSurface(image);
    }
    setCubeMapParameters();
    return cube;
}

}  // namespace scn
