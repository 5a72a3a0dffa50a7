#include "cli/driver.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "cli/combinations.h"
#include "cli/console.h"
#include "cli/parse_options.h"
#include "cli/reasons.h"
#include "cli/run_options.h"
#include "cli/run_font.h"
#include "cli/run_memory.h"
#include "cli/run_pictures.h"
#include "cli/word_list.h"
#include "load/load_picture.h"
#include "output/output_file.h"
#include "platform/files.h"
#include "platform/memory_budget.h"
#include "platform/replace_file.h"
#include "prepare/bit_plane.h"
#include "prepare/display_fit.h"
#include "prepare/fitting.h"
#include "render/names.h"
#include "render/side_by_side.h"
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

const char kBlackHole[] =
    "\nYou have disabled screen output\n and havn't enabled file output!\n It's useless to feed a\n black hole.\n";

const char kCannotHold[] = " => The format %s cannot hold these pictures!";

const char kFormatCannotHold[] = " => Cannot write it as %s!";

// The text --help prints: the switches and the formats come from their tables.
void printHelp() {
    std::string help =
        "Usage: pixelsieve PICTURE [PICTURE...] [SWITCH...]\n"
        "       pixelsieve --help | -h | --version\n\n"
        "Turns a picture into text or bytes for firmware: one line per pixel row of\n"
        "binary or hex digits (1 = light), or a C header, an X bitmap, a binary PBM,\n"
        "the bare bytes, a binary PGM, an LVGL image and its header or a PNG preview.\n"
        "A font becomes an Adafruit GFX font (--format:gfxfont), an LVGL font\n"
        "(--format:lvgl), a preview of its glyphs (png) or its glyphs as pictures.\n\n"
        "PICTURE is a file, or - for standard input (first only). Several pictures\n"
        "make one output: one header with a table, or one picture's output after\n"
        "another. In a set every further name is a picture: a missing one fails the\n"
        "run. Pictures read, known by their content:\n";
    help += inputFormatHelpLines();
    help += "\nSwitches, after PICTURE, each at most once:\n";
    help += switchHelpLines();
    help += "\nExit status: 0 done; 1 refused, not written or standard output failed;\n"
            "2 --strict refused.\n";
    // Every line fits a terminal of 80 columns.
    help = wrapLines(help, 80);
    consoleWrite(help.data(), help.size());
}

// Whether the machine, the container and the process limits leave room for
// a run that holds `need` bytes at its peak; `available` is what they leave.
// Small runs do not ask.
bool affordable(uint64_t need, uint64_t& available) {
    available = 0;
    if (need <= kSmallRunBytes) return true;
    available = memoryBudgetBytes();
    return need != UINT64_MAX && need <= SIZE_MAX && (available == 0 || need <= available);
}

// The largest memory one picture's loading and preparing take.
uint64_t largestPicturePeak(const RunPictures& run) {
    uint64_t largest = 0;
    for (const RunInput& input : run.inputs) largest = std::max(largest, input.peakBytes);
    return largest;
}

// Whether the format can hold the run's pictures; kGoOn or the status of
// the refusal.
int checkSet(const Renderer& renderer, const RunOptions& options, const std::vector<PlaneSize>& planes) {
    if (planes.size() <= 1) return kGoOn;
    if (options.prepare.colours != ColourPalette::none) {
        reportFailure(kCannotHold, renderer.name, "--colors",
                      "a run with colours holds one picture, and this run has " + std::to_string(planes.size()));
        return 1;
    }
    const std::string problem = setProblem(renderer, planes);
    if (!problem.empty()) {
        reportFailure(kCannotHold, renderer.name, std::string("--format:") + renderer.name, problem);
        return 1;
    }
    return kGoOn;
}

bool writesToStandardOutput(const RunOptions& options) {
    return options.output.kind == OutputTarget::givenPath && options.output.path == "-";
}

RenderOptions renderOptionsFor(const RunOptions& options, const char* inputPath) {
    RenderOptions r;
    r.prefix = options.prefix;
    r.invert = options.invert;
    r.layout = options.layout;
    r.levels = options.prepare.levels;
    r.colours = options.prepare.colours;
    r.indexed = options.prepare.indexed;
    r.rgb = options.prepare.rgb;
    r.mask = options.prepare.mask;
    r.lvglVersion = options.lvglVersion;
    r.lvglColour = options.lvglColour;
    r.compression = options.compression;
    r.scale = options.scale;
    const bool standardInput = isStandardInputPath(inputPath);
    r.name = !options.name.empty() ? options.name : standardInput ? "picture" : identifierFromPath(inputPath);
    r.sourceName = standardInput ? "standard input" : displayFileName(inputPath);
    return r;
}

