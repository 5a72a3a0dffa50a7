/*
 * Turns command-line arguments into a RunOptions and a list of refusals with advice. One table of
 * switches drives it: parseOptions finds the row whose name begins the argument, applySwitch
 * checks the form of what follows, and the row's own function writes the field. Names that match
 * no file, and switches that do not suit the chosen format or lack --size, are settled only after
 * the last argument, because a later one can still change the answer. The help lines, the JSON
 * table and the name list are built from the same rows, so a new row reaches them too.
 */
#include "cli/parse_options.h"

#include <algorithm>
#include <cstring>

#include "cli/word_list.h"
#include "platform/files.h"
#include "render/names.h"
#include "render/renderers.h"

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

// One row of kSwitches. The array of choices has room for eleven words and the nullptr that ends
// it; applySwitch and listOf walk it up to that nullptr and know no other bound.
struct Switch {
    const char* name;
    ValueRule rule;
    const char* choices[12];  // for ValueRule::choice, ended by nullptr
    Apply apply;
    const char* value;       // for --help: what follows the name ("" for none)
    const char* help;        // for --help: what it does, and its default
    const char* valueRule;   // for a rejected text value: the rule it breaks
};

// Compares with plain ASCII ranges, so the locale has no say. An empty string fails at its first
// character, the terminator, which is not a letter.
bool isIdentifier(const char* s) {
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!letter(s[0])) return false;
    for (const char* p = s + 1; *p != '\0'; ++p)
        if (!letter(*p) && !(*p >= '0' && *p <= '9')) return false;
    return true;
}

// Reads the decimal digits at `p` into `n`: the character after them, or
// nullptr when there are none or their number exceeds `most`.
const char* readNumber(const char* p, uint32_t most, uint32_t& n) {
    const char* start = p;
    n = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // The product cannot wrap: n is at most `most` before each step, and with 65535 as the
        // limit the largest value reached is 65535 * 10 + 9 = 655359, well inside 32 bits.
        n = n * 10 + static_cast<uint32_t>(*p - '0');
        if (n > most) return nullptr;
    }
    // Stopping at the first character that is no digit is not an error here; the caller decides
    // whether '%', 'x' or the end may follow.
    return p == start ? nullptr : p;
}

// "N" with N in 0 ... 765, or "P%" with P in 0 ... 100 meaning 765 P / 100.
bool parseThreshold(const char* s, uint32_t& threshold) {
    uint32_t n = 0;
    // Reads up to 765 for both forms, since the '%' is seen only after the number; the tighter
    // limit of 100 for percentages follows below.
    const char* p = readNumber(s, 765, n);
    if (p == nullptr) return false;
    if (*p == '%' && p[1] == '\0') {
        if (n > 100) return false;
        // Integer division rounds down: 50% gives 38250 / 100 = 382, and 100% gives 765. The
        // threshold is written only once the whole text is accepted, so a refused value leaves the
        // default in place.
        threshold = 765 * n / 100;
        return true;
    }
    if (*p != '\0') return false;
    threshold = n;
    return true;
}

// "WxH" with W and H in 1 ... 65535.
bool parseSize(const char* s, uint32_t& width, uint32_t& height) {
    uint32_t side[2] = {0, 0};
    const char* p = s;
    for (int k = 0; k < 2; ++k) {
        p = readNumber(p, 65535, side[k]);
        // A side of 0 has to be refused: rejectCombinations takes a displayWidth of 0 to mean that
        // no --size was accepted.
        if (p == nullptr || side[k] == 0) return false;
        // Only the first number is followed by 'x', and the increment steps over it. For "296x128"
        // the first pass reads 296 and moves past the 'x', the second reads 128 and stops at the
        // end.
        if (k == 0 && *p++ != 'x') return false;
    }
    if (*p != '\0') return false;
    width = side[0];
    height = side[1];
    return true;
}

