// Each switch by its name, at most once, in the forms it accepts; every other
// argument is handed back as rejected and changes nothing.
#include "cli/parse_options.h"
#include "render/renderers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row of the parameterised table. The args are passed to parseOptions as they stand, with no
// program name in front, and the other fields give the expected result of the whole row. Rows are
// filled by position, so a field added or moved here shifts the meaning of each row below.
struct Case {
    std::vector<const char*> args;
    std::vector<std::string> rejected;  // arguments reported invalid, in order
    bool prefix, invert, noOutput;
    OutputFormat format;
    // Holds what targetOf returns: a path, or one of the two placeholders.
    std::string target;
};

// The arguments reported invalid on the console (an unknown --format value
// is taken without a word there).
std::vector<std::string> rejectedBy(int count, const char* const* args, RunOptions& options) {
    // Copies each argument into a std::string, so the later comparison is by text and not by
    // pointer. The caller's options are filled on the way, and an unknown format leaves no entry
    // here: --format:HEX followed by --format:hex yields just the second.
    std::vector<std::string> out;
    for (const RejectedArgument& r : parseOptions(count, args, options))
        if (r.reason != RejectReason::unknownFormat) out.push_back(r.argument);
    return out;
}

// Short names keep the table rows readable. The two placeholders are in angle brackets so that a
// row's target can't be mistaken for one of the paths used in the table.
const OutputFormat bin = OutputFormat::bin, hex = OutputFormat::hex;
const std::string none = "<no file>", beside = "<default name>";

