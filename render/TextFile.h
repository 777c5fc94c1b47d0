// Whole-file text reading for shader sources.
#pragma once

namespace render {

// Reads the file in text mode into a new zero-terminated buffer the caller frees with
// delete[]; null for no path, a file that does not open, or an empty file.
char* readTextFile(const char* path);

}  // namespace render
