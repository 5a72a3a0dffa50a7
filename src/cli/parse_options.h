// Turning the switches that follow the input path into RunOptions.
#pragma once

#include "cli/run_options.h"

// True when `argument` starts with any switch name.
bool startsWithSwitchName(const char* argument);

// Applies each of `count` arguments in order. Each switch takes effect at
// most once; malformed, unknown and repeated arguments are reported in red
// and otherwise ignored.
void parseOptions(int count, const char* const* arguments, RunOptions& options);