// A picture run with what only a font takes: refused before any pixel is decoded.
int checkPictureRun(const RunOptions& options, const Renderer& renderer, const char* inputPath) {
    std::vector<RefusedSwitch> refused;
    if (takesOnlyFonts(renderer))
        refused.push_back({std::string("--format:") + renderer.name,
                           "needs a font (TrueType, OpenType, BDF or PCF), and " + displayFileName(inputPath) +
                               " is a picture"});
    if (options.charsGiven) refused.push_back({"--chars", "chooses a font's glyphs; the input is a picture"});
    if (options.fontSize != 0) refused.push_back({"--font-size", "sizes a font; the input is a picture"});
    return reportRefusedSwitches(refused) ? 1 : kGoOn;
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

// The result as a file would hold it, on standard output.
void writeResultToStandardOutput(const ResultText& text, const Renderer& renderer) {
    consoleFlush();
    OutputMode mode;
    mode.binary = renderer.binary;
    mode.finalLineFeed = renderer.endsWithLineFeed;
    writeStandardOutput(text, mode);
}

// Writes the output file and reports how that went, in messages compared
// word for word like the ones above; false when it was not written.
bool writeFile(const RunOptions& options, const Renderer& renderer, const std::vector<const char*>& inputPaths,
               const ResultText& text) {
    const char* inputPath = inputPaths.front();
    const std::string path = options.output.kind == OutputTarget::defaultName
                                 ? defaultOutputPath(inputPath, renderer.extension)
                                 : options.output.path;
    say("\nWriting generated mono-Bitmap to %s", path.c_str());
    // A device or standard output itself is written in place, after all that came before.
    consoleFlush();
    OutputMode mode;
    mode.binary = renderer.binary;
    mode.finalLineFeed = renderer.endsWithLineFeed;
    int error = 0;
    // No picture of the run is written over; standard input has no name a file could share.
    std::vector<std::string> inputs;
    for (const char* input : inputPaths) inputs.push_back(isStandardInputPath(input) ? "" : input);
    switch (writeOutputFile(path, inputs, text, mode, &error)) {
        case WriteStatus::written:
            say(" => Done.");
            return true;
        case WriteStatus::sameAsInput:
            reportFailure(" => Refusing to overwrite the input file \"%s\"!", path.c_str(), path,
                          "is the input file; give --file-output another path");
            return false;
        case WriteStatus::cannotWrite:
            break;
    }
    // A missing name on the way to a new file is a missing folder.
    const std::string why = error == ENOENT ? "the folder does not exist" : systemReason(error);
    reportFailure(" => Cannot write \"%s\"!", path.c_str(), path, "cannot write: " + why);
    return false;
}

// The result on the console or standard output, the remarks on its size
// and the file: the run's last steps, its exit status.
int deliver(const RunOptions& options, const Renderer& renderer, const std::vector<const char*>& paths,
            const ResultText& text, uint64_t pixelCount) {
    const bool toStandardOutput = writesToStandardOutput(options);
    const bool wantsFile = options.output.kind != OutputTarget::none;
    if (toStandardOutput)
        writeResultToStandardOutput(text, renderer);  // in place of the result block
    else if (options.noOutput || renderer.binary)
        say("Output disabled! See file.\n");
    else
        showResult(text);

    if (pixelCount > 999999)
        say("\nWTF ARE YOU DOING WITH AN\n %u PIXEL MONO BITMAP? O.O", static_cast<uint32_t>(pixelCount));
    else if (pixelCount > 9999)
        say("\nI hope you've set output\n to file, or do you have\n set your console buffer\n to infinite? ;)");

    const bool written = !wantsFile || toStandardOutput || writeFile(options, renderer, paths, text);
    say("\n");
    return written ? 0 : 1;
}

// A font's glyphs, made into pictures, in the chosen format.
int runFont(const RunOptions& options, const PrepareOptions& prepare, const Renderer& renderer,
            RenderOptions renderOptions, const std::vector<const char*>& paths, RunPictures& run) {
    FontReader font;
    int step = makeGlyphPlanes(options, prepare, renderer, run, font, renderOptions);
    if (step != kGoOn) return step;
    const char* inputPath = paths.front();
    const std::string problem = fontProblem(renderer, run.planes, renderOptions);
    if (!problem.empty()) {
        reportFailure(kFormatCannotHold, renderer.name, inputPath, problem);
        return 1;
    }
    // The font file stays in memory while the text is made, beside the glyphs.
    uint64_t held = sizeSum(bufferFootprint(font.bytes.size), bufferFootprint(run.first.in.storage.size));
    for (const BitPlane& plane : run.planes) held = sizeSum(held, bufferFootprint(plane.bits.size));
    const uint64_t need = sizeSum(sizeSum(held, fontTextSize(renderer, run.planes, renderOptions)), kProgramBytes);
    uint64_t available = 0;
    if (!affordable(need, available)) return outOfMemory(inputPath, memoryReason(need, available));
    say(" => Done.\nStart output formatting to %s", renderer.name);
    ResultText text;
    if (!renderFontText(renderer, run.planes, renderOptions, text))
        return outOfMemory(inputPath, "not enough memory for the text");
    run.planes.clear();
    say(" => Done.\n\n");
    return deliver(options, renderer, paths, text, 0);
}

}  // namespace