// Folds kind and path into one string, so a single comparison covers both. The path is read only
// when the kind is neither none nor defaultName.
std::string targetOf(const RunOptions& o) {
    return o.output.kind == OutputTarget::none ? none : o.output.kind == OutputTarget::defaultName ? beside : o.output.path;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// otherwise a failing row would be printed as raw bytes. The brackets keep an empty argument
// visible: the row with -p prints as [-p][prefix][][%s%n].
void PrintTo(const Case& c, std::ostream* os) {
    for (const char* a : c.args) *os << '[' << a << ']';
}

// The instantiation below runs under the name Arguments/ParseOptions, which is a different suite
// from the plain TEST(ParseOptions, ...) cases. A filter of ParseOptions.* therefore picks the
// plain ones and leaves the table out.
class ParseOptions : public ::testing::TestWithParam<Case> {};

TEST_P(ParseOptions, SetsOptionsAndReportsRejects) {
    const Case& c = GetParam();
    // Begins at the defaults, so a row expecting false, bin or no file shows both the default and
    // that the rejected arguments didn't touch it.
    RunOptions options;
    // Has to come first: this call does the parsing, and the checks after it read the options it
    // filled.
    EXPECT_EQ(rejectedBy(static_cast<int>(c.args.size()), c.args.data(), options), c.rejected);
    EXPECT_EQ(options.prefix, c.prefix);
    EXPECT_EQ(options.invert, c.invert);
    EXPECT_EQ(options.noOutput, c.noOutput);
    EXPECT_EQ(options.format, c.format);
    EXPECT_EQ(targetOf(options), c.target);
}

// Two rules recur in the rows. A malformed form leaves the switch free, so --file-output: is
// rejected and the bare --file-output after it still counts; a well-formed one uses it up, so of
// --file-output:a and --file-output:b the first stays. The value begins after the first colon and
// may hold more of them, as in C:\data\x.txt or a:b.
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

// The switches beyond the core ones: each value rule, and the run goes on
// without a rejected switch (a later well-formed one still applies).
TEST(ParseOptions, ValuesOfTheNewSwitches) {
    // The expected state is a predicate here, since each row cares about different fields. A
    // lambda without captures converts to the plain function pointer, so a row can use nothing but
    // the options it is given.
    struct Check {
        std::vector<const char*> args;
        std::vector<std::string> rejected;
        bool (*holds)(const RunOptions&);
    };
    // Thresholds run from 0 to 765 and a percentage is rounded down: 50% is 382.5 and gives 382,
    // 33% gives 252. The default is 382 too, as the row made up of rejected thresholds shows.
    // Numbers may have leading zeros, so --scale:064 is 64. An open frame range ends at
    // UINT32_MAX, which can also be written out as 4294967295, while 4294967296 no longer fits and
    // is rejected.
    const Check checks[] = {
        {{"--format:xbm", "--format:c"}, {"--format:c"}, [](const RunOptions& o) { return o.format == OutputFormat::xbm; }},
        {{"--format:pbm"}, {}, [](const RunOptions& o) { return o.format == OutputFormat::pbm; }},
        {{"--format:raw", "--layout:rows-lsb"}, {}, [](const RunOptions& o) {
             // Both fields are checked because the layout is given along with the format that it
             // applies to.
             return o.format == OutputFormat::raw && o.layout == ByteLayout::rowsLsb;
         }},
        {{"--format:C", "--format:c"}, {"--format:c"}, [](const RunOptions& o) { return o.format == OutputFormat::bin; }},
        {{"--layout:foo", "--layout:pages-msb", "--layout:rows"}, {"--layout:foo", "--layout:rows"},
         [](const RunOptions& o) { return o.layout == ByteLayout::pagesMsb; }},
        {{"--name:9lives", "--name:", "--name:my_logo2"}, {"--name:9lives", "--name:"},
         [](const RunOptions& o) { return o.name == "my_logo2"; }},
        // a name that would not compile is rejected like a malformed one, and the switch stays free
        {{"--name:int", "--name:_WIN32", "--name:a__b", "--name:uint8_t", "--name:int8", "--name:logo"},
         {"--name:int", "--name:_WIN32", "--name:a__b", "--name:uint8_t", "--name:int8"},
         [](const RunOptions& o) { return o.name == "logo"; }},
        {{"--threshold:766", "--threshold:-1", "--threshold:101%", "--threshold:abc", "--threshold:", "--threshold:50%"},
         {"--threshold:766", "--threshold:-1", "--threshold:101%", "--threshold:abc", "--threshold:"},
         [](const RunOptions& o) { return o.prepare.threshold == 382; }},
        {{"--threshold:765"}, {}, [](const RunOptions& o) { return o.prepare.threshold == 765; }},
        {{"--threshold:100%"}, {}, [](const RunOptions& o) { return o.prepare.threshold == 765; }},
        {{"--threshold:0%", "--threshold:7"}, {"--threshold:7"}, [](const RunOptions& o) { return o.prepare.threshold == 0; }},
        {{"--threshold:33%"}, {}, [](const RunOptions& o) { return o.prepare.threshold == 252; }},  // 252.45
        {{"--threshold:1%"}, {}, [](const RunOptions& o) { return o.prepare.threshold == 7; }},     // 7.65
        {{"--threshold:0"}, {}, [](const RunOptions& o) { return o.prepare.threshold == 0; }},
        {{"--threshold:+5", "--threshold:5 ", "--threshold:5%%", "--threshold:%", "--threshold:99999999999999999999"},
         {"--threshold:+5", "--threshold:5 ", "--threshold:5%%", "--threshold:%", "--threshold:99999999999999999999"},
         [](const RunOptions& o) { return o.prepare.threshold == 382; }},
        {{"--dither", "--dither:", "--dither:Floyd", "--dither:bayer"}, {"--dither", "--dither:", "--dither:Floyd"},
         [](const RunOptions& o) { return o.prepare.dither == Dither::bayer; }},
        {{"--dither:floyd"}, {}, [](const RunOptions& o) { return o.prepare.dither == Dither::floyd; }},
        {{"--rotate:0", "--rotate:-90", "--rotate:360", "--rotate:90"}, {"--rotate:0", "--rotate:-90", "--rotate:360"},
         [](const RunOptions& o) { return o.prepare.rotate == 90; }},
        {{"--rotate:180", "--flip:h", "--flip:h"}, {"--flip:h"},
         [](const RunOptions& o) { return o.prepare.rotate == 180 && o.prepare.flip == Flip::horizontal; }},
        {{"--luma:1", "--lumas"}, {"--luma:1", "--lumas"}, [](const RunOptions& o) { return !o.prepare.luma; }},
        {{"--dither:fs", "--dither:atkinson", "--luma", "--luma"}, {"--dither:fs", "--luma"},
         [](const RunOptions& o) { return o.prepare.dither == Dither::atkinson && o.prepare.luma; }},
        {{"--rotate:45", "--rotate:270", "--flip:x", "--flip:v"}, {"--rotate:45", "--flip:x"},
         [](const RunOptions& o) { return o.prepare.rotate == 270 && o.prepare.flip == Flip::vertical; }},
        {{"--background:grey", "--background:black", "--quiet", "--quiet:1"}, {"--background:grey", "--quiet:1"},
         [](const RunOptions& o) { return o.background == 0 && o.quiet; }},
        {{"--lvgl-cf:a1", "--format:lvgl"}, {}, [](const RunOptions& o) {
             // The colour switch stands before the format that permits it and is still kept, so
             // what a format rules out can't be settled until the later arguments are known. With
             // no --lvgl given, the version is v9.
             return o.format == OutputFormat::lvgl && o.lvglVersion == LvglVersion::v9 && o.lvglColour == LvglColour::a1;
         }},
        {{"--format:lvgl-h", "--lvgl:8", "--lvgl-cf:a1"}, {}, [](const RunOptions& o) {
             // The header variant accepts the same version and colour switches as lvgl itself.
             return o.format == OutputFormat::lvglHeader && o.lvglVersion == LvglVersion::v8 &&
                    o.lvglColour == LvglColour::a1;
         }},
        {{"--lvgl-cf:a1", "--lvgl:8", "--format:lvgl"}, {}, [](const RunOptions& o) {
             // The same switches with the format last: the result must not depend on the order.
             return o.format == OutputFormat::lvgl && o.lvglVersion == LvglVersion::v8 && o.lvglColour == LvglColour::a1;
         }},
        {{"--format:lvgl", "--lvgl:7", "--lvgl:", "--lvgl-cf:A1", "--lvgl-cf", "--lvgl:8", "--lvgl:9"},
         {"--lvgl:7", "--lvgl:", "--lvgl-cf:A1", "--lvgl-cf", "--lvgl:9"},
         [](const RunOptions& o) { return o.lvglVersion == LvglVersion::v8 && o.lvglColour == LvglColour::i1; }},
        {{"--format:png", "--scale:0", "--scale:65", "--scale:3x", "--scale:", "--scale:064"},
         {"--scale:0", "--scale:65", "--scale:3x", "--scale:"}, [](const RunOptions& o) { return o.scale == 64; }},
        {{"--scale:1", "--format:png"}, {}, [](const RunOptions& o) { return o.scale == 1; }},
        // frame ranges: A-B, A- (to the last), A (that one alone)
        {{"--frames"}, {}, [](const RunOptions& o) { return o.frames && o.firstFrame == 0 && o.lastFrame == UINT32_MAX; }},
        {{"--frames:2-5"}, {}, [](const RunOptions& o) { return o.frames && o.firstFrame == 2 && o.lastFrame == 5; }},
        {{"--frames:3"}, {}, [](const RunOptions& o) { return o.frames && o.firstFrame == 3 && o.lastFrame == 3; }},
        {{"--frames:4-"}, {}, [](const RunOptions& o) { return o.firstFrame == 4 && o.lastFrame == UINT32_MAX; }},
        {{"--frames:0-4294967295"}, {}, [](const RunOptions& o) { return o.frames && o.lastFrame == UINT32_MAX; }},
        {{"--frames:5-2", "--frames:x", "--frames:1-2-3", "--frames:-3", "--frames:4294967296", "--frames:"},
         {"--frames:5-2", "--frames:x", "--frames:1-2-3", "--frames:-3", "--frames:4294967296", "--frames:"},
         [](const RunOptions& o) { return !o.frames && o.firstFrame == 0 && o.lastFrame == UINT32_MAX; }},
        {{"--format:lvgl", "--compress:RLE", "--compress", "--compress:", "--compress:zip", "--compress:lz4",
          "--compress:rle"},
         {"--compress:RLE", "--compress", "--compress:", "--compress:zip", "--compress:rle"},
         [](const RunOptions& o) { return o.compression == LvglCompression::lz4; }},
        {{"--compress:rle"}, {}, [](const RunOptions& o) { return o.compression == LvglCompression::rle; }},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure. Each row needs at
    // least one argument, since the first one labels the messages.
    for (const Check& c : checks) {
        RunOptions options;
        EXPECT_EQ(rejectedBy(static_cast<int>(c.args.size()), c.args.data(), options), c.rejected) << c.args[0];
        // Must follow the parse above, which fills the options the predicate looks at.
        EXPECT_TRUE(c.holds(options)) << c.args[0];
    }
}

// A switch of a format that was not chosen is handed back in the order
// given, whatever comes after it, and undone.
TEST(ParseOptions, SwitchesTheOthersRuleOut) {
    // Unlike rejectedBy, this compares the reason and the advice as well as the argument.
    struct Expect {
        const char* argument;
        RejectReason reason;
        const char* advice;
    };
    struct Check {
        std::vector<const char*> args;
        std::vector<Expect> rejected;
    };
    // The first row mixes two kinds of refusal: --prefix:1 is wrong in itself, its neighbours only
    // because the format turns out to be c. All four must still come back in the order given, not
    // grouped by kind. In the last row --size arrives after --fit and is enough to keep it.
    const Check checks[] = {
        {{"--lvgl:8", "--scale:2", "--prefix:1", "--lvgl-cf:a1", "--format:c"},
         {{"--lvgl:8", RejectReason::otherFormat, "only with --format:lvgl"},
          {"--scale:2", RejectReason::otherFormat, "only with --format:png"},
          {"--prefix:1", RejectReason::noValueTaken, "give it as --prefix"},
          {"--lvgl-cf:a1", RejectReason::otherFormat, "only with --format:lvgl"}}},
        {{"--format:lvgl", "--lvgl:6"}, {{"--lvgl:6", RejectReason::unknownChoice, "use 9 or 8"}}},
        {{"--scale:4", "--format:lvgl"}, {{"--scale:4", RejectReason::otherFormat, "only with --format:png"}}},
        {{"--lvgl:8", "--format:png"}, {{"--lvgl:8", RejectReason::otherFormat, "only with --format:lvgl"}}},
        // a fit needs a display to fit
        {{"--fit:cover"}, {{"--fit:cover", RejectReason::otherFormat, "only with --size:WxH"}}},
        {{"--fit:cover", "--size:8x8"}, {}},
    };
    for (const Check& c : checks) {
        RunOptions options;
        const std::vector<RejectedArgument> rejected = parseOptions(int(c.args.size()), c.args.data(), options);
        // ASSERT, because the loop below indexes both lists by the same i. A mismatch ends the
        // whole test, so later rows don't run.
        ASSERT_EQ(rejected.size(), c.rejected.size()) << c.args[0];
        for (size_t i = 0; i < rejected.size(); ++i) {
            EXPECT_STREQ(rejected[i].argument, c.rejected[i].argument);
            // The cast makes a failure print the enumerators as numbers.
            EXPECT_EQ(int(rejected[i].reason), int(c.rejected[i].reason)) << c.rejected[i].argument;
            EXPECT_EQ(rejected[i].advice, c.rejected[i].advice) << c.rejected[i].argument;
        }
        // These three hold for each row: a switch that was refused must be back at its default, as
        // --lvgl:8 is back at v9. A new row whose --lvgl, --lvgl-cf or --scale is accepted with
        // another value would fail here.
        EXPECT_EQ(options.lvglVersion, LvglVersion::v9) << c.args[0];
        EXPECT_EQ(options.lvglColour, LvglColour::i1) << c.args[0];
        EXPECT_EQ(options.scale, 1u) << c.args[0];
    }
}

// Only the beginning is compared, so --prefix.bmp counts although it is no valid switch. Both
// dashes are needed, and the name has to be at position 0.
TEST(SwitchNames, MatchOnlyAtTheStartOfAnArgument) {
    EXPECT_TRUE(startsWithSwitchName("--prefix.bmp"));
    EXPECT_TRUE(startsWithSwitchName("--format"));
    EXPECT_FALSE(startsWithSwitchName("x--prefix.bmp"));
    EXPECT_FALSE(startsWithSwitchName("-prefix"));
    EXPECT_FALSE(startsWithSwitchName(""));
    EXPECT_TRUE(startsWithSwitchName("--quiet"));
    EXPECT_TRUE(startsWithSwitchName("--rotate:90"));
}

// One refusal with its explanation. Any arguments before the last are there to set up the
// situation and must be accepted themselves, since exactly one rejection is expected.
struct Why {
    std::vector<const char*> args;  // the last one is rejected
    RejectReason reason;
    std::string advice;
};

TEST(ParseOptions, SaysWhyAndTheWayOut) {
    // The advice is compared word for word. The list of formats appears in two rows, --format and
    // --format:bmp, so a change to that list in the advice needs both of them edited. Unknown
    // formats show up here because parseOptions is called directly, without the filter in
    // rejectedBy.
    const Why cases[] = {
        {{"--formt:c"}, RejectReason::unknownSwitch, "did you mean --format?"},
        {{"--format=c"}, RejectReason::unknownSwitch, "a value follows a colon: --format:c"},
        {{"--prefixes"}, RejectReason::unknownSwitch, "did you mean --prefix?"},
        {{"--colour"}, RejectReason::unknownSwitch, "did you mean --colors?"},
        {{"--sharpen"}, RejectReason::unknownSwitch, "see pixelsieve --help for the switches"},
        {{"--help"}, RejectReason::unknownSwitch, "give it alone: pixelsieve --help"},
        {{"--format"}, RejectReason::valueMissing, "give it as --format:<bin|hex|c|xbm|pbm|raw|pgm|lvgl|lvgl-h|png|gfxfont>"},
        {{"--format:lvgl", "--lvgl:7"}, RejectReason::unknownChoice, "use 9 or 8"},
        {{"--format:lvgl", "--lvgl-cf:a8"}, RejectReason::unknownChoice, "use i1 or a1"},
        {{"--format:png", "--scale:0"}, RejectReason::malformedValue, "N is 1 to 64"},
        {{"--dither:"}, RejectReason::valueMissing, "give it as --dither:<floyd|atkinson|bayer>"},
        {{"--dither:fs"}, RejectReason::unknownChoice, "use floyd, atkinson or bayer"},
        {{"--rotate:45"}, RejectReason::unknownChoice, "use 90, 180 or 270"},
        {{"--threshold:abc"}, RejectReason::malformedValue, "N is 0 to 765, or P% with P 0 to 100"},
        {{"--prefix:1"}, RejectReason::noValueTaken, "give it as --prefix"},
        {{"--luma", "--luma"}, RejectReason::repeated, "the first one counts"},
        {{"c"}, RejectReason::notASwitch, "no such file, and not a switch; switches start with --"},
        {{"--format:bmp"}, RejectReason::unknownFormat, "use bin, hex, c, xbm, pbm, raw, pgm, lvgl, lvgl-h, png or gfxfont"},
    };
    for (const Why& c : cases) {
        RunOptions options;
        const std::vector<RejectedArgument> rejected = parseOptions(int(c.args.size()), c.args.data(), options);
        // Guards the [0] accesses below.
        ASSERT_EQ(rejected.size(), 1u) << c.args.back();
        EXPECT_STREQ(rejected[0].argument, c.args.back());
        EXPECT_EQ(int(rejected[0].reason), int(c.reason)) << c.args.back();
        EXPECT_EQ(rejected[0].advice, c.advice) << c.args.back();
    }
}

TEST(Help, DescribesEverySwitchOnItsOwnLine) {
    const std::string help = switchHelpLines();
    for (const std::string& name : switchNames()) {
        // The newline and two spaces tie the match to the start of a help line, so a switch
        // mentioned inside another's description isn't taken for its own entry.
        const size_t at = help.find("\n  " + name);
        // The first help line has no newline before it, so it is compared at position 0 instead;
        // the 2 added to the length is for its indent.
        ASSERT_TRUE(at != std::string::npos || help.compare(0, name.size() + 2, "  " + name) == 0) << name;
        // Steps over the matched newline, or starts at 0 for the first line.
        const size_t start = at == std::string::npos ? 0 : at + 1;
        const size_t end = help.find('\n', start);
        std::string line = help.substr(start, end - start);
        // Descriptions start at column 40, so a line no longer than that has just the name and the
        // next line is taken instead. With the first newline at 30 and the next at 95, that is the
        // 64 characters from 31 on.
        if (line.size() <= 40) line = help.substr(end + 1, help.find('\n', end + 1) - end - 1);  // a long name wraps
        // ASSERT, because substr(40) below throws on a line shorter than 40.
        ASSERT_GT(line.size(), 40u) << name;
        EXPECT_NE(line.substr(40).find_first_not_of(' '), std::string::npos) << name << " has no description";
    }
}

// The table the web page makes its controls from: every switch in order,
// each value it takes, --format's being every format.
TEST(SwitchTable, ListsEverySwitchAndItsValues) {
    const std::string json = switchTableJson();
    ASSERT_EQ(json.compare(0, 2, "[\n"), 0);
    ASSERT_EQ(json.compare(json.size() - 3, 3, "\n]\n"), 0);
    // Moves past each hit, so the next name is looked for only further on; a switch listed too
    // early is then not found and is reported.
    size_t from = 0;
    for (const std::string& name : switchNames()) {
        // The closing quote and comma are part of the pattern, so --lvgl can't match the entry of
        // --lvgl-cf.
        const size_t at = json.find("{\"name\":\"" + name + "\",", from);
        ASSERT_NE(at, std::string::npos) << name << " missing or out of order";
        from = at + 1;
    }
    EXPECT_NE(json.find("\"name\":\"--dither\",\"rule\":\"choice\""), std::string::npos);
    EXPECT_NE(json.find("\"choices\":[\"floyd\",\"atkinson\",\"bayer\"]"), std::string::npos);
    EXPECT_NE(json.find("\"name\":\"--frames\",\"rule\":\"optional\""), std::string::npos);
    EXPECT_NE(json.find("\"name\":\"--size\",\"rule\":\"text\",\"value\":\":WxH\""), std::string::npos);
    const size_t format = json.find("\"name\":\"--format\"");
    ASSERT_NE(format, std::string::npos);
    // Cut at the newline, so the choices matched below must belong to --format and not to a later
    // switch.
    const std::string formatLine = json.substr(format, json.find('\n', format) - format);
    std::string formats;
    // Built from the renderers themselves until rendererAt returns null, so a new format changes
    // the expectation without an edit here. The first name gets no comma: bin and hex would give
    // "bin","hex".
    for (size_t r = 0; rendererAt(r) != nullptr; ++r) formats += (r > 0 ? ",\"" : "\"") + std::string(rendererAt(r)->name) + "\"";
    // The closing ]} makes the match cover the complete list: an extra format after the last
    // renderer would fail.
    EXPECT_NE(formatLine.find("\"choices\":[" + formats + "]}"), std::string::npos) << formatLine;
    // Nothing in the texts breaks the JSON: no raw control characters.
    for (char c : json) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20);
}

}  // namespace
