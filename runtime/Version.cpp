// Version: NIMBREL_VERSION comes from project() in CMakeLists.txt, NIMBREL_REVISION from the
// header runtime/Revision.cmake writes at every build.
#include "runtime/Version.h"

#include "NimbrelRevision.h"

namespace rt {

const char* versionLine() {
    static const char* const line = sizeof(NIMBREL_REVISION) > 1
                                        ? "nimbrel " NIMBREL_VERSION " (git " NIMBREL_REVISION ")\n"
                                        : "nimbrel " NIMBREL_VERSION "\n";
    return line;
}

}  // namespace rt
