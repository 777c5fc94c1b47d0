// Whole-file text reading for shader sources.
#include "render/TextFile.h"

#include <cstdio>

namespace render {

char* readTextFile(const char* path) {
    if (!path) return nullptr;
    FILE* f = fopen(path, "rt");
    if (!f) return nullptr;
    char* text = nullptr;
    if (fseek(f, 0, SEEK_END) == 0) {
        const long length = ftell(f);
        rewind(f);
        if (length >= 1 && length < (1L << 26)) {  // a directory reports a huge length
            text = new char[length + 1];
            const size_t got = fread(text, 1, static_cast<size_t>(length), f);
            text[got] = '\0';
        }
    }
    fclose(f);
    return text;
}

}  // namespace render
