// Writing a whole file so that a failure never damages what was there.
//
// A regular file (existing or new) is replaced: the bytes go to a new file
// of a unique name in the target's folder, which is written in full and
// closed (every write and the close checked; not synced to the disk), then
// renamed over the target. A symbolic link as target is
// followed, so the file it points to is replaced and the link stays; an
// existing file keeps its permissions (and, where the system allows, its
// owner), and a write-protected one is left alone. On any failure the
// target is untouched and the new file is removed.
//
// A target that is not a regular file (a FIFO, a device such as /dev/null
// or NUL) is written in place. A target that is the program's standard
// output itself is written through standard output, after what is already
// there. Callers flush standard output before, so the order on it is kept.
#pragma once

#include <cstdint>

struct FileContent {
    const uint8_t* data = nullptr;
    uint64_t size = 0;
    bool lineFeedAfter = false;  // one more line feed after the data
    bool text = false;           // line feeds become CR LF where text files use them (Windows)
};

// Returns false when the file could not be written in full.
bool writeWholeFile(const char* path, const FileContent& content);
