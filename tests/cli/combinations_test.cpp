// Switches refused together, read from the command line as the user gives
// them: each refusal names the switch and says why; valid runs get none.
#include "cli/combinations.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cli/parse_options.h"

namespace {

// One command line with the refusals it must give; an empty second list marks a valid run.
struct Case {
    // Switches only, with no program name in front, since parseOptions is handed the list as it
    // stands. The row without switches passes a count of 0, where data() may be null.
    std::vector<const char*> args;
    // Compared as a whole list, so a missing, additional or reordered refusal fails the row, and
    // so does a changed word in a reason.
    std::vector<std::string> refused;  // "SUBJECT: REASON", in order
};

// Takes a command line through both steps, parsing and then the check of combinations, and
// flattens each refusal to one string that the table can spell out.
std::vector<std::string> refusalsOf(const std::vector<const char*>& args) {
    // Fresh for each row, so switches that are not given keep their defaults. The defaults are
    // checked too: --colors:bwr alone is refused under --format:bin, which the row never names.
    RunOptions options;
    // Each switch must be well formed by itself. Without this a misspelt switch in a row that
    // expects no refusals could pass unnoticed. The expectation does not stop the function, so the
    // refusals are still compared after a parse error.
    EXPECT_TRUE(parseOptions(int(args.size()), args.data(), options).empty());
    std::vector<std::string> lines;
    // The subject may carry the switch's value or not: --dither:bayer is named in full, while
    // --threshold:9 is reported as --threshold.
    for (const RefusedSwitch& r : checkCombinations(options)) lines.push_back(r.subject + ": " + r.reason);
    return lines;
}

// Runs every row of the table through refusalsOf. Rows that break several rules pin down two more
// things: refusals come in a fixed order, not in the order typed, and where --colors and --levels
// are given together, the reasons for the other switches are those of the colours. For example,
// --threshold:9 is then refused because each pixel takes the nearest colour, not the nearest
// level.
TEST(Combinations, RefusedWithTheirReasons) {
    // Some refused rows have a valid neighbour that differs in one switch, which shows what causes
    // the refusal: --lvgl-cf:a1 is refused with --levels:4 and accepted without it. Keep such
    // pairs together when adding rows.
    const Case cases[] = {
        // Valid runs.
        {{}, {}},
        {{"--threshold:50%", "--luma", "--dither:bayer", "--format:xbm", "--layout:pages"}, {}},
        {{"--levels:4"}, {}},
        {{"--levels:16", "--format:pgm", "--dither:bayer", "--luma", "--invert"}, {}},
        {{"--levels:16", "--format:c", "--layout:rows-lsb", "--dither:atkinson"}, {}},
        {{"--levels:4", "--format:hex"}, {}},
        {{"--colors:bwr", "--format:c", "--dither:floyd", "--invert"}, {}},
        {{"--colors:bwy", "--format:raw", "--layout:rows-lsb", "--dither:atkinson"}, {}},
        {{"--levels:4", "--format:lvgl", "--lvgl:8"}, {}},
        {{"--levels:16", "--format:png", "--scale:3", "--invert"}, {}},
        {{"--colors:bwy", "--format:png", "--scale:2", "--dither:floyd"}, {}},
        // Grey levels.
        {{"--levels:4", "--threshold:100"}, {"--threshold: has no meaning with --levels: each pixel takes the nearest level"}},
        {{"--levels:16", "--layout:pages"}, {"--layout:pages: grey levels are packed in rows; use rows or rows-lsb"}},
        {{"--levels:16", "--format:xbm"}, 
         {"--format:xbm: a one-bit format; grey levels go to bin, hex, c, raw, pgm, lvgl, lvgl-h or png"}},
        {{"--levels:4", "--format:pbm"}, 
         {"--format:pbm: a one-bit format; grey levels go to bin, hex, c, raw, pgm, lvgl, lvgl-h or png"}},
        {{"--levels:4", "--format:lvgl", "--lvgl:8", "--lvgl-cf:a1"},
         {"--lvgl-cf:a1: an alpha mask holds one bit a pixel; grey levels make an indexed image of their greys "
          "(leave out --lvgl-cf)"}},
        {{"--lvgl:8", "--format:lvgl", "--lvgl-cf:a1"}, {}},
        // E-paper colours.
        {{"--colors:bwr"}, {"--format:bin: has no form for e-paper colours; they go to c, raw or png"}},
        {{"--colors:bwy", "--format:pgm"}, {"--format:pgm: has no form for e-paper colours; they go to c, raw or png"}},
        {{"--colors:bwr", "--format:lvgl"},
         {"--format:lvgl: has no form for e-paper colours; they go to c, raw or png"}},
        {{"--colors:bwr", "--format:xbm"}, {"--format:xbm: a one-bit format; e-paper colours go to c, raw or png"}},
        {{"--colors:bwr", "--format:c", "--layout:pages-msb"},
         {"--layout:pages-msb: e-paper planes are packed in rows; use rows or rows-lsb"}},
        {{"--colors:bwr", "--format:raw", "--dither:bayer"}, {"--dither:bayer: cannot be used with --colors; use floyd or atkinson"}},
        {{"--colors:bwy", "--format:c", "--luma"}, {"--luma: has no meaning with --colors: each colour channel counts"}},
        {{"--colors:bwr", "--format:c", "--threshold:0"},
         {"--threshold: has no meaning with --colors: each pixel takes the nearest colour"}},
        {{"--colors:bwr", "--format:c", "--levels:16"}, {"--levels:16: cannot be used with --colors; choose one of them"}},
        // Colour e-paper: c, raw and png, the packing fixed, sets allowed.
        {{"--colors:7color", "--format:c", "--dither:floyd", "--layout:rows"}, {}},
        {{"--colors:6color", "--format:raw", "--dither:atkinson"}, {}},
        {{"--colors:7color", "--format:png", "--scale:4", "--size:600x448"}, {}},
        {{"--colors:6color"}, {"--format:bin: has no form for 7-colour and 6-colour pictures; they go to c, raw or png"}},
        {{"--colors:7color", "--format:xbm"},
         {"--format:xbm: a one-bit format; 7-colour and 6-colour pictures go to c, raw or png"}},
        {{"--colors:7color", "--format:lvgl"},
         {"--format:lvgl: has no form for 7-colour and 6-colour pictures; they go to c, raw or png"}},
        {{"--colors:6color", "--format:c", "--invert"},
         {"--invert: has no meaning with --colors:6color: each pixel is the index of the colour the panel shows"}},
        {{"--colors:7color", "--format:raw", "--layout:rows-lsb"},
         {"--layout:rows-lsb: colour e-paper takes two pixels a byte, the left one in the high nibble; leave out "
          "--layout"}},
        {{"--colors:7color", "--levels:16", "--luma", "--threshold:9", "--dither:bayer", "--invert", "--format:pbm"},
         {"--format:pbm: a one-bit format; 7-colour and 6-colour pictures go to c, raw or png",
          "--invert: has no meaning with --colors:7color: each pixel is the index of the colour the panel shows",
          "--threshold: has no meaning with --colors: each pixel takes the nearest colour",
          "--luma: has no meaning with --colors: each colour channel counts",
          "--dither:bayer: cannot be used with --colors; use floyd or atkinson",
          "--levels:16: cannot be used with --colors; choose one of them"}},
        // One bit.
        {{"--format:pgm"}, {"--format:pgm: takes grey levels only; add --levels:4 or --levels:16"}},
        // Compressed images: LVGL 9 only, any colour format, sets too.
        {{"--format:lvgl", "--compress:rle"}, {}},
        {{"--compress:lz4", "--format:lvgl", "--levels:16", "--lvgl:9"}, {}},
        {{"--compress:rle"}, {"--compress:rle: compresses LVGL images only; add --format:lvgl"}},
        {{"--compress:lz4", "--format:c"}, {"--compress:lz4: compresses LVGL images only; add --format:lvgl"}},
        {{"--compress:lz4", "--format:png"}, {"--compress:lz4: compresses LVGL images only; add --format:lvgl"}},
        {{"--format:lvgl", "--lvgl:8", "--compress:rle"},
         {"--compress:rle: LVGL 8 reads no compressed images; leave out --lvgl:8"}},
        {{"--format:lvgl", "--lvgl:8", "--levels:4", "--compress:lz4"},
         {"--compress:lz4: LVGL 8 reads no compressed images; leave out --lvgl:8"}},
        // Several at once, in the order of the switch table.
        {{"--colors:bwr", "--levels:4", "--luma", "--threshold:9", "--dither:bayer", "--layout:pages", "--format:hex"},
         {"--format:hex: has no form for e-paper colours; they go to c, raw or png",
          "--layout:pages: e-paper planes are packed in rows; use rows or rows-lsb",
          "--threshold: has no meaning with --colors: each pixel takes the nearest colour",
          "--luma: has no meaning with --colors: each colour channel counts",
          "--dither:bayer: cannot be used with --colors; use floyd or atkinson",
          "--levels:4: cannot be used with --colors; choose one of them"}},
    };
    for (const Case& c : cases) {
        // The switches joined again, so that a failure tells which row it came from; the rows have
        // no other label.
        std::string args;
        for (const char* a : c.args) args += std::string(" ") + a;
        // A failed row does not end the loop, so one run reports all rows that differ.
        EXPECT_EQ(refusalsOf(c.args), c.refused) << args;
    }
}

// Covers parsing alone: which field a switch sets, and that a rejected value sets none.
// checkCombinations is not called here.
TEST(Combinations, SwitchesSetTheirOptions) {
    const char* args[] = {"--levels:16", "--colors:bwy"};
    RunOptions options;
    // --levels and --colors exclude each other, yet they parse together without an error, because
    // that refusal belongs to the later check.
    EXPECT_TRUE(parseOptions(2, args, options).empty());
    EXPECT_EQ(options.prepare.levels, 16u);
    EXPECT_EQ(options.prepare.colours, ColourPalette::bwy);
    // The list's element type is deduced from the first pair, which therefore spells it out; the
    // second can then be a plain brace.
    for (const auto& c : {std::pair<const char*, IndexedPalette>{"--colors:7color", IndexedPalette::sevenColour},
                          {"--colors:6color", IndexedPalette::sixColour}}) {
        RunOptions indexed;
        // The address of the one string serves as an argument array of length 1.
        EXPECT_TRUE(parseOptions(1, &c.first, indexed).empty());
        EXPECT_EQ(indexed.prepare.indexed, c.second);
        // The 7-colour and 6-colour palettes have a field of their own, and the field for bwr and
        // bwy must stay none, so that code can tell the two kinds apart.
        EXPECT_EQ(indexed.prepare.colours, ColourPalette::none);
    }
    // Three ways to be wrong: a number of levels that is not offered, an unknown palette, and a
    // switch without its value.
    const char* wrong[] = {"--levels:8", "--colors:rgb", "--levels"};
    RunOptions untouched;
    // Parsing goes on after the first error, so the three wrong switches give three entries.
    EXPECT_EQ(parseOptions(3, wrong, untouched).size(), 3u);
    // 0 is the value without --levels, so neither --levels:8 nor the bare switch may leave
    // anything behind.
    EXPECT_EQ(untouched.prepare.levels, 0u);
    EXPECT_EQ(untouched.prepare.colours, ColourPalette::none);
}

}  // namespace
