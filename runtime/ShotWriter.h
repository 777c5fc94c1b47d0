// ShotWriter: one frame saved as a PNG file through DevIL.
#pragma once
#include <cstdint>
#include <string>

namespace rt {

// Saves width x height RGB pixels, bottom row first (as glReadPixels gives them), as a PNG file
// at path, replacing it. False with the reason in error.
bool saveShot(const std::string& path, const uint8_t* rgb, int width, int height, std::string& error);

}  // namespace rt
