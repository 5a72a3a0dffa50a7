// Writing the result to a file: the file name, the same-file guard and the
// write itself, with its console messages.
#pragma once

#include <string>

#include "render/result_text.h"

// The name used when no path is given, before its extension.
constexpr const char* kDefaultOutputStem = "generatedPixelSieve";

// The directory part of `inputPath` (up to and including its last slash or
// backslash, nothing when it has neither) followed by the default name with
// `extension` (".txt" when none is given).
std::string defaultOutputPath(const std::string& inputPath, const char* extension = ".txt");

// True when both paths name one existing file (links followed).
bool isSameFile(const char* a, const char* b);

struct OutputMode {
    bool binary = false;         // byte for byte; otherwise text (CR LF line ends on Windows)
    bool finalLineFeed = false;  // end the file with a line feed (source files)
};

// Reports "Writing ... to PATH", writes `text` to `path` and reports the
// outcome. Refuses to touch `inputPath` itself. Returns false (after a red
// message) when nothing or not everything could be written.
bool writeOutputFile(const std::string& path, const std::string& inputPath, const ResultText& text,
                     const OutputMode& mode);
