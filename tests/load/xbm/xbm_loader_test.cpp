/*
 * Feeds XBM source text to the loader and checks either the exact pixels or the exact refusal. Two
 * tables drive it: accepted spellings are loaded, drawn as '#' and '.' rows and compared with the
 * expected art, while refused ones are compared by status, message and null pixel data. Each table
 * row becomes a test of its own, named from its description. A separate test at the end covers a
 * picture with no pixels, which loads without error although its pixel data is null as well. No
 * state is shared between the tests, so rows can be added in any order.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>

#include "load/loaded.h"

namespace {

// One accepted spelling. The description in `what` also becomes the test's name, so it has to stay
// unique within the table after punctuation is replaced.
struct Kind {
    const char* what;
    std::string file;
    std::string art;  // expected rows: '#' black, '.' white
};

// GoogleTest finds this by argument-dependent lookup and prints the description for a failing
// parameter instead of a dump of the struct's bytes.
void PrintTo(const Kind& k, std::ostream* os) { *os << k.what; }

// GoogleTest takes only letters, digits and underscores in parameter names, so anything else
// becomes '_': "2^32 pixels" turns into "2_32_pixels". Descriptions that differ only in
// punctuation would collide.
std::string testName(const char* what) {
    std::string name = what;
    // The cast matters because std::isalnum is undefined for negative values other than EOF, which
    // a signed char can hold.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// The 10 x 3 picture of the xbm format's own example.
const char kExampleArt[] = "#........#\n##..##..##\n#.#.#.#.#.\n";

// Binds the table of accepted files to the test below; no set-up is needed because loadText gets
// the text directly.
class XbmKinds : public ::testing::TestWithParam<Kind> {};

// Stops at a bad status, with the loader's message shown, so that artOf is not asked to draw a
// picture that did not load.
TEST_P(XbmKinds, LoadsTheExpectedPixels) {
    const LoadedText loaded = loadText(GetParam().file);
    ASSERT_EQ(loaded.status, LoadStatus::ok) << loaded.what;
    EXPECT_EQ(artOf(loaded.picture), GetParam().art);
}

// Bit 0 of a byte is the leftmost pixel and each row starts on a new byte, so 10 pixels take 2
// bytes. Row 1 of the example is 0x33, 0x03: bits 0, 1, 4, 5 and then 8, 9, which gives
// "##..##..##". The padding case reads only the low three bits of 0xFA, 010, hence ".#.". In the
// octal case 012 is 10 and 0125 is 85, the same byte as 0x55.
INSTANTIATE_TEST_SUITE_P(
    Xbm, XbmKinds,
    ::testing::Values(
        Kind{"as pixelsieve writes it",
             "#define logo_width 10\n#define logo_height 3\nstatic unsigned char logo_bits[] = {\n"
             "  0x01, 0x02, 0x33, 0x03, 0x55, 0x01 };\n",
             kExampleArt},
        Kind{"decimal bytes, plain char, sized array, trailing comma, no semicolon",
             "#define a_width 10\n#define a_height 3\nstatic char a_bits[6] = {1,2,51,3,85,1,}", kExampleArt},
        Kind{"hot spot, comments, const, upper-case hex, leading whitespace",
             "  \n#define cursor_width 10 /* pixels */\n#define cursor_height 3\n#define cursor_x_hot 4\n"
             "#define cursor_y_hot 1\n// the bits\nstatic const unsigned char cursor_bits[] = {\n"
             "0X01,0x02,\t0x33 , 0x03,0x55,0x01};",
             kExampleArt},
        Kind{"height before width", "#define b_height 1\n#define b_width 3\nstatic char b_bits[] = { 0x05 };", "#.#\n"},
        Kind{"bytes beyond the picture are ignored", "#define c_width 1\n#define c_height 1\nstatic char c_bits[] = { 1, 0, 7 };",
             "#\n"},
        Kind{"padding bits are ignored", "#define d_width 3\n#define d_height 2\nstatic char d_bits[] = { 0xFA, 0x07 };",
             ".#.\n###\n"},
        // C's rules: a comment anywhere, the file's start included, stands for a space.
        Kind{"comments first and between every token",
             "/* made by hand,\n   10 x 3 */\n// a line comment\n#/**/define/**/f_width/**/10\n#define f_height 3//\n"
             "static/*a*/char f_bits[/**/]/**/=/**/{/**/1/**/,2,51,3,85,1/* last */}/**/;",
             kExampleArt},
        Kind{"a long comment before anything else",
             "/*" + std::string(100, '*') + "*/#define g_width 10\n#define g_height 3\n"
             "static char g_bits[] = {1,2,51,3,85,1};",
             kExampleArt},
        // A leading 0 makes a number octal; u and l suffixes are C's too.
        Kind{"octal, decimal and hex with suffixes",
             "#define h_width 012\n#define h_height 03\nstatic char h_bits[] = {01, 2u, 0x33U, 03l, 0125, 0x01UL};",
             kExampleArt}),
    [](const ::testing::TestParamInfo<Kind>& info) { return testName(info.param.what); });

// One refused file with the exact message expected. The wording is compared in full, so changing a
// message in the loader means changing it here too.
struct Refusal {
    const char* what;
    std::string file;
    LoadStatus status;
    std::string reason;
};

// Same purpose as the PrintTo for Kind: a readable parameter in failure output.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.what; }

class XbmRefusals : public ::testing::TestWithParam<Refusal> {};

// Uses EXPECT throughout, so one run shows a wrong status, a wrong message and leftover pixel data
// together. The null check makes sure that rows read before the error are not handed out as a
// partial picture.
TEST_P(XbmRefusals, WithItsReasonAndNoPixels) {
    const LoadedText loaded = loadText(GetParam().file);
    EXPECT_EQ(loaded.status, GetParam().status);
    EXPECT_EQ(loaded.what, GetParam().reason);
    EXPECT_EQ(loaded.picture.pixels.data, nullptr);
}