// "A-B", "A-" (to the last frame) or "A" (that frame alone), frame numbers
// counted from 0 that fit 32 bits, A not after B.
bool parseFrameRange(const char* s, uint32_t& first, uint32_t& last) {
    // The second number starts at the largest frame number, so "A-" needs no work of its own:
    // leaving the loop early keeps the open end. 64 bits let the value grow past 32 bits far
    // enough for the check in the loop to see it.
    uint64_t n[2] = {0, UINT32_MAX};
    const char* p = s;
    for (int k = 0; k < 2; ++k) {
        const char* start = p;
        uint64_t value = 0;
        for (; *p >= '0' && *p <= '9'; ++p) {
            value = value * 10 + static_cast<uint64_t>(*p - '0');
            if (value > UINT32_MAX) return false;
        }
        if (p == start) {
            if (k == 1 && *p == '\0') break;  // "A-"
            // No digits before the '-' ("-3"), or something other than digits after it ("2-x").
            return false;
        }
        n[k] = value;
        if (k == 0) {
            if (*p == '\0') {
                // A lone number is both ends: "5" gives frames 5 to 5.
                n[1] = value;  // "A"
                break;
            }
            if (*p++ != '-') return false;
        }
    }
    // Refuses what is left over after the second number, as in "2-5x", and ranges that run
    // backwards, as in "5-2". The outputs are written only after this.
    if (*p != '\0' || n[0] > n[1]) return false;
    first = static_cast<uint32_t>(n[0]);
    last = static_cast<uint32_t>(n[1]);
    return true;
}

// "N" with N in 1 ... kMaxScale.
bool parseScale(const char* s, uint32_t& scale) {
    // The whole text must be the number, and 0 is refused although readNumber accepts it.
    uint32_t n = 0;
    const char* p = readNumber(s, kMaxScale, n);
    if (p == nullptr || *p != '\0' || n == 0) return false;
    scale = n;
    return true;
}

// One code point: decimal, 0x... or U+... hex, at most kLastCodePoint;
// the character after it, or nullptr.
const char* readCodePoint(const char* p, uint32_t& value) {
    // A prefix switches to base 16 for this one number only, so the two ends of a range may be
    // written differently, as in "0x41-90". Reading p[1] stays inside the string because p[0] was
    // found not to be its end.
    unsigned base = 10;
    if ((p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) || ((p[0] == 'U' || p[0] == 'u') && p[1] == '+')) {
        base = 16;
        p += 2;
    }
    const char* start = p;
    uint64_t n = 0;
    for (;; ++p) {
        const char c = *p;
        unsigned digit;
        if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
        else break;
        n = n * base + digit;
        // Checked after each digit, so n stays small however many digits follow. "0x41" goes 4,
        // then 4 * 16 + 1 = 65.
        if (n > kLastCodePoint) return nullptr;
    }
    // A prefix with nothing behind it, such as "0x" or "U+", counts as no number, as does an empty
    // item between two commas.
    if (p == start) return nullptr;
    value = static_cast<uint32_t>(n);
    return p;
}

// "A,B-C,...": code points and ranges, sorted and each once.
bool parseCodePoints(const char* s, std::vector<CodePointRange>& chars) {
    // Collected apart from `chars`, so that a list refused halfway leaves the caller's ranges as
    // they were.
    std::vector<CodePointRange> ranges;
    const char* p = s;
    for (;;) {
        CodePointRange r;
        p = readCodePoint(p, r.first);
        if (p == nullptr) return false;
        r.last = r.first;
        // The two tests must stay in this order: r.last holds a new value only when readCodePoint
        // did not return nullptr.
        if (*p == '-' && ((p = readCodePoint(p + 1, r.last)) == nullptr || r.last < r.first)) return false;
        ranges.push_back(r);
        if (*p == '\0') break;
        // Past a comma the loop expects another code point, so a trailing comma as in "65," is
        // refused.
        if (*p++ != ',') return false;
    }
    // Sorting by the first code point lets one pass do the merging, as each range then needs
    // comparing only with the last one kept. "70-80,65-72,81" becomes 65-72, 70-80, 81; the second
    // extends the first to 65-80, and 81 touches its end, which leaves 65-81.
    std::sort(ranges.begin(), ranges.end(),
              [](const CodePointRange& a, const CodePointRange& b) { return a.first < b.first; });
    chars.clear();
    for (const CodePointRange& r : ranges) {
        // Overlapping and touching ranges become one.
        if (!chars.empty() && uint64_t{r.first} <= uint64_t{chars.back().last} + 1)
            chars.back().last = std::max(chars.back().last, r.last);
        else
            chars.push_back(r);
    }
    return true;
}

