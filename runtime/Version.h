// Version: what --version prints, from the project version CMake knows and the Git revision the
// program was built from.
#pragma once

namespace rt {

// "nimbrel 1.0.0 (git 1c65ec3)" from a Git checkout, "nimbrel 1.0.0" from a source tree without
// Git; one line ending with a newline.
const char* versionLine();

}  // namespace rt