// Shared start for the refusals that concern the array: 10 x 3 pixels, so 2 bytes a row and 6
// bytes in all.
const char kHead[] = "#define p_width 10\n#define p_height 3\n";
const LoadStatus kDamaged = LoadStatus::damaged;

// Rows in the messages count from 1: with three bytes, row 1 takes two and row 2 runs out after
// one. An unclosed comment swallows the rest of the file, leaving two bytes and the same message.
// Six bytes without '}' are refused even though the picture is complete. 65536 x 65536 is
// 4294967296, one above the limit, and is reported as too large although the data is far too short
// as well. The width of 4294967296 is refused by itself, since a height of 0 would make the
// product 0.
INSTANTIATE_TEST_SUITE_P(
    Xbm, XbmRefusals,
    ::testing::Values(
        Refusal{"fewer bytes than the picture", std::string(kHead) + "static char p_bits[] = { 1, 2, 3 };", kDamaged,
                "XBM data ends early at row 2 of 3"},
        Refusal{"file ends inside the data", std::string(kHead) + "static char p_bits[] = { 1, 2, 3, ", kDamaged,
                "XBM data ends early at row 2 of 3"},
        Refusal{"no closing brace", std::string(kHead) + "static char p_bits[] = { 1, 2, 3, 4, 5, 6", kDamaged,
                "XBM does not parse: no '}' after the data"},
        Refusal{"value above a byte", std::string(kHead) + "static char p_bits[] = { 1, 2, 0x100 };", kDamaged,
                "XBM value 256 above 255 at row 2"},
        Refusal{"value beyond 64 bits", std::string(kHead) + "static char p_bits[] = { 0x10000000000000000 };",
                kDamaged, "XBM value with too many digits at row 1"},
        Refusal{"missing comma", std::string(kHead) + "static char p_bits[] = { 1 2 };", kDamaged,
                "XBM does not parse: the number 2 where ',' or '}' should be"},
        Refusal{"a word among the bytes", std::string(kHead) + "static char p_bits[] = { 1, two };", kDamaged,
                "XBM does not parse: 'two' where a byte should be"},
        Refusal{"X10 short array", std::string(kHead) + "static short p_bits[] = { 0x0001 };", LoadStatus::unsupported,
                "XBM with 16-bit (X10) data"},
        Refusal{"int array", std::string(kHead) + "static int p_bits[] = { 1 };", kDamaged,
                "XBM does not parse: 'int' where 'char' should be"},
        Refusal{"no equals sign", std::string(kHead) + "static char p_bits[] { 1 };", kDamaged,
                "XBM does not parse: '{' where '=' should be"},
        Refusal{"no height", "#define p_width 10\nstatic char p_bits[] = { 1 };", kDamaged,
                "XBM does not parse: no NAME_height define"},
        Refusal{"no width", "#define p_height 10\nstatic char p_bits[] = { 1 };", kDamaged,
                "XBM does not parse: no NAME_width define"},
        Refusal{"include instead of define", "#define p_width 10\n#include <x>\n", kDamaged,
                "XBM does not parse: 'include' where 'define' should be"},
        Refusal{"width not a number", "#define p_width ten\n", kDamaged,
                "XBM does not parse: 'ten' where a number should be"},
        Refusal{"0x without digits", std::string(kHead) + "static char p_bits[] = { 1, 0x, 3 };", kDamaged,
                "XBM does not parse: the malformed number '0x' where a byte should be"},
        Refusal{"8 in an octal number", "#define p_width 08\n", kDamaged,
                "XBM does not parse: the malformed number '08' where a number should be"},
        Refusal{"letters after the digits", std::string(kHead) + "static char p_bits[] = { 1, 0x1g };", kDamaged,
                "XBM does not parse: the malformed number '0x1g' where a byte should be"},
        Refusal{"a comment inside a number", std::string(kHead) + "static char p_bits[] = { 0x/**/12 };", kDamaged,
                "XBM does not parse: the malformed number '0x' where a byte should be"},
        Refusal{"an unclosed comment", std::string(kHead) + "static char p_bits[] = { 1, 2 /* 3, 4, 5, 6 };", kDamaged,
                "XBM data ends early at row 2 of 3"},
        Refusal{"2^32 pixels", "#define p_width 65536\n#define p_height 65536\nstatic char p_bits[] = { 0 };",
                LoadStatus::tooLarge, "65536 x 65536 pixels, more than 4294967295 in all"},
        Refusal{"width beyond 32 bits with no height", "#define p_width 4294967296\n#define p_height 0\nstatic char p_bits[] = { 0 };",
                kDamaged, "XBM does not parse: the width 4294967296 is more than 4294967295"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return testName(info.param.what); });

// A width of 0 is a valid size, not damage, and the height of 4 must survive. Callers therefore
// can't take null pixel data alone as a sign of failure; the status decides.
TEST(Xbm, NoPixelsIsAnEmptyPicture) {
    // What the xbm format writes for a picture with no pixels: one zero byte.
    const LoadedText loaded = loadText("#define e_width 0\n#define e_height 4\nstatic unsigned char e_bits[] = {\n  0x00 };");
    ASSERT_EQ(loaded.status, LoadStatus::ok) << loaded.what;
    EXPECT_EQ(loaded.picture.width, 0u);
    EXPECT_EQ(loaded.picture.height, 4u);
    EXPECT_EQ(loaded.picture.pixels.data, nullptr);
}

}  // namespace
