/*
 * Finds switches that are valid alone but cannot go together, and reports them. checkCombinations
 * reduces the options to the one kind of pixel data they ask for, tests it against what the chosen
 * renderer takes, then tests the remaining switches against that kind. It hands colour display
 * pixels to checkRgbCombinations, which appends to the same list, so one run can collect several
 * refusals. Nothing is printed until reportRefusedSwitches gets the finished list, and its result
 * tells the caller whether any switch was refused.
 */
#include "cli/combinations.h"

#include "cli/console.h"
#include "cli/word_list.h"
#include "render/byte_layout.h"
#include "render/renderers.h"

namespace {

// Compared word for word by scripts and the end-to-end tests.
const char kRefusedSwitch[] = "\nArgument \"%s\" cannot be used here!\n";

// Words the reason for a format that lacks `kind`. The last arm of the chain below is a fallback,
// so a new kind without an arm of its own would be described as e-paper colours.
std::string formatRefusal(const Renderer& renderer, uint8_t kind) {
    // Plain one-bit output leaves first: it has no wording in the chain below, and the cure is
    // another switch rather than another format.
    if (kind == kTakesBits) return "takes grey levels only; add --levels:4 or --levels:16";
    const std::string what = kind == kTakesLevels    ? "grey levels"
                             : kind == kTakesIndices ? "7-colour and 6-colour pictures"
                             : kind == kTakesRgb     ? "colour display pixels"
                                                     : "e-paper colours";
    // The mask leaves out bits of `planes` beyond kTakesPictures, so this asks whether one-bit
    // pictures are the only ones the format takes.
    if ((renderer.planes & kTakesPictures) == kTakesBits)
        return std::string("a one-bit format; ") + what + " go to " + formatsTaking(kind);
    return "has no form for " + what + "; they go to " + formatsTaking(kind);
}

// A colour display's pixels: what cannot go with them.
void checkRgbCombinations(const RunOptions& options, std::vector<RefusedSwitch>& refused) {
    const PrepareOptions& p = options.prepare;
    // Without a colour display format only --mask can be wrong here; the checks below all rely on
    // p.rgb being set.
    if (p.rgb == RgbFormat::none) {
        if (p.mask)
            refused.push_back({"--mask", "needs a colour display's pixels; add --colors:rgb565, rgb565-swapped, "
                                         "rgb332, rgb888 or argb8888"});
        return;
    }
    const std::string colours = std::string("--colors:") + rgbFormatName(p.rgb);
    if (p.colours != ColourPalette::none) return;  // a repeated --colors is rejected by the parser
    if (keepsWholeChannels(p.rgb) && p.dither != Dither::none) {
        // Indexed by the value of Dither, so the order must follow that enum. The empty first
        // entry is not reached, since the condition above excludes Dither::none.
        const char* names[] = {"", "floyd", "atkinson", "bayer"};
        refused.push_back({std::string("--dither:") + names[static_cast<int>(p.dither)],
                           colours + " keeps every channel whole: there is nothing to dither; use rgb565 or rgb332 "
                                     "to dither"});
    }
    if (p.levels != 0)
        refused.push_back({"--levels:" + std::to_string(p.levels), "cannot be used with " + colours + "; choose one of them"});
    if (options.thresholdGiven)
        refused.push_back({"--threshold", "has no meaning with " + colours + ": every channel is kept"});
    if (p.luma) refused.push_back({"--luma", "has no meaning with " + colours + ": every channel is kept"});
    if (options.invert) refused.push_back({"--invert", "has no meaning with " + colours + ": colours are kept as they are"});
    if (options.layout != ByteLayout::rows)
        refused.push_back({std::string("--layout:") + layoutName(options.layout),
                           colours + " writes whole pixels, row by row (and its mask in rows); leave out --layout"});
    // What LVGL can hold depends on its version as well as the pixel format, and these checks add
    // up: --lvgl:8 with --colors:rgb888 and --mask is refused twice, once for the colours and once
    // for the mask.
    if (options.format == OutputFormat::lvgl || options.format == OutputFormat::lvglHeader) {
        const bool nine = options.lvglVersion == LvglVersion::v9;
        if (nine && p.rgb == RgbFormat::rgb332)
            refused.push_back({colours, "LVGL 9 has no RGB332 image; use rgb565, or --lvgl:8 with LV_COLOR_DEPTH 8"});
        if (!nine && p.rgb == RgbFormat::rgb888)
            refused.push_back({colours, "LVGL 8 has no RGB888 image; use argb8888, or LVGL 9 (leave out --lvgl:8)"});
        if (p.mask && p.rgb != RgbFormat::rgb565 && p.rgb != RgbFormat::argb8888)
            refused.push_back({"--mask", "an LVGL image with alpha is RGB565 with an alpha plane or ARGB8888; use "
                                         "--colors:rgb565 or --colors:argb8888"});
        if (options.lvglColour == LvglColour::a1)
            refused.push_back({"--lvgl-cf:a1", "an alpha mask holds one bit a pixel; " + colours +
                                                   " makes an image of its own format (leave out --lvgl-cf)"});
    }
}

}  // namespace

