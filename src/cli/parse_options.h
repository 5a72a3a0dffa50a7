// Turning the switches that follow the input path into RunOptions.
#pragma once

#include <vector>

#include "cli/run_options.h"

// True when `argument` starts with any switch name.
bool startsWithSwitchName(const char* argument);

// An argument that was not taken.
struct RejectedArgument {
    const char* argument;  // as given
};

// Applies each of `count` arguments in order. Each switch takes effect at
// most once; malformed, unknown and repeated arguments change nothing and
// are handed back, in order, for the caller to report.
std::vector<RejectedArgument> parseOptions(int count, const char* const* arguments, RunOptions& options);
