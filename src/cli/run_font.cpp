/*
 * Takes a run whose input is a font from its switches to one plane per glyph, ready for rendering.
 * Refusals come first: a font given with other inputs, then every switch or format that does not
 * go with one, all before the font is opened. After that each glyph is rendered, counted against
 * the memory budget and made into a plane, in the order of the font's metrics. The render options
 * end up pointing at those metrics, so the caller's FontReader has to outlive their use.
 */
#include "cli/run_font.h"

#include "cli/combinations.h"
#include "cli/console.h"
#include "cli/reasons.h"
#include "cli/word_list.h"
#include "platform/memory_budget.h"
#include "render/names.h"

namespace {

// The switches that change pixels a font's metrics place: refused, each with
// its reason, rather than made into glyphs that no longer fit their metrics.
std::vector<RefusedSwitch> fontRefusals(const RunOptions& options, const Renderer& renderer) {
    // Refusals are gathered rather than returned at the first one, so a run with both --frames and
    // --luma has both in the list.
    std::vector<RefusedSwitch> refused;
    const PrepareOptions& p = options.prepare;
    const char* placed = "would move the glyphs' pixels away from where the font's metrics place them";
    const char* rendered = "has no meaning for a font: FreeType renders its glyphs (--levels gives shades)";
    if ((renderer.planes & kTakesFont) == 0)
        refused.push_back({std::string("--format:") + renderer.name,
                           "cannot hold a font; its glyphs go to " + formatsTaking(kTakesFont)});
    auto sized = [](const char* name, uint32_t w, uint32_t h) {
        return std::string(name) + std::to_string(w) + "x" + std::to_string(h);
    };
    // A width of 0 means the switch was not given; 128 by 64 is reported as "--size:128x64".
    if (options.displayWidth != 0)
        refused.push_back({sized("--size:", options.displayWidth, options.displayHeight), placed});
    if (options.tileWidth != 0) refused.push_back({sized("--tiles:", options.tileWidth, options.tileHeight), placed});
    if (p.flip != Flip::none) refused.push_back({p.flip == Flip::horizontal ? "--flip:h" : "--flip:v", placed});
    if (p.rotate != 0) refused.push_back({"--rotate:" + std::to_string(p.rotate), placed});
    if (options.frames) refused.push_back({"--frames", "a font has no frames; its glyphs are its pictures"});
    // Indexed by the enum's value, so the names must stay in the order of Dither. The empty first
    // entry stands for none, which the test below keeps from being looked up.
    const char* ditherNames[] = {"", "floyd", "atkinson", "bayer"};
    if (p.dither != Dither::none)
        refused.push_back({std::string("--dither:") + ditherNames[static_cast<int>(p.dither)], rendered});
    // The flag is tested, not the threshold's value, so a threshold equal to the default is
    // refused too.
    if (options.thresholdGiven) refused.push_back({"--threshold", rendered});
    if (p.luma) refused.push_back({"--luma", rendered});
    if (options.background != 255) refused.push_back({"--background:black", rendered});
    if (p.colours != ColourPalette::none)
        refused.push_back({p.colours == ColourPalette::bwr ? "--colors:bwr" : "--colors:bwy",
                           "a font's glyphs are ink or no ink, or shades with --levels"});
    if (options.compression != LvglCompression::none)
        refused.push_back({options.compression == LvglCompression::rle ? "--compress:rle" : "--compress:lz4",
                           "an LVGL font is written uncompressed"});
    if (renderer.format == OutputFormat::lvgl && options.lvglColour == LvglColour::a1)
        refused.push_back({"--lvgl-cf:a1", "an LVGL font has no colour format; leave out --lvgl-cf"});
    return refused;
}

// The largest a font's bitmap strike or scaled glyph can be is not known
// before it is rendered: what the glyphs hold is counted as they come.
uint64_t glyphBytes(const Picture& picture) {
    // A glyph without pixels, such as a space, counts as 0. Otherwise one byte per pixel is
    // counted, plus the BitPlane itself: a 10x16 glyph asks for the footprint of 160 bytes.
    const uint64_t count = picture.pixelCount();
    return count == 0 ? 0 : sizeSum(bufferFootprint(count), sizeof(BitPlane));
}

}  // namespace

