#include "cli/parse_options.h"

#include <cstring>

#include "render/names.h"

namespace {

// What may follow a switch's name.
enum class ValueRule {
    none,          // the bare name only
    optionalText,  // the bare name, or ":" and a non-empty value
    text,          // ":" and a non-empty value
    choice,        // ":" and one of the switch's choices
};

// Sets the switch's field from `value` (nullptr for the bare name) or from
// the index of the matched choice. Returns false to reject the value.
using Apply = bool (*)(RunOptions& options, const char* value, int choice);

struct Switch {
    const char* name;
    ValueRule rule;
    const char* choices[5];  // for ValueRule::choice, ended by nullptr
    Apply apply;
};

bool isIdentifier(const char* s) {
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!letter(s[0])) return false;
    for (const char* p = s + 1; *p != '\0'; ++p)
        if (!letter(*p) && !(*p >= '0' && *p <= '9')) return false;
    return true;
}

// "N" with N in 0 ... 765, or "P%" with P in 0 ... 100 meaning 765 P / 100.
bool parseThreshold(const char* s, uint32_t& threshold) {
    uint32_t n = 0;
    const char* p = s;
    for (; *p >= '0' && *p <= '9'; ++p) {
        n = n * 10 + static_cast<uint32_t>(*p - '0');
        if (n > 765) return false;
    }
    if (p == s) return false;
    if (*p == '%' && p[1] == '\0') {
        if (n > 100) return false;
        threshold = 765 * n / 100;
        return true;
    }
    if (*p != '\0') return false;
    threshold = n;
    return true;
}

// Every switch, in the order arguments are tested against them.
const Switch kSwitches[] = {
    {"--file-output", ValueRule::optionalText, {}, [](RunOptions& o, const char* v, int) {
         o.output.kind = v ? OutputTarget::givenPath : OutputTarget::defaultName;
         o.output.path = v ? v : "";
         return true;
     }},
    // An unknown format uses up the switch without a message.
    {"--format", ValueRule::text, {}, [](RunOptions& o, const char* v, int) {
         if (const Renderer* r = findRenderer(v)) o.format = r->format;
         return true;
     }},
    {"--prefix", ValueRule::none, {}, [](RunOptions& o, const char*, int) { return o.prefix = true; }},
    {"--invert", ValueRule::none, {}, [](RunOptions& o, const char*, int) { return o.invert = true; }},
    {"--nooutput", ValueRule::none, {}, [](RunOptions& o, const char*, int) { return o.noOutput = true; }},
    {"--quiet", ValueRule::none, {}, [](RunOptions& o, const char*, int) { return o.quiet = true; }},
    {"--layout", ValueRule::choice, {"rows", "rows-lsb", "pages", "pages-msb"}, [](RunOptions& o, const char*, int c) {
         o.layout = static_cast<ByteLayout>(c);
         return true;
     }},
    // A keyword or a name of <stdint.h> would give a header that does not compile.
    {"--name", ValueRule::text, {}, [](RunOptions& o, const char* v, int) {
         if (!isIdentifier(v) || isUnsafeIdentifier(v)) return false;
         o.name = v;
         return true;
     }},
    {"--background", ValueRule::choice, {"white", "black"}, [](RunOptions& o, const char*, int c) {
         o.background = c == 0 ? 255 : 0;
         return true;
     }},
    {"--threshold", ValueRule::text, {}, [](RunOptions& o, const char* v, int) {
         return parseThreshold(v, o.prepare.threshold);
     }},
    {"--luma", ValueRule::none, {}, [](RunOptions& o, const char*, int) { return o.prepare.luma = true; }},
    {"--dither", ValueRule::choice, {"floyd", "atkinson", "bayer"}, [](RunOptions& o, const char*, int c) {
         o.prepare.dither = static_cast<Dither>(c + 1);
         return true;
     }},
    {"--flip", ValueRule::choice, {"h", "v"}, [](RunOptions& o, const char*, int c) {
         o.prepare.flip = c == 0 ? Flip::horizontal : Flip::vertical;
         return true;
     }},
    {"--rotate", ValueRule::choice, {"90", "180", "270"}, [](RunOptions& o, const char*, int c) {
         o.prepare.rotate = static_cast<uint32_t>(90 * (c + 1));
         return true;
     }},
};

constexpr int kSwitchCount = sizeof kSwitches / sizeof kSwitches[0];

bool startsWith(const char* text, const char* head) { return std::strncmp(text, head, std::strlen(head)) == 0; }

// Applies the text after the switch's name; false when the form is not one it takes.
bool applySwitch(const Switch& s, const char* rest, RunOptions& options) {
    const bool bare = rest[0] == '\0';
    const bool valued = rest[0] == ':' && rest[1] != '\0';
    const char* value = valued ? rest + 1 : nullptr;
    switch (s.rule) {
        case ValueRule::none:
            return bare && s.apply(options, nullptr, 0);
        case ValueRule::optionalText:
            return (bare || valued) && s.apply(options, value, 0);
        case ValueRule::text:
            return valued && s.apply(options, value, 0);
        case ValueRule::choice:
            if (!valued) return false;
            for (int c = 0; s.choices[c] != nullptr; ++c)
                if (std::strcmp(value, s.choices[c]) == 0) return s.apply(options, value, c);
            return false;
    }
    return false;
}

}  // namespace

bool startsWithSwitchName(const char* argument) {
    for (const Switch& s : kSwitches)
        if (startsWith(argument, s.name)) return true;
    return false;
}

std::vector<RejectedArgument> parseOptions(int count, const char* const* arguments, RunOptions& options) {
    std::vector<RejectedArgument> rejected;
    bool seen[kSwitchCount] = {};
    for (int i = 0; i < count; ++i) {
        const char* argument = arguments[i];
        bool accepted = false;
        for (int s = 0; s < kSwitchCount; ++s) {
            if (seen[s] || !startsWith(argument, kSwitches[s].name)) continue;
            accepted = applySwitch(kSwitches[s], argument + std::strlen(kSwitches[s].name), options);
            seen[s] = accepted;
            break;
        }
        if (!accepted) rejected.push_back(RejectedArgument{argument});
    }
    return rejected;
}