// The run's steps, as runPixelSieve promises them.
int runSteps(int argc, const char* const* argv) {
    const char* inputPath = argc > 1 ? argv[1] : nullptr;
    if (inputPath != nullptr && argc == 2) {
        if (std::strcmp(inputPath, "--help") == 0 || std::strcmp(inputPath, "-h") == 0) {
            printHelp();
            return 0;
        }
        if (std::strcmp(inputPath, "--version") == 0) {
            print("pixelsieve %s\n", PIXELSIEVE_VERSION);
            return 0;
        }
    }
    // The switches are read before anything is printed: --quiet decides
    // how everything is printed, the banner included.
    const bool pathFirst = inputPath != nullptr && !startsWithSwitchName(inputPath);
    RunOptions options;
    std::vector<RejectedArgument> rejected;
    if (pathFirst && argc > 2)
        rejected = parseOptions(argc - 2, argv + 2, options, isStandardInputPath(inputPath) || isExistingPath(inputPath));
    setQuiet(options.quiet);
    // With --file-output:- standard output is the file: everything else goes to standard error.
    setConsoleOnStandardError(writesToStandardOutput(options));

    say("%s", kBanner);
    if (argc < 2) {
        print(kUsage, argc > 0 && argv[0] != nullptr ? argv[0] : "pixelsieve");
        return 0;
    }

    say("\nParsing parameters");
    if (!pathFirst) {
        reportFailure(kNotAFileName, "", inputPath, "the picture's file name comes first: pixelsieve PICTURE [SWITCH...]");
        return 1;
    }
    if (options.strict && !rejected.empty()) {
        // Nothing the user asked for may be dropped: the run ends before it starts.
        for (const RejectedArgument& r : rejected) printReason(r.argument, argumentReason(r));
        say("\n");
        return 2;
    }
    for (const RejectedArgument& r : rejected) {
        if (r.reason == RejectReason::unknownFormat)
            printReason(r.argument, argumentReason(r));  // the console has never said a word about it
        else
            reportFailure(kInvalidArgument, r.argument, r.argument, argumentReason(r));
    }
    // Switches each valid alone but not together end the run before it starts.
    if (reportRefusedSwitches(checkCombinations(options))) return 1;
    const Renderer& renderer = rendererFor(options.format);
    const bool wantsFile = options.output.kind != OutputTarget::none;
    if (!wantsFile && (renderer.binary || options.noOutput)) {
        // Bytes that were asked for and cannot be shown are a failure.
        const std::string subject = renderer.binary ? std::string("--format:") + renderer.name : "--nooutput";
        const std::string reason = renderer.binary ? "bytes that cannot be shown; add --file-output:PATH"
                                                   : "nothing to show and no file to write; add --file-output";
        if (options.strict && !renderer.binary) {
            printReason(subject, reason);
            say("\n");
            return 2;
        }
        reportFailure(kBlackHole, "", subject, reason);
        return renderer.binary ? 1 : 0;
    }
    say(" => Done.\n");

    say("Try loading image");
    PrepareOptions prepare = options.prepare;
    prepare.invert = options.invert;
    RenderOptions renderOptions = renderOptionsFor(options, inputPath);
    std::vector<const char*> paths{inputPath};
    paths.insert(paths.end(), options.morePictures.begin(), options.morePictures.end());
    RunPictures run;
    int step = readInputs(paths, options, prepare, run);
    if (step != kGoOn) return step;
    if (hasFontInput(run)) return runFont(options, prepare, renderer, renderOptions, paths, run);
    if ((step = checkPictureRun(options, renderer, inputPath)) != kGoOn) return step;
    const std::vector<PlaneSize> planned = plannedPlanes(run);
    const bool several = planned.size() > 1;
    // Only a set form of its own says which picture is which.
    const bool indexed = several && renderer.setSize != nullptr;
    if (indexed) {
        renderOptions.sources = setSourcesOf(run, options);
        renderOptions.delays = options.frames;
    }
    if ((step = checkSet(renderer, options, planned)) != kGoOn) return step;
    // One picture's loading at its largest, and what the inputs keep meanwhile.
    const uint64_t loading =
        sizeSum(largestPicturePeak(run), sizeSum(run.keptBytes, sizeProduct(run.inputs.size(), sizeof(RunInput))));
    const uint64_t indexBytes = indexed ? sizeProduct(planned.size(), kBytesPerIndexedPicture) : 0;
    uint64_t available = 0;
    // Telling a set's text size makes its index names: known to fit before that.
    if (indexed) {
        const uint64_t naming = sizeSum(
            setPeakBytes(loading, planned, 0, planesInOneBlock(planned), planeBytesPerPixel(prepare)), indexBytes);
        if (!affordable(naming, available)) return outOfMemory(inputPath, memoryReason(naming, available));
    }
    // Some formats hold only so many pixels (an LVGL 8 image 2047 a side):
    // known from the headers, refused before anything is made.
    if (several && renderer.encode != nullptr) {
        const std::string problem = sizeProblem(renderer, sideBySideSize(planned), renderOptions);
        if (!problem.empty()) {
            reportFailure(kFormatCannotHold, renderer.name, inputPath, problem);
            return 1;
        }
    }
    for (const RunInput& input : run.inputs) {
        const std::string problem = sizeProblem(renderer, input.plane, renderOptions);
        if (!problem.empty()) {
            reportFailure(kFormatCannotHold, renderer.name, input.path, problem);
            return 1;
        }
    }
    const uint64_t need = several ? sizeSum(setPeakBytes(loading, planned,
                                                         setTextSize(renderer, planned, renderOptions),
                                                         planesInOneBlock(planned), planeBytesPerPixel(prepare)),
                                            indexBytes)
                                  : runPeakBytes(run.first, prepare, renderer, renderOptions,
                                                 run.inputs[0].fitting ? &run.inputs[0].fit : nullptr);
    if (!affordable(need, available)) return outOfMemory(inputPath, memoryReason(need, available));
    if ((step = makePlanes(options, prepare, planned, run)) != kGoOn) return step;

    say(" => Done.\nStart output formatting to %s", renderer.name);
    ResultText text;
    // One picture's text goes into its pixels' memory, touched already, where it fits.
    const bool rendered = several ? renderSetText(renderer, run.planes, renderOptions, text)
                                  : renderText(renderer, run.planes[0], renderOptions, text, std::move(run.spare));
    if (!rendered) return outOfMemory(inputPath, "not enough memory for the text");
    run.planes.clear();
    say(" => Done.\n\n");

    uint64_t pixelCount = 0;  // of the files as they are
    for (const RunInput& input : run.inputs) pixelCount += input.header.pixelCount();
    return deliver(options, renderer, paths, text, pixelCount);
}

namespace {

int guardedSteps(int argc, const char* const* argv) {
    try {
        return runSteps(argc, argv);
    } catch (const std::bad_alloc&) {
        // The last line of defence: the checks before decoding count what
        // the run holds, but a library or a string may still find no memory
        // where none was foreseen. That ends the run like any other shortage.
    }
    removeTemporaryFile();
    try {
        return outOfMemory(argc > 1 ? argv[1] : "pixelsieve", "not enough memory");
    } catch (const std::bad_alloc&) {
        return 1;  // not even the words for it
    }
}

}  // namespace

int runPixelSieve(int argc, const char* const* argv, const RunStreams& streams) {
    setRunStreams(streams);
    consoleStart();
    int status = guardedSteps(argc, argv);
    // A failed write to standard output is a failed run, whatever came before.
    if (!consoleFinish()) status = 1;
    setRunStreams(RunStreams());
    return status;
}