bool hasFontInput(const RunPictures& run) {
    for (const RunInput& input : run.inputs)
        if (input.header.format == PictureFormat::font) return true;
    return false;
}

int makeGlyphPlanes(const RunOptions& options, const PrepareOptions& prepare, const Renderer& renderer,
                    RunPictures& run, FontReader& font, RenderOptions& renderOptions) {
    const char* path = run.inputs.front().path;
    // The message names the font, which need not be the first input. Past this loop a font is the
    // only input, so `path` and run.first both mean it.
    for (const RunInput& input : run.inputs)
        if (input.header.format == PictureFormat::font && run.inputs.size() > 1)
            return refuseInput(input.path, "a font is converted alone: give it without other pictures or fonts");
    if (reportRefusedSwitches(fontRefusals(options, renderer))) return 1;
    FontRequest request;
    request.chars = options.chars;
    request.charsGiven = options.charsGiven;
    request.pixelSize = options.fontSize;
    request.levels = prepare.levels;
    request.memoryBudget = memoryBudgetBytes();
    LoadProblem problem;
    LoadStatus status = openFontInput(run.first.in, request, font, problem);
    if (status != LoadStatus::ok) return refuseLoading(path, status, problem);
    const FontMetrics& metrics = font.metrics;
    say(" => Image loaded\n");
    say("Dimension: %u glyphs, %u px", static_cast<unsigned>(metrics.glyphs.size()), metrics.pixelSize);
    say("\nStart converting to %s 1-Bit data", options.invert ? "inverted" : "normal");
    run.planes.reserve(metrics.glyphs.size());
    uint64_t held = 0;
    // Planes are appended in step with the metrics, so plane k belongs to metrics.glyphs[k]. A
    // failure part way returns with the earlier planes still in run.planes.
    for (size_t k = 0; k < metrics.glyphs.size(); ++k) {
        Picture picture;
        status = renderGlyph(font, k, picture, problem);
        if (status != LoadStatus::ok) return refuseLoading(path, status, problem);
        // Only what stays is summed, since the picture goes at the end of each round. The check
        // comes before the plane is built; a budget of 0 sets no limit.
        held = sizeSum(held, glyphBytes(picture));
        if (request.memoryBudget != 0 && held > request.memoryBudget)
            return outOfMemory(path, "the glyphs need more than the " + byteSize(request.memoryBudget) + " available");
        BitPlane plane;
        if (!buildPlane(picture, prepare, plane)) return outOfMemory(path, "not enough memory for the glyphs");
        run.planes.push_back(std::move(plane));
    }
    renderOptions.font = &font.metrics;
    // A font type is named for its face and its size: DejaVuSans16px.
    if (options.name.empty() && renderer.font != nullptr && renderer.format != OutputFormat::png &&
        !isStandardInputPath(path)) {
        const std::string sized = identifierFromPath(path) + std::to_string(metrics.pixelSize) + "px";
        // When the joined name is unsafe as an identifier, renderOptions.name keeps what it had.
        if (!isUnsafeIdentifier(sized)) renderOptions.name = sized;
    }
    // All glyphs form a single source whose frames are the glyphs, replacing any sources set
    // before. Code points follow the order of the planes, so entry k names plane k.
    if (run.planes.size() > 1 && renderer.setSize != nullptr) {
        SetSource source;
        source.file = renderOptions.sourceName;
        source.id = isStandardInputPath(path) ? "font" : identifierFromPath(path);
        source.frames = static_cast<uint32_t>(run.planes.size());
        for (const GlyphMetrics& g : metrics.glyphs) source.codePoints.push_back(g.codePoint);
        renderOptions.sources.assign(1, std::move(source));
    }
    return kGoOn;
}