// Every switch, in the order arguments are tested against them (and --help
// lists them). A name that begins another comes after it (--lvgl-cf before
// --lvgl).
const Switch kSwitches[] = {
    {"--file-output", ValueRule::optionalText, {}, [](RunOptions& o, const char* v, int) {
         // The kind alone tells the two forms apart; the path is emptied for the bare name, and
         // the driver then makes one from the input's name.
         o.output.kind = v ? OutputTarget::givenPath : OutputTarget::defaultName;
         o.output.path = v ? v : "";
         return true;
     }, "[:PATH]", "also write the result to PATH (- for standard output); without PATH to "
                   "generatedPixelSieve.<ext> beside the input", ""},
    // An unknown format uses up the switch without a message on the console.
    {"--format", ValueRule::text, {}, [](RunOptions& o, const char* v, int) {
         if (const Renderer* r = findRenderer(v)) o.format = r->format;
         return true;
     }, ":<bin|hex|c|xbm|pbm|raw|pgm|lvgl|lvgl-h|png|gfxfont>", "binary rows, hex rows, a C header, an X bitmap, "
                                                                "a binary PBM, the bare bytes, a binary PGM of the "
                                                                "levels, an LVGL image (of a font: an LVGL font), "
                                                                "its header, a PNG preview or an Adafruit GFX font "
                                                                "(default bin; pbm, raw, pgm and png need "
                                                                "--file-output; an unknown one is named on standard error and bin is written)", ""},
    {"--prefix", ValueRule::none, {}, [](RunOptions& o, const char*, int) { return o.prefix = true; },
     "", "0b or 0x before every row of bin and hex", ""},
    {"--invert", ValueRule::none, {}, [](RunOptions& o, const char*, int) { return o.invert = true; },
     "", "dark pixels become 1 (default: light pixels are 1)", ""},
    {"--nooutput", ValueRule::none, {}, [](RunOptions& o, const char*, int) { return o.noOutput = true; },
     "", "show no result on the console, only write the file (needs --file-output)", ""},
    {"--quiet", ValueRule::none, {}, [](RunOptions& o, const char*, int) { return o.quiet = true; },
     "", "standard output holds only the result; one line per failure on standard error", ""},
    {"--strict", ValueRule::none, {}, [](RunOptions& o, const char*, int) { return o.strict = true; },
     "", "fail (status 2, nothing written) on any rejected argument or pixel data cut short", ""},
    {"--layout", ValueRule::choice, {"rows", "rows-lsb", "pages", "pages-msb"}, [](RunOptions& o, const char*, int c) {
         // The index of the matched word becomes the enumerator's value, so the order of the
         // choices and of ByteLayout have to agree. The casts for --lvgl-cf, --lvgl and --fit
         // depend on their order in the same way.
         o.layout = static_cast<ByteLayout>(c);
         return true;
     }, ":<rows|rows-lsb|pages|pages-msb>", "how c and raw pack pixels into bytes (default rows)", ""},
    {"--name", ValueRule::text, {}, [](RunOptions& o, const char* v, int) {
         // Both tests come before the assignment, so after a refusal the name stays empty and the
         // driver makes one from the input path.
         if (!isIdentifier(v) || isUnsafeIdentifier(v)) return false;
         o.name = v;
         return true;
     }, ":IDENT", "the C identifier of c, xbm and lvgl (default: made from the file name)",
     "a C identifier (letters, digits, _) that is no C or C++ keyword, <stdint.h> name, PROGMEM, main or "
     "name the output defines itself (pixelsieve_picture, PIXELSIEVE_<NAME>_H, ...), without __ or a leading _ "
     "and capital"},
    {"--lvgl-cf", ValueRule::choice, {"i1", "a1"}, [](RunOptions& o, const char*, int c) {
         o.lvglColour = static_cast<LvglColour>(c);
         return true;
     }, ":<i1|a1>", "lvgl: a black and white palette (with --levels one grey per level), or an alpha mask "
                    "drawn in the recolour (default i1)", ""},
    {"--lvgl", ValueRule::choice, {"9", "8"}, [](RunOptions& o, const char*, int c) {
         // The value is the place in the list, not the version number: "9" gives 0 and "8" gives
         // 1.
         o.lvglVersion = static_cast<LvglVersion>(c);
         return true;
     }, ":<9|8>", "the LVGL version lvgl and lvgl-h write for (default 9)", ""},
    {"--compress", ValueRule::choice, {"rle", "lz4"}, [](RunOptions& o, const char*, int c) {
         o.compression = c == 0 ? LvglCompression::rle : LvglCompression::lz4;
         return true;
     }, ":<rle|lz4>", "lvgl (LVGL 9): compress the image data", ""},
    {"--scale", ValueRule::text, {}, [](RunOptions& o, const char* v, int) { return parseScale(v, o.scale); },
     ":N", "png: every pixel N x N times, N 1 to 64 (default 1)", "N is 1 to 64"},
    {"--background", ValueRule::choice, {"white", "black"}, [](RunOptions& o, const char*, int c) {
         o.background = c == 0 ? 255 : 0;
         return true;
     }, ":<white|black>", "what transparent pixels are laid over (default white)", ""},
    {"--threshold", ValueRule::text, {}, [](RunOptions& o, const char* v, int) {
         // thresholdGiven records that the switch was used, which the number cannot tell:
         // --threshold:382 asks for the default value. A refused value leaves it false.
         return o.thresholdGiven = parseThreshold(v, o.prepare.threshold);
     }, ":<N|P%>", "light when the brightness exceeds N of 765, or P% of it (default 382)",
     "N is 0 to 765, or P% with P 0 to 100"},
    {"--luma", ValueRule::none, {}, [](RunOptions& o, const char*, int) { return o.prepare.luma = true; },
     "", "brightness as the eye sees it (Rec. 601) instead of R + G + B", ""},
    {"--dither", ValueRule::choice, {"floyd", "atkinson", "bayer"}, [](RunOptions& o, const char*, int c) {
         // Shifted by one, so the three choices become 1, 2 and 3, and 0 stays a value that no
         // choice sets.
         o.prepare.dither = static_cast<Dither>(c + 1);
         return true;
     }, ":<floyd|atkinson|bayer>", "grey tones as patterns (default: none, the plain threshold)", ""},
    {"--levels", ValueRule::choice, {"4", "16"}, [](RunOptions& o, const char*, int c) {
         o.prepare.levels = c == 0 ? 4 : 16;
         return true;
     }, ":<4|16>", "grey levels instead of one bit: 2 or 4 bits a pixel, 0 = black (bin, hex, c, raw, pgm, lvgl, png)", ""},
    {"--colors", ValueRule::choice,
     {"bwr", "bwy", "7color", "6color", "rgb565", "rgb565-swapped", "rgb332", "rgb888", "argb8888"},
     [](RunOptions& o, const char*, int c) {
         // The nine choices fall into three groups by index, each with its own field: 0 and 1 set
         // two-plane colours, 2 and 3 a palette of indices, 4 to 8 an RGB format. The last are
         // cast from c - 3, so rgb565 gives 1 and argb8888 gives 5. Adding or moving a choice
         // shifts these limits.
         if (c >= 4) o.prepare.rgb = static_cast<RgbFormat>(c - 3);
         else if (c >= 2) o.prepare.indexed = c == 2 ? IndexedPalette::sevenColour : IndexedPalette::sixColour;
         else o.prepare.colours = c == 0 ? ColourPalette::bwr : ColourPalette::bwy;
         return true;
     }, ":<bwr|bwy|7color|6color|rgb565[-swapped]|rgb332|rgb888|argb8888>",
     "black/white/red or black/white/yellow e-paper: two planes, 0 = ink; 7- or 6-colour e-paper: palette "
     "indices, two pixels a byte (c, raw, png); or a colour display's pixels, RGB565 in the MCU's byte order or "
     "swapped (high byte first), RGB332, RGB888 or ARGB8888 (c, raw, png, lvgl)", ""},
    {"--mask", ValueRule::none, {}, [](RunOptions& o, const char*, int) { return o.prepare.mask = true; },
     "", "with a colour display's --colors: keep transparency, add a mask of the pixels with alpha 128 or more, "
         "1 = drawn (c, raw, png; lvgl: RGB565A8)", ""},
    {"--size", ValueRule::text, {}, [](RunOptions& o, const char* v, int) {
         return parseSize(v, o.displayWidth, o.displayHeight);
     }, ":WxH", "fit the picture, as turned, to the display's W x H pixels (default: its own size)",
     "W x H pixels, each 1 to 65535, as in --size:296x128"},
    {"--fit", ValueRule::choice, {"contain", "cover", "stretch"}, [](RunOptions& o, const char*, int c) {
         o.fit = static_cast<FitMode>(c);
         return true;
     }, ":<contain|cover|stretch>", "with --size: whole and centred on the background, filling it and cut, "
                                    "or stretched (default contain)", ""},
    {"--frames", ValueRule::optionalText, {}, [](RunOptions& o, const char* v, int) {
         // The bare name turns frames on without touching firstFrame and lastFrame, which keep
         // their defaults. A malformed range leaves frames off, because the result of the parse is
         // what gets stored.
         return o.frames = v == nullptr || parseFrameRange(v, o.firstFrame, o.lastFrame);
     }, "[:A-B]", "every frame of an animated GIF or WebP is a picture, or frames A to B, or A-, or A "
                  "(from 0; default: the first frame only)",
     "A-B, A- or A: frame numbers counted from 0, A not after B, as in --frames:2-5"},
    {"--tiles", ValueRule::text, {}, [](RunOptions& o, const char* v, int) {
         return parseSize(v, o.tileWidth, o.tileHeight);
     }, ":WxH", "cut each picture, as turned and fitted, into W x H tiles, row by row",
     "W x H pixels, each 1 to 65535, as in --tiles:16x16"},
    {"--flip", ValueRule::choice, {"h", "v"}, [](RunOptions& o, const char*, int c) {
         o.prepare.flip = c == 0 ? Flip::horizontal : Flip::vertical;
         return true;
     }, ":<h|v>", "mirror left and right, or top and bottom, before turning", ""},
    {"--rotate", ValueRule::choice, {"90", "180", "270"}, [](RunOptions& o, const char*, int c) {
         // Index 0, 1 and 2 give 90, 180 and 270 degrees.
         o.prepare.rotate = static_cast<uint32_t>(90 * (c + 1));
         return true;
     }, ":<90|180|270>", "turn clockwise, after the mirror", ""},
    {"--chars", ValueRule::text, {}, [](RunOptions& o, const char* v, int) {
         // charsGiven lets the driver refuse --chars for a picture even when the list equals the
         // default one.
         return o.charsGiven = parseCodePoints(v, o.chars);
     }, ":LIST", "a font's code points: decimal, 0x or U+ hex, ranges A-B, comma-separated (default 32-126, "
                 "those the font has)",
     "code points 0 to 0x10FFFF and ranges A-B, comma-separated, each decimal, 0x41 or U+0041, as in "
     "--chars:32-126,0xB0"},
    {"--font-size", ValueRule::text, {}, [](RunOptions& o, const char* v, int) {
         uint32_t n = 0;
         const char* end = readNumber(v, kMostFontPixels, n);
         // 0 is refused because the driver reads a fontSize of 0 as no --font-size given.
         if (end == nullptr || *end != '\0' || n == 0) return false;
         o.fontSize = n;
         return true;
     }, ":PX", "a scalable font's size in pixels, 1 to 255 (a bitmap font has its own)", "PX is 1 to 255"},
};

