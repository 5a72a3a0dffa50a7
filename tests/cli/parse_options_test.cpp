// Each switch by its name, at most once, in the forms it accepts; every other
// argument costs one red message and nothing else.
#include "cli/parse_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
    std::vector<const char*> args;
    std::vector<std::string> rejected;  // arguments reported invalid, in order
    bool prefix, invert, noOutput;
    OutputFormat format;
    std::string target;
};

std::string messagesFor(const std::vector<std::string>& rejected) {
    std::string out;
    for (const std::string& a : rejected) out += "\nArgument \"" + a + "\" invalid! Ignoring.\n";
    return out;
}

const OutputFormat bin = OutputFormat::bin, hex = OutputFormat::hex;
const std::string none = kNoFileMarker, beside = kDefaultNameMarker;

void PrintTo(const Case& c, std::ostream* os) {
    for (const char* a : c.args) *os << '[' << a << ']';
}

class ParseOptions : public ::testing::TestWithParam<Case> {};

TEST_P(ParseOptions, SetsOptionsAndReportsRejects) {
    const Case& c = GetParam();
    RunOptions options;
    ::testing::internal::CaptureStdout();
    parseOptions(static_cast<int>(c.args.size()), c.args.data(), options);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), messagesFor(c.rejected));
    EXPECT_EQ(options.prefix, c.prefix);
    EXPECT_EQ(options.invert, c.invert);
    EXPECT_EQ(options.noOutput, c.noOutput);
    EXPECT_EQ(options.format, c.format);
    EXPECT_EQ(options.outputTarget, c.target);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, ParseOptions,
    ::testing::Values(
        Case{{"--prefix", "--invert", "--nooutput", "--format:hex", "--file-output"}, {}, true, true, true, hex, beside},
        Case{{"--file-output:out.txt"}, {}, false, false, false, bin, "out.txt"},
        Case{{"--file-output:C:\\data\\x.txt"}, {}, false, false, false, bin, "C:\\data\\x.txt"},
        Case{{"--file-output:", "--file-output"}, {"--file-output:"}, false, false, false, bin, beside},
        Case{{"--file-outputs", "--file-output:a:b"}, {"--file-outputs"}, false, false, false, bin, "a:b"},
        Case{{"--file-output:a", "--file-output:b"}, {"--file-output:b"}, false, false, false, bin, "a"},
        // An unknown value uses up --format silently.
        Case{{"--format:HEX", "--format:hex"}, {"--format:hex"}, false, false, false, bin, none},
        Case{{"--format", "--format:", "--formats", "--format:hex"}, {"--format", "--format:", "--formats"},
             false, false, false, hex, none},
        Case{{"--format:hex", "--format:bin"}, {"--format:bin"}, false, false, false, hex, none},
        Case{{"--prefix:1", "--invertx", "--nooutput:"}, {"--prefix:1", "--invertx", "--nooutput:"},
             false, false, false, bin, none},
        Case{{"--invert", "--invert"}, {"--invert"}, false, true, false, bin, none},
        Case{{"-p", "prefix", "", "%s%n"}, {"-p", "prefix", "", "%s%n"}, false, false, false, bin, none},
        Case{{"--prefix:", "--prefix"}, {"--prefix:"}, true, false, false, bin, none}));

TEST(SwitchNames, MatchOnlyAtTheStartOfAnArgument) {
    EXPECT_TRUE(startsWithSwitchName("--prefix.bmp"));
    EXPECT_TRUE(startsWithSwitchName("--format"));
    EXPECT_FALSE(startsWithSwitchName("x--prefix.bmp"));
    EXPECT_FALSE(startsWithSwitchName("-prefix"));
    EXPECT_FALSE(startsWithSwitchName(""));
}

}  // namespace
