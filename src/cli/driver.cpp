#include "cli/driver.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "cli/console.h"
#include "cli/parse_options.h"
#include "cli/run_options.h"
#include "cli/run_memory.h"
#include "load/load_picture.h"
#include "output/output_file.h"
#include "platform/memory_budget.h"
#include "prepare/bit_plane.h"
#include "render/names.h"
#include "render/renderers.h"

namespace {

// Every text below is printed exactly as it stands, misspellings included:
// scripts and the end-to-end tests compare the output word for word.
const char kBanner[] = "\nPixelSieve => Small and simple Bitmap to mono-Bitmap converter from Tarnwick.\n";

const char kUsage[] =
    "\nSimple small program to convert an B/W BMP\n into value-representation like\n  0b0000\n  0b0110\n"
    "  0b1001\n  0b1111\n etc. to use with an embedded device.\n\nUsage:\n  %s\n   <filename>\n"
    "   [--file-output[:filename]]\n   [--format:<bin|hex> (default:bin)]\n   [--prefix]\n   [--invert]\n"
    "   [--nooutput]\n";

const char kNotAFileName[] = "\nFirst parprErrorameter must be filename!\n";
const char kInvalidArgument[] = "\nArgument \"%s\" invalid! Ignoring.\n";
const char kInputInvalid[] = " => Input File \"%s\" invalid!";

const char kBlackHole[] =
    "\nYou have disabled screen output\n and havn't enabled file output!\n It's useless to feed a\n black hole.\n";

// Ends a run that could not get the memory for its pixels, plane or text.
int outOfMemory() {
    printError(" => Not enough memory!");
    say("\n");
    return 1;
}

// Whether the machine, the container and the process limits leave room for
// a run that holds `need` bytes at its peak. Small runs do not ask.
bool affordable(uint64_t need) {
    if (need <= kSmallRunBytes) return true;
    const uint64_t budget = memoryBudgetBytes();
    return need != UINT64_MAX && need <= SIZE_MAX && (budget == 0 || need <= budget);
}

RenderOptions renderOptionsFor(const RunOptions& options, const char* inputPath) {
    RenderOptions r;
    r.prefix = options.prefix;
    r.invert = options.invert;
    r.layout = options.layout;
    r.name = options.name.empty() ? identifierFromPath(inputPath) : options.name;
    r.sourceName = displayFileName(inputPath);
    return r;
}

// The result on the console: the rows in green after "Result:", or only the
// text itself in a quiet run.
void showResult(const ResultText& text) {
    if (isQuiet()) {
        consoleWrite(text.c_str(), static_cast<size_t>(text.length));
        consoleWrite("\n", 1);
        return;
    }
    consoleWrite("Result:\n", 8);
    setConsoleColour(kColourResult);
    consoleWrite(text.c_str(), static_cast<size_t>(text.length));
    consoleWrite("\n", 1);
    setConsoleColour(kColourNormal);
}

// Writes the output file and reports how that went, in messages compared
// word for word like the ones above; false when it was not written.
bool writeFile(const RunOptions& options, const Renderer& renderer, const char* inputPath, const ResultText& text) {
    const std::string path = options.output.kind == OutputTarget::defaultName
                                 ? defaultOutputPath(inputPath, renderer.extension)
                                 : options.output.path;
    say("\nWriting generated mono-Bitmap to %s", path.c_str());
    // A device or standard output itself is written in place, after all that came before.
    consoleFlush();
    OutputMode mode;
    mode.binary = renderer.binary;
    mode.finalLineFeed = renderer.endsWithLineFeed;
    switch (writeOutputFile(path, inputPath, text, mode)) {
        case WriteStatus::written:
            say(" => Done.");
            return true;
        case WriteStatus::sameAsInput:
            printErrorWithArg(" => Refusing to overwrite the input file \"%s\"!", path.c_str());
            return false;
        case WriteStatus::cannotWrite:
            break;
    }
    printErrorWithArg(" => Cannot write \"%s\"!", path.c_str());
    return false;
}

}  // namespace