constexpr int kSwitchCount = sizeof kSwitches / sizeof kSwitches[0];

// True also when `text` goes on after `head`: "--prefixes" starts with "--prefix". Whether the
// rest is acceptable is for applySwitch to decide.
bool startsWith(const char* text, const char* head) { return std::strncmp(text, head, std::strlen(head)) == 0; }

// "a, b or c"
std::string listOf(const char* const* items) {
    std::vector<const char*> words;
    for (int i = 0; items[i] != nullptr; ++i) words.push_back(items[i]);
    return wordList(words);
}

// Applies the text after the switch's name; false, with the reason, when
// the form is not one it takes.
bool applySwitch(const Switch& s, const char* rest, RunOptions& options, RejectedArgument& rejected) {
    // The rest has two good forms, nothing at all or ":" with at least one character. Any other is
    // refused before the rule is looked at: ":" alone lacks its value, and "=4" or "es" means that
    // the argument merely begins like this switch.
    const bool bare = rest[0] == '\0';
    const bool valued = rest[0] == ':' && rest[1] != '\0';
    const char* value = valued ? rest + 1 : nullptr;
    // The general advice, set first and replaced below where a more exact one exists. For --scale
    // it reads "give it as --scale:N".
    rejected.advice = std::string("give it as ") + s.name + s.value;
    if (!bare && !valued) {
        rejected.reason = rest[0] == ':' ? RejectReason::valueMissing : RejectReason::unknownSwitch;
        return false;
    }
    switch (s.rule) {
        case ValueRule::none:
            if (!bare) rejected.reason = RejectReason::noValueTaken;
            // The test of `bare` comes first, so "--prefix:x" is refused without setting the
            // field.
            return bare && s.apply(options, nullptr, 0);
        case ValueRule::optionalText:
            if (valued) {
                // Reason and advice are filled in before the row's function runs, since it only
                // answers yes or no. When it says yes, parseOptions drops them unread.
                rejected.reason = RejectReason::malformedValue;
                rejected.advice = s.valueRule;
            }
            return s.apply(options, value, 0);
        case ValueRule::text:
            if (!valued) {
                rejected.reason = RejectReason::valueMissing;
                return false;
            }
            rejected.reason = RejectReason::malformedValue;
            rejected.advice = s.valueRule;
            return s.apply(options, value, 0);
        case ValueRule::choice:
            if (!valued) {
                rejected.reason = RejectReason::valueMissing;
                return false;
            }
            // Prepared for the case that no choice matches; the comparison is exact, so "ROWS" is
            // not "rows".
            rejected.reason = RejectReason::unknownChoice;
            rejected.advice = "use " + listOf(s.choices);
            for (int c = 0; s.choices[c] != nullptr; ++c)
                if (std::strcmp(value, s.choices[c]) == 0) return s.apply(options, value, c);
            return false;
    }
    return false;
}

