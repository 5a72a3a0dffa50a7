#include "platform/files.h"

std::FILE* openFile(const char* path, const char* mode) { return std::fopen(path, mode); }