std::vector<RefusedSwitch> checkCombinations(const RunOptions& options) {
    std::vector<RefusedSwitch> refused;
    const PrepareOptions& p = options.prepare;
    const bool levels = p.levels != 0;
    const bool indexed = p.indexed != IndexedPalette::none;
    // Indexed palettes count as colours too, so the --colors checks on threshold, luma, dithering
    // and levels below cover them without a second copy.
    const bool colours = p.colours != ColourPalette::none || indexed;
    const Renderer& renderer = rendererFor(options.format);
    const bool rgb = p.rgb != RgbFormat::none;
    // The order decides, as several flags can be true at once. With --colors:7color both `indexed`
    // and `colours` hold, and testing `indexed` first gives kTakesIndices rather than
    // kTakesColours.
    const uint8_t kind = rgb       ? kTakesRgb
                         : indexed ? kTakesIndices
                         : colours ? kTakesColours
                         : levels  ? kTakesLevels
                                   : kTakesBits;
    if ((renderer.planes & kind) == 0) refused.push_back({std::string("--format:") + renderer.name, formatRefusal(renderer, kind)});
    if (indexed && options.invert)
        refused.push_back({"--invert", "has no meaning with --colors:" +
                                           std::string(p.indexed == IndexedPalette::sixColour ? "6color" : "7color") +
                                           ": each pixel is the index of the colour the panel shows"});
    if (indexed && options.layout != ByteLayout::rows)
        refused.push_back({std::string("--layout:") + layoutName(options.layout),
                           "colour e-paper takes two pixels a byte, the left one in the high nibble; leave out --layout"});
    // Indexed pictures are left out because the check above already refuses them every layout but
    // rows; otherwise --layout:pages would be refused twice. Levels and e-paper planes may also
    // use rows-lsb.
    if (!indexed && (levels || colours) && !isRowLayout(options.layout)) {
        const char* what = colours ? "e-paper planes" : "grey levels";
        refused.push_back({std::string("--layout:") + layoutName(options.layout),
                           std::string(what) + " are packed in rows; use rows or rows-lsb"});
    }
    if (options.thresholdGiven && (levels || colours))
        refused.push_back({"--threshold", std::string("has no meaning with ") + (colours ? "--colors" : "--levels") +
                                              ": each pixel takes the nearest " + (colours ? "colour" : "level")});
    if (colours && p.luma) refused.push_back({"--luma", "has no meaning with --colors: each colour channel counts"});
    if (colours && p.dither == Dither::bayer)
        refused.push_back({"--dither:bayer", "cannot be used with --colors; use floyd or atkinson"});
    if (colours && levels)
        refused.push_back({"--levels:" + std::to_string(p.levels), "cannot be used with --colors; choose one of them"});
    if (levels && options.format == OutputFormat::lvgl && options.lvglColour == LvglColour::a1)
        refused.push_back({"--lvgl-cf:a1", "an alpha mask holds one bit a pixel; grey levels make an indexed image "
                                           "of their greys (leave out --lvgl-cf)"});
    checkRgbCombinations(options, refused);
    // At most one reason is given for --compress, the format first: the LVGL version matters only
    // once the format is lvgl.
    if (options.compression != LvglCompression::none) {
        const std::string subject =
            std::string("--compress:") + (options.compression == LvglCompression::rle ? "rle" : "lz4");
        if (options.format != OutputFormat::lvgl)
            refused.push_back({subject, "compresses LVGL images only; add --format:lvgl"});
        else if (options.lvglVersion == LvglVersion::v8)
            refused.push_back({subject, "LVGL 8 reads no compressed images; leave out --lvgl:8"});
    }
    return refused;
}

bool reportRefusedSwitches(const std::vector<RefusedSwitch>& refused) {
    // The subject is passed twice, once to fill the %s of the red message and once to begin the
    // reason line.
    for (const RefusedSwitch& r : refused) reportFailure(kRefusedSwitch, r.subject.c_str(), r.subject, r.reason);
    if (refused.empty()) return false;
    // The closing blank line goes through `say`, so a quiet run prints the reason lines alone.
    say("\n");
    return true;
}
