// Switches that are each valid but make no sense together: grey levels and
// e-paper colours take only some of the other switches and formats. Checked
// once the switches are read, before the picture is opened.
#pragma once

#include <string>
#include <vector>

#include "cli/run_options.h"

// A switch the run cannot go on with, and why, for the reason line
// "pixelsieve: SUBJECT: REASON".
struct RefusedSwitch {
    std::string subject;  // the switch, as the user gives it: "--threshold", "--format:xbm"
    std::string reason;
};

// Every combination of `options` that is refused, in the order of the
// switch table; empty when the run can go on.
std::vector<RefusedSwitch> checkCombinations(const RunOptions& options);

// Reports each refused switch (its red line and its reason line) and ends
// the run's start; true when there was any.
bool reportRefusedSwitches(const std::vector<RefusedSwitch>& refused);
