// Writing the row text to a text file: the file name, the same-file guard
// and the write itself, with its console messages.
#pragma once

#include <string>

#include "mono/result_text.h"

// The name used when no path is given.
constexpr const char* kDefaultOutputName = "generatedPixelSieve.txt";

// The directory part of `inputPath` (up to and including its last slash or
// backslash, nothing when it has neither) followed by the default name.
std::string defaultOutputPath(const std::string& inputPath);

// True when both paths name one existing file (links followed).
bool isSameFile(const char* a, const char* b);

// Reports "Writing ... to PATH", writes `text` to `path` in text mode and
// reports the outcome. Refuses to touch `inputPath` itself. Returns false
// (after a red message) when nothing or not everything could be written.
bool writeOutputFile(const std::string& path, const std::string& inputPath, const ResultText& text);
