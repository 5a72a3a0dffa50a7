#include "cli/parse_options.h"

#include <cstring>

#include "cli/console.h"

namespace {

enum Switch { kFileOutput, kFormat, kPrefix, kInvert, kNoOutput, kSwitchCount };

const char kInvalidArgument[] = "\nArgument \"%s\" invalid! Ignoring.\n";

bool startsWith(const char* text, const char* head) {
    return std::strncmp(text, head, std::strlen(head)) == 0;
}

// Applies `argument` to the switch it starts with; `rest` is what follows
// the switch name. Returns false when the form is not one the switch takes.
bool applySwitch(Switch which, const char* rest, RunOptions& options) {
    const bool bare = rest[0] == '\0';
    const bool valued = rest[0] == ':' && rest[1] != '\0';
    switch (which) {
        case kFileOutput:
            if (!bare && !valued) return false;
            options.outputTarget = bare ? kDefaultNameMarker : rest + 1;
            return true;
        case kFormat:
            if (!valued) return false;
            // An unknown value uses up the switch without a message.
            if (std::strcmp(rest + 1, "bin") == 0) options.format = OutputFormat::bin;
            else if (std::strcmp(rest + 1, "hex") == 0) options.format = OutputFormat::hex;
            return true;
        default: {
            if (!bare) return false;
            bool RunOptions::*flag = which == kPrefix   ? &RunOptions::prefix
                                     : which == kInvert ? &RunOptions::invert
                                                        : &RunOptions::noOutput;
            options.*flag = true;
            return true;
        }
    }
}

}  // namespace

bool startsWithSwitchName(const char* argument) {
    for (const char* name : kSwitchNames)
        if (startsWith(argument, name)) return true;
    return false;
}

void parseOptions(int count, const char* const* arguments, RunOptions& options) {
    bool seen[kSwitchCount] = {};
    for (int i = 0; i < count; ++i) {
        const char* argument = arguments[i];
        bool accepted = false;
        for (int s = 0; s < kSwitchCount; ++s) {
            if (seen[s] || !startsWith(argument, kSwitchNames[s])) continue;
            accepted = applySwitch(static_cast<Switch>(s), argument + std::strlen(kSwitchNames[s]), options);
            seen[s] = accepted;
            break;
        }
        if (!accepted) printErrorWithArg(kInvalidArgument, argument);
    }
}
