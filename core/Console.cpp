// Console: prefixed single lines; each is written with one call so threads never interleave.
#include "core/Console.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace core {

namespace {

void line(FILE* out, const char* prefix, const char* format, va_list args) {
    char text[1024];
    vsnprintf(text, sizeof text, format, args);
    const std::string whole = std::string(prefix) + text + "\n";
    fputs(whole.c_str(), out);
    fflush(out);
}

}  // namespace

void info(const char* format, ...) {
    va_list args;
    va_start(args, format);
    line(stdout, "i> ", format, args);
    va_end(args);
}

void warn(const char* format, ...) {
    va_list args;
    va_start(args, format);
    line(stderr, "w> ", format, args);
    va_end(args);
}

void error(const char* format, ...) {
    va_list args;
    va_start(args, format);
    line(stderr, "e> ", format, args);
    va_end(args);
}

}  // namespace core