// Edits (insert, delete, change, swap of neighbours) between two short words.
size_t editDistance(const std::string& a, const std::string& b) {
    // d[i][j] is the fewest edits that turn the first i characters of a into the first j of b. The
    // first row and column are pure insertions and deletions; every other cell builds on cells
    // filled before it, and the last one is the answer.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t best = std::min(d[i - 1][j] + 1, d[i][j - 1] + 1);
            // Equal characters cost nothing, a changed one costs 1.
            best = std::min(best, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1));
            // Two neighbours the wrong way round count as one edit rather than two: "--fomrat" is
            // 1 away from "--format". The indices reach back two places, hence the guard on i and
            // j.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) best = std::min(best, d[i - 2][j - 2] + 1);
            d[i][j] = best;
        }
    return d[a.size()][b.size()];
}

// The way out for an argument that names no switch.
std::string adviceForUnknown(const char* argument) {
    std::string word = argument;
    // Cuts off a value, so that only the name is compared. With none of the three characters
    // present, cut is npos and the whole word is the name.
    const size_t cut = word.find_first_of(":= ");
    const std::string name = word.substr(0, cut);
    for (const Switch& s : kSwitches) {
        if (name != s.name) continue;
        // For "--scale=4" the name is an exact match and the answer is "a value follows a colon:
        // --scale:4".
        if (cut != std::string::npos && word[cut] == '=')
            return std::string("a value follows a colon: ") + s.name + ":" + word.substr(cut + 1);
        // Reached for a name and value given as one argument with a space between, as in "--scale
        // 4".
        return std::string("see pixelsieve --help for ") + s.name;
    }
    if (name == "--help" || name == "--version") return "give it alone: pixelsieve " + name;
    // The first row within two edits is offered, in table order and not by distance. "--colours"
    // is one edit from "--colors".
    for (const Switch& s : kSwitches)
        if (editDistance(name, s.name) <= 2) return std::string("did you mean ") + s.name + "?";
    return "see pixelsieve --help for the switches";
}

