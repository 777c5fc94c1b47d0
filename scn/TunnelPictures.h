// TunnelPictures: the rock texture and the single-picture cube maps of the mine ride.
#pragma once
#include <GL/glew.h>

#include <string>

namespace scn {

// The picture at path as a 2D texture on the active unit, left bound; 0 (with
// "w> picture missing: <path>") when it cannot be loaded.
GLuint loadPictureTexture(const std::string& path);

// A new cube map on the active unit, left bound, with the picture at path on all six faces as
// 24-bit RGB (converted when it decodes to anything else); linear, clamped to edge. When the
// picture cannot be loaded it warns "w> picture missing: <path>" and the faces stay empty.
GLuint loadPictureCubeMap(const std::string& path);

}  // namespace scn
