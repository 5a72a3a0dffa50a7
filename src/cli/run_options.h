// The options of one run, as set by the command line.
#pragma once

#include <string>

enum class OutputFormat { bin = 0, hex = 1 };

// Names shown in the progress line, indexed by OutputFormat.
constexpr const char* kFormatNames[] = {"bin", "hex"};

// Reserved one-byte values of `outputTarget`; any other text is a path.
constexpr const char* kNoFileMarker = "\x01";
constexpr const char* kDefaultNameMarker = "\x02";

struct RunOptions {
    bool prefix = false;
    bool invert = false;
    bool noOutput = false;
    OutputFormat format = OutputFormat::bin;
    std::string outputTarget = kNoFileMarker;
};
