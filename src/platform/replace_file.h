// Writing a whole file so that a failure never damages what was there.
//
// A regular file (existing or new) is replaced when the user could open it
// for writing (the system decides, by really opening it; on Windows a
// read-only file is refused): the bytes go to a new file of a unique name in
// the target's folder, which is written in full and closed (every write and
// the close checked; not synced to the disk), then renamed over the target.
// Runs replacing one target at the same moment each rename a file of their
// own, so the target ends as one run's complete output. A symbolic link as
// target is followed, so the file it points to is replaced and the link
// stays, except a link in a world-writable sticky folder (such as /tmp) that
// belongs neither to the user running nor to the folder's owner: that is
// refused, as Linux does with protected_symlinks. An existing file keeps its
// permissions (and, where the system allows, its owner). On any failure the
// target is untouched and the new file is removed; an interrupted run removes
// it too (see removeTemporaryFile).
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

// Returns false when the file could not be written in full, with errno
// telling why where the system says (0 where it does not).
bool writeWholeFile(const char* path, const FileContent& content);

// Writes the content to standard output after what is already there, byte
// for byte for binary content; false when standard output fails.
bool writeStandardOutput(const FileContent& content);

// Removes the temporary file that writeWholeFile is writing, if any. Safe in
// a signal handler (POSIX) or a console control handler (Windows): the entry
// point calls it when the run is interrupted, just before the run ends.
void removeTemporaryFile();