// Callers use the result as an index into takenAt without testing for -1, so the names they pass
// must stay in kSwitches; renaming a row means changing them too.
int switchIndex(const char* name) {
    for (int s = 0; s < kSwitchCount; ++s)
        if (std::strcmp(kSwitches[s].name, name) == 0) return s;
    return -1;
}

// An argument rejected at `position` among the arguments.
struct Rejection {
    int position;
    RejectedArgument why;
};

// The switches that only the chosen format uses, and the values the others
// rule out: each is undone and handed back. `takenAt[s]` is the position of
// the argument switch s took, or -1.
void rejectCombinations(const int* takenAt, const char* const* arguments, RunOptions& options,
                        std::vector<Rejection>& rejected) {
    // A freshly made RunOptions supplies the values to go back to, so the defaults are not written
    // down a second time here.
    const RunOptions defaults;
    const int colourAt = takenAt[switchIndex("--lvgl-cf")];
    const int versionAt = takenAt[switchIndex("--lvgl")];
    const int scaleAt = takenAt[switchIndex("--scale")];
    auto reject = [&](int at, RejectReason reason, const char* advice) {
        rejected.push_back({at, RejectedArgument{arguments[at], reason, advice}});
    };
    if (options.format != OutputFormat::lvgl && options.format != OutputFormat::lvglHeader) {
        if (colourAt >= 0) reject(colourAt, RejectReason::otherFormat, "only with --format:lvgl");
        if (versionAt >= 0) reject(versionAt, RejectReason::otherFormat, "only with --format:lvgl");
        // Reporting alone would not be enough: the value was already stored when the switch was
        // accepted, and it would still act on the run.
        options.lvglColour = defaults.lvglColour;
        options.lvglVersion = defaults.lvglVersion;
    }
    if (options.format != OutputFormat::png && scaleAt >= 0) {
        reject(scaleAt, RejectReason::otherFormat, "only with --format:png");
        options.scale = defaults.scale;
    }
    const int fitAt = takenAt[switchIndex("--fit")];
    // A width of 0 means no --size was accepted, either because it is absent or because its value
    // was refused.
    if (options.displayWidth == 0 && fitAt >= 0) {
        reject(fitAt, RejectReason::otherFormat, "only with --size:WxH");
        options.fit = defaults.fit;
    }
}

}  // namespace

