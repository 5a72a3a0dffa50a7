// Writing the result to a file: the file name, the same-file guard and the
// write itself, which replaces a file and never damages it.
#pragma once

#include <string>
#include <vector>

#include "render/result_text.h"

// The name used when no path is given, before its extension.
constexpr const char* kDefaultOutputStem = "generatedPixelSieve";

// The directory part of `inputPath` (up to and including its last slash or
// backslash, nothing when it has neither) followed by the default name with
// `extension` (".txt" when none is given).
std::string defaultOutputPath(const std::string& inputPath, const char* extension = ".txt");

struct OutputMode {
    bool binary = false;         // byte for byte; otherwise text (CR LF line ends on Windows)
    bool finalLineFeed = false;  // end the file with a line feed (source files)
};

enum class WriteStatus {
    written,
    sameAsInput,  // the path names an input file itself: nothing was opened
    cannotWrite,  // not written in full; an existing file is left as it was
};

// Writes `text` to standard output as a file would hold it; false when
// standard output fails.
bool writeStandardOutput(const ResultText& text, const OutputMode& mode);

// Writes `text` to `path`, unless that names one of `inputPaths`, the run's
// pictures (however spelled: the same file). Standard output must have been
// flushed: a target that is a device or standard output itself is written in
// place. For cannotWrite, `systemError` (when given) is the system's error
// number, 0 when it gave none.
WriteStatus writeOutputFile(const std::string& path, const std::vector<std::string>& inputPaths,
                            const ResultText& text, const OutputMode& mode, int* systemError = nullptr);
