// Turning the switches that follow the input path into RunOptions, and the
// switch table's own description of every switch for --help.
#pragma once

#include <string>
#include <vector>

#include "cli/run_options.h"

// True when `argument` starts with any switch name.
bool startsWithSwitchName(const char* argument);

// Why an argument was not taken.
enum class RejectReason {
    unknownSwitch,   // no switch has this name
    notASwitch,      // does not start with "--"
    repeated,        // the switch already took effect
    noValueTaken,    // a bare switch given a value
    valueMissing,    // a switch that needs ":" and a value
    unknownChoice,   // a value not among the switch's choices
    malformedValue,  // a value that breaks the switch's rule
    unknownFormat,   // --format with a value no renderer has: taken silently, as it always was
    otherFormat,     // a switch of a format that was not chosen
    unsupported,     // a value the other switches rule out
};

// An argument that was not taken, and what the user is told about it.
struct RejectedArgument {
    const char* argument;  // as given
    RejectReason reason;
    std::string advice;    // the valid values, the rule, or the switch meant
};

// Applies each of `count` arguments in order. Each switch takes effect at
// most once; malformed, unknown and repeated arguments change nothing and
// are handed back, in order, for the caller to report. So are, once all are
// read, the switches of a format that was not chosen (--lvgl without
// --format:lvgl) and values the others rule out.
//
// Arguments that do not start with "--" and name existing files are further
// pictures. When the run has two or more existing pictures (counting the
// first, `firstIsPicture`), every other argument that does not start with
// "-" is a picture too, in its place: one missing from a set is refused
// when it is read, instead of shifting every later picture's index.
std::vector<RejectedArgument> parseOptions(int count, const char* const* arguments, RunOptions& options,
                                           bool firstIsPicture = false);

// One line per switch, in table order: "  --name:<values>   what it does (default)".
std::string switchHelpLines();

// The switch table as JSON, for controls made from it (the web page): an
// array of {"name", "rule" (none, optional, text or choice), "value" (as
// --help shows it), "help", "choices" (a choice's values; --format's are
// every format)}, in table order.
std::string switchTableJson();

// The names of every switch, for checks that each one is documented.
std::vector<std::string> switchNames();
