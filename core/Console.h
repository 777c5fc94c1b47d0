// Console: the demo's one-line messages, "i> " on stdout, "w> " and "e> " on stderr.
#pragma once

namespace core {

// printf-style text after the prefix, one line each (the newline is added), flushed at once.
void info(const char* format, ...) __attribute__((format(printf, 1, 2)));
void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));
void error(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace core