// The driver asks this of the first argument to tell a forgotten file name from a picture. It goes
// by the beginning only, so a file called "--format.bmp" counts as a switch too.
bool startsWithSwitchName(const char* argument) {
    for (const Switch& s : kSwitches)
        if (startsWith(argument, s.name)) return true;
    return false;
}

// Sorts each argument into an accepted switch, a picture or a refusal, then settles what depends
// on all of them. `options` is changed in place, and the returned refusals stand in the order of
// the command line; an empty list means that everything was taken. `firstIsPicture` tells whether
// the picture before these arguments exists, as it counts towards a set.
std::vector<RejectedArgument> parseOptions(int count, const char* const* arguments, RunOptions& options,
                                           bool firstIsPicture) {
    std::vector<Rejection> rejected;
    std::vector<int> pictureAt;  // the positions of the further pictures, and of the names that may be
    int takenAt[kSwitchCount];  // the position of the argument each switch took, or -1
    std::fill(takenAt, takenAt + kSwitchCount, -1);
    for (int i = 0; i < count; ++i) {
        const char* argument = arguments[i];
        RejectedArgument why{argument, RejectReason::unknownSwitch, std::string()};
        bool matched = false, accepted = false;
        for (int s = 0; s < kSwitchCount; ++s) {
            if (!startsWith(argument, kSwitches[s].name)) continue;
            matched = true;
            // Tested before applySwitch, so a repeat cannot overwrite the first value. Only
            // accepted arguments are recorded: after a refused "--scale:0" a later "--scale:2"
            // still counts.
            if (takenAt[s] >= 0) {
                why.reason = RejectReason::repeated;
                why.advice = "the first one counts";
                break;
            }
            accepted = applySwitch(kSwitches[s], argument + std::strlen(kSwitches[s].name), options, why);
            if (accepted) takenAt[s] = i;
            break;
        }
        // The argument begins with a switch's name but goes on otherwise, as "--scale=4" does, so
        // the general advice for that row gives way to a closer one.
        if (!accepted && matched && why.reason == RejectReason::unknownSwitch) why.advice = adviceForUnknown(argument);
        // Anything that exists is a picture to open: a folder or an unreadable
        // file is then refused for what it is, as the first picture would be.
        if (!matched && !startsWith(argument, "--") && isExistingPath(argument)) {
            pictureAt.push_back(i);
            continue;
        }
        if (!matched && argument[0] != '-') {
            // Negative numbers mark names of no existing file. The extra 1 keeps position 0 apart
            // from a real picture: 0 becomes -1 and 3 becomes -4, and -1 - at turns both back.
            pictureAt.push_back(-1 - i);  // a picture only in a set
            continue;
        }
        // What is left starts with '-': two dashes look like a misspelt switch and get a
        // suggestion, a single one does not.
        if (!matched) {
            const bool dashes = startsWith(argument, "--");
            why.reason = dashes ? RejectReason::unknownSwitch : RejectReason::notASwitch;
            why.advice = dashes ? adviceForUnknown(argument) : "no such file, and not a switch; switches start with --";
        }
        // The row for --format accepts any text, so an unknown name is caught here, 9 being the
        // length of "--format:". The switch stays taken all the same, and a second --format is
        // refused as repeated.
        if (accepted && startsWith(argument, "--format:") && findRenderer(argument + 9) == nullptr) {
            const std::string every = formatsTaking(kTakesBits | kTakesLevels | kTakesColours | kTakesIndices);
            rejected.push_back({i, RejectedArgument{argument, RejectReason::unknownFormat, "use " + every}});
            continue;
        }
        if (!accepted) rejected.push_back({i, why});
    }
    // Counts the pictures that exist, the first included, to tell a set from a single picture.
    size_t existing = firstIsPicture ? 1 : 0;
    for (int at : pictureAt) existing += at >= 0;
    for (int at : pictureAt) {
        // With two existing pictures it is a set, and a missing name joins it so that the run
        // fails on it later. With "a.bmp b.bmp" and only a.bmp there, the count is 1 and b.bmp is
        // refused as no switch. Walking pictureAt keeps the pictures in the order given.
        if (at >= 0 || existing >= 2) {
            options.morePictures.push_back(arguments[at >= 0 ? at : -1 - at]);
        } else {
            RejectedArgument why{arguments[-1 - at], RejectReason::notASwitch,
                                 "no such file, and not a switch; switches start with --"};
            rejected.push_back({-1 - at, why});
        }
    }
    // Has to follow the loop: --scale may stand before the --format:png that allows it.
    rejectCombinations(takenAt, arguments, options, rejected);
    // Missing names and unsuitable switches were added after the loop, so the list is not yet in
    // argument order.
    std::stable_sort(rejected.begin(), rejected.end(),
                     [](const Rejection& a, const Rejection& b) { return a.position < b.position; });
    std::vector<RejectedArgument> inOrder;
    for (Rejection& r : rejected) inOrder.push_back(std::move(r.why));
    return inOrder;
}