int runPixelSieve(int argc, const char* const* argv) {
    // The switches are read before anything is printed: --quiet decides
    // how everything is printed, the banner included.
    const char* inputPath = argc > 1 ? argv[1] : nullptr;
    const bool pathFirst = inputPath != nullptr && !startsWithSwitchName(inputPath);
    RunOptions options;
    std::vector<RejectedArgument> rejected;
    if (pathFirst && argc > 2) rejected = parseOptions(argc - 2, argv + 2, options);
    setQuiet(options.quiet);

    say("%s", kBanner);
    if (argc < 2) {
        print(kUsage, argc > 0 && argv[0] != nullptr ? argv[0] : "pixelsieve");
        return 0;
    }

    say("\nParsing parameters");
    if (!pathFirst) {
        printError(kNotAFileName);
        return 1;
    }
    for (const RejectedArgument& r : rejected) printErrorWithArg(kInvalidArgument, r.argument);
    const Renderer& renderer = rendererFor(options.format);
    const bool wantsFile = options.output.kind != OutputTarget::none;
    if (!wantsFile && (renderer.binary || options.noOutput)) {
        // Bytes that were asked for and cannot be shown are a failure.
        printError(kBlackHole);
        return renderer.binary ? 1 : 0;
    }
    say(" => Done.\n");

    say("Try loading image");
    PrepareOptions prepare = options.prepare;
    prepare.invert = options.invert;
    const RenderOptions renderOptions = renderOptionsFor(options, inputPath);
    PictureReader reader;
    LoadStatus loaded = openPicture(inputPath, reader);
    if (loaded == LoadStatus::ok && !affordable(runPeakBytes(reader, prepare, renderer, renderOptions)))
        return outOfMemory();
    Picture picture;
    if (loaded == LoadStatus::ok && !allocatePicture(reader.header, picture)) return outOfMemory();
    if (loaded == LoadStatus::ok) {
        LoadOptions loadOptions;
        loadOptions.background = options.background;
        loaded = decodePicture(reader, loadOptions, picture);
    }
    if (loaded == LoadStatus::outOfMemory) return outOfMemory();
    if (loaded != LoadStatus::ok) {
        printErrorWithArg(kInputInvalid, inputPath);
        return 1;
    }
    say(" => Image loaded\n");

    // The remarks on the picture's size are word for word as well.
    const uint64_t pixelCount = picture.pixelCount();
    say("Dimension: %u x %u", picture.width, picture.height);
    if (pixelCount == 1)
        say(" ... too stupid \n to set a Pixel whithout an\n 1Pixel Pic, hm?");
    else if (pixelCount > 100000)
        say(" ... Uff! Thats a\n big screen o.O");

    say("\nStart converting to %s 1-Bit data", options.invert ? "inverted" : "normal");
    BitPlane plane;
    if (!buildBitPlane(picture, prepare, plane)) return outOfMemory();

    say(" => Done.\nStart output formatting to %s", renderer.name);
    ResultText text;
    // The text goes into the pixels' memory, touched already, where it fits.
    if (!renderText(renderer, plane, renderOptions, text, std::move(picture.pixels))) return outOfMemory();
    plane.bits.release();
    say(" => Done.\n\n");

    if (options.noOutput || renderer.binary)
        say("Output disabled! See file.\n");
    else
        showResult(text);

    if (pixelCount > 999999)
        say("\nWTF ARE YOU DOING WITH AN\n %u PIXEL MONO BITMAP? O.O", static_cast<uint32_t>(pixelCount));
    else if (pixelCount > 9999)
        say("\nI hope you've set output\n to file, or do you have\n set your console buffer\n to infinite? ;)");

    const bool written = !wantsFile || writeFile(options, renderer, inputPath, text);
    say("\n");
    return written ? 0 : 1;
}
