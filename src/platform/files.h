// Opening files by name. Every path inside the program is UTF-8; the
// platform code turns it into what the system's file API takes.
#pragma once

#include <cstdio>

// fopen with a UTF-8 path; nullptr when the file cannot be opened.
std::FILE* openFile(const char* path, const char* mode);
