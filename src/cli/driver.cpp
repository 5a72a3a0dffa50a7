#include "cli/driver.h"

#include <cstdio>
#include <string>

#include "bmp/bitmap_image.h"
#include "cli/console.h"
#include "cli/parse_options.h"
#include "cli/run_options.h"
#include "mono/binary_rows.h"
#include "mono/bit_plane.h"
#include "mono/hex_rows.h"
#include "output/output_file.h"

namespace {

const char kBanner[] = "\nPixelSieve => Small and simple Bitmap to mono-Bitmap converter from Tarnwick.";

const char kUsage[] =
    "\nSimple small program to convert an B/W BMP\n into value-representation like\n  0b0000\n  0b0110\n"
    "  0b1001\n  0b1111\n etc. to use with an embedded device.\n\nUsage:\n  %s\n   <filename>\n"
    "   [--file-output[:filename]]\n   [--format:<bin|hex> (default:bin)]\n   [--prefix]\n   [--invert]\n"
    "   [--nooutput]\n";

// Ends a run that could not get the memory for its plane or text.
int outOfMemory() {
    printError(" => Not enough memory!");
    std::putchar('\n');
    return 1;
}

}  // namespace

int runPixelSieve(int argc, const char* const* argv) {
    std::puts(kBanner);
    if (argc < 2) {
        std::printf(kUsage, argc > 0 && argv[0] != nullptr ? argv[0] : "pixelsieve");
        return 0;
    }

    std::printf("\nParsing parameters");
    const char* inputPath = argv[1];
    if (startsWithSwitchName(inputPath)) {
        printError("\nFirst parprErrorameter must be filename!\n");
        return 1;
    }
    RunOptions options;
    if (argc > 2) parseOptions(argc - 2, argv + 2, options);
    const bool wantsFile = options.outputTarget != kNoFileMarker;
    if (options.noOutput && !wantsFile) {
        printError("\nYou have disabled screen output\n and havn't enabled file output!\n It's useless to feed a\n"
                   " black hole.\n");
        return 0;
    }
    std::puts(" => Done.");

    BitmapImage image;
    std::printf("Try loading image");
    if (!image.load(inputPath)) {
        printErrorWithArg(" => Input File \"%s\" invalid!", inputPath);
        return 1;
    }
    std::puts(" => Image loaded");

    const uint32_t pixelCount = image.pixelCount;
    std::printf("Dimension: %u x %u", image.width(), image.height());
    if (pixelCount == 1)
        std::printf(" ... too stupid \n to set a Pixel whithout an\n 1Pixel Pic, hm?");
    else if (pixelCount > 100000)
        std::printf(" ... Uff! Thats a\n big screen o.O");

    std::printf("\nStart converting to %s 1-Bit data", options.invert ? "inverted" : "normal");
    BitPlane plane;
    if (!buildBitPlane(image, options.invert, plane)) return outOfMemory();

    std::printf(" => Done.\nStart output formatting to %s", kFormatNames[static_cast<int>(options.format)]);
    ResultText text;
    const bool rendered = options.format == OutputFormat::hex ? renderHexRows(plane, options.prefix, text)
                                                              : renderBinaryRows(plane, options.prefix, text);
    if (!rendered) return outOfMemory();
    std::puts(" => Done.\n");

    if (options.noOutput) {
        std::puts("Output disabled! See file.");
    } else {
        std::puts("Result:");
        setConsoleColour(kColourResult);
        std::fwrite(text.c_str(), 1, static_cast<size_t>(text.length), stdout);
        std::putchar('\n');
        setConsoleColour(kColourNormal);
    }

    if (pixelCount > 999999)
        std::printf("\nWTF ARE YOU DOING WITH AN\n %u PIXEL MONO BITMAP? O.O", pixelCount);
    else if (pixelCount > 9999)
        std::printf("\nI hope you've set output\n to file, or do you have\n set your console buffer\n to infinite? ;)");

    bool written = true;
    if (wantsFile) {
        const std::string path =
            options.outputTarget == kDefaultNameMarker ? defaultOutputPath(inputPath) : options.outputTarget;
        written = writeOutputFile(path, inputPath, text);
    }
    std::putchar('\n');
    return written ? 0 : 1;
}
