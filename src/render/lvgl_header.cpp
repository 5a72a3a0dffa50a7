/*
 * Builds the text of a C header that declares one LVGL picture or a set of them. Both forms go
 * through headerText, where a count of 0 selects the single form. The size functions build the
 * whole text just to measure it and the write functions build it again, so both need the same
 * options and pictures for the room to fit.
 */
#include "render/lvgl_header.h"

#include <string>

#include "render/lvgl_image.h"
#include "render/names.h"
#include "render/result_text.h"
#include "render/set_index.h"
#include "render/source_text.h"

namespace {

// LVGL 8's macro ends in its own ';': another would warn with -Wpedantic.
std::string declaration(const std::string& identifier, const RenderOptions& options) {
    if (options.lvglVersion == LvglVersion::v8) return "LV_IMG_DECLARE(" + identifier + ")\n";
    return "LV_IMAGE_DECLARE(" + identifier + ");\n";
}

// The whole text; `count` is 0 for one picture, otherwise the set's size.
std::string headerText(const std::string& pictures, size_t count, const RenderOptions& options) {
    const std::string macro = macroName(options.name);
    const char* version = options.lvglVersion == LvglVersion::v9 ? "9" : "8";
    std::string text = "// " + options.sourceName + ": " + pictures + ", LVGL " + version + " image declarations\n";
    text += "#ifndef PIXELSIEVE_" + macro + "_LVGL_H\n#define PIXELSIEVE_" + macro + "_LVGL_H\n";
    text += lvglIncludeLines();
    // The count macro has to come before the array declarations below, which use it as their
    // length.
    if (count != 0)
        text += "#define " + macro + "_COUNT " + std::to_string(count) + "\n" + setIndexLines(options.sources, macro);
    // C linkage lets C++ code link to definitions compiled as C. The includes stand before this
    // block and so stay outside it.
    text += "#ifdef __cplusplus\nextern \"C\" {\n#endif\n";
    if (count == 0) text += declaration(options.name, options);
    for (size_t k = 0; k < count; ++k) text += declaration(setMemberName(options.name, k), options);
    if (count != 0) {
        const std::string size = "[" + macro + "_COUNT];\n";
        text += "extern const " + std::string(lvglDescriptorType(options.lvglVersion)) + "* const " + options.name + size;
        text += "extern const uint32_t " + options.name + "_count;\n";
        text += "extern const void * " + options.name + "_src" + size;
        // Delays are declared only when they are asked for and the set has sources.
        if (options.delays && !options.sources.empty())
            text += "extern const uint16_t " + options.name + "_delays" + size;
    }
    // The last #endif has no line feed after it.
    return text + "#ifdef __cplusplus\n}\n#endif\n#endif";
}

std::string singleText(const PlaneSize& plane, const RenderOptions& options) {
    return headerText(pixelsWords(plane.width, plane.height), 0, options);
}

std::string setText(size_t count, const RenderOptions& options) {
    return headerText(std::to_string(count) + " pictures", count, options);
}

}  // namespace

uint64_t lvglHeaderSize(const PlaneSize& plane, const RenderOptions& options) {
    return singleText(plane, options).size();
}

void writeLvglHeader(const BitPlane& plane, const RenderOptions& options, uint8_t* out) {
    putText(singleText(PlaneSize{plane.width, plane.height}, options), out);
}

uint64_t lvglHeaderSetSize(const std::vector<PlaneSize>& planes, const RenderOptions& options) {
    // Only the number of pictures matters here; their dimensions do not appear in a set's header.
    return setText(planes.size(), options).size();
}

void writeLvglHeaderSet(const std::vector<BitPlane>& planes, const RenderOptions& options, uint8_t* out) {
    putText(setText(planes.size(), options), out);
}
