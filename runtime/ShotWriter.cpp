// ShotWriter: a DevIL image of its own for each shot; DevIL writes the rows top first.
#include "runtime/ShotWriter.h"

#include <IL/il.h>

namespace rt {

bool saveShot(const std::string& path, const uint8_t* rgb, int width, int height, std::string& error) {
    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    ilEnable(IL_FILE_OVERWRITE);
    // The pixels start with the bottom row: a lower-left origin.
    bool ok = ilTexImage(width, height, 1, 3, IL_RGB, IL_UNSIGNED_BYTE,
                         const_cast<uint8_t*>(rgb)) == IL_TRUE;
    if (ok) {
        ilRegisterOrigin(IL_ORIGIN_LOWER_LEFT);
        ok = ilSave(IL_PNG, path.c_str()) == IL_TRUE;
    }
    const ILenum code = ilGetError();
    ilDeleteImages(1, &image);
    if (!ok) error = "cannot write shot " + path + " (DevIL error " + std::to_string(code) + ")";
    return ok;
}

}  // namespace rt