std::string switchHelpLines() {
    std::string lines;
    for (const Switch& s : kSwitches) {
        // The descriptions start in one column; a longer name and value
        // stand on a line of their own.
        const size_t column = 30;
        std::string head = std::string("  ") + s.name + s.value;
        // At least two blanks stay between the name and its description: "  --prefix" is padded
        // from 10 characters to 30. The descriptions are not broken here; printHelp wraps the
        // finished text.
        if (head.size() + 2 <= column) head.resize(column, ' ');
        else head += "\n" + std::string(column, ' ');
        lines += head + s.help + "\n";
    }
    return lines;
}

std::vector<std::string> switchNames() {
    std::vector<std::string> names;
    for (const Switch& s : kSwitches) names.push_back(s.name);
    return names;
}

namespace {

std::string jsonString(const char* text) {
    std::string quoted = "\"";
    for (const char* p = text; *p != '\0'; ++p) {
        // Where char is signed, a byte above 0x7f would be negative, pass the test for control
        // characters and give a wrong index into kHex.
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += *p;
        } else if (c < 0x20) {
            static const char kHex[] = "0123456789abcdef";
            quoted += "\\u00";
            quoted += kHex[c >> 4];
            quoted += kHex[c & 15];
        } else {
            quoted += *p;
        }
    }
    return quoted + "\"";
}

// The words are part of the JSON that readers see, and optionalText goes out as "optional". They
// hold nothing to escape, so switchTableJson adds them without jsonString.
const char* ruleName(ValueRule rule) {
    switch (rule) {
        case ValueRule::none: return "none";
        case ValueRule::optionalText: return "optional";
        case ValueRule::text: return "text";
        case ValueRule::choice: return "choice";
    }
    return "none";
}

}  // namespace

std::string switchTableJson() {
    std::string json = "[";
    for (const Switch& s : kSwitches) {
        // Only the opening bracket is there before the first row, so each later row puts a comma
        // in front of itself.
        if (json.size() > 1) json += ",";
        json += "\n{\"name\":" + jsonString(s.name) + ",\"rule\":\"" + ruleName(s.rule) + "\",\"value\":" +
                jsonString(s.value) + ",\"help\":" + jsonString(s.help) + ",\"choices\":[";
        std::vector<const char*> choices;
        // Rows with another rule get an empty list, except --format: its rule is text, yet it
        // lists the renderers' names so that a reader can offer them.
        for (int c = 0; s.rule == ValueRule::choice && s.choices[c] != nullptr; ++c) choices.push_back(s.choices[c]);
        // The formats are the renderers' own names.
        if (std::strcmp(s.name, "--format") == 0)
            for (size_t r = 0; rendererAt(r) != nullptr; ++r) choices.push_back(rendererAt(r)->name);
        for (size_t c = 0; c < choices.size(); ++c) json += (c > 0 ? "," : "") + jsonString(choices[c]);
        json += "]}";
    }
    return json + "\n]\n";
}
