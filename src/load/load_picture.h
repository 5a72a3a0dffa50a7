// Loading a picture of any format we read, chosen by the file's first bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "load/picture.h"

// Opens `path` (UTF-8) and loads it into `picture`.
LoadStatus loadPicture(const char* path, const LoadOptions& options, Picture& picture);

// The same for a file already in memory (tests, the fuzz target).
LoadStatus loadPictureFromMemory(const uint8_t* bytes, size_t size, const LoadOptions& options, Picture& picture);
