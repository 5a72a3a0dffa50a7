// Turning the switches that follow the input path into RunOptions.
#pragma once

#include "cli/run_options.h"

// The switch names; an argument belongs to a switch when it starts with one.
constexpr const char* kSwitchNames[] = {"--file-output", "--format", "--prefix", "--invert", "--nooutput"};

// True when `argument` starts with any switch name.
bool startsWithSwitchName(const char* argument);

// Applies each of `count` arguments in order. Each switch takes effect at
// most once; malformed, unknown and repeated arguments are reported in red
// and otherwise ignored.
void parseOptions(int count, const char* const* arguments, RunOptions& options);
