/*
 * Turns pictures into C source for LVGL, or into the bare bytes of their image data. The text
 * comes in pairs, a size function and a writer that build on the same string helpers; the writers
 * take no buffer length, so a change to one side must be made in the other too. A single image and
 * a set share lvglPictureSize and writeLvglPicture and differ in what surrounds the pictures. RGB
 * formats are handed to the rgbLvgl functions; the rest is split into grey levels, I1 and A1, and
 * the format name, stride, palette and bit sense must all follow that same split.
 */
#include "render/lvgl_image.h"

#include "render/byte_layout.h"
#include "render/level_packing.h"
#include "render/names.h"
#include "render/rgb_lvgl.h"
#include "render/result_text.h"
#include "render/row_lines.h"
#include "render/set_index.h"
#include "render/source_text.h"

namespace {

// Black, then white, each as the bytes B, G, R, A.
const char kPaletteLine[] = "    0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,\n";
const char kNoPixelsLine[] = "    0x00,\n";  // C has no empty arrays

const char kIncludeLines[] =
    "#if defined(LV_LVGL_H_INCLUDE_SIMPLE)\n"
    "#include \"lvgl.h\"\n"
    "#else\n"
    "#include \"lvgl/lvgl.h\"\n"
    "#endif\n";
// Comes after the include in the file, so a definition from LVGL's own configuration wins and this
// empty one only fills the gap; the maps are declared with the macro.
const char kAttributeDefault[] =
    "#ifndef LV_ATTRIBUTE_LARGE_CONST\n"
    "#define LV_ATTRIBUTE_LARGE_CONST\n"
    "#endif\n";

// Grey levels make an indexed image of 2 or 4 bits a pixel whatever
// --lvgl-cf says (the program refuses a1 with them).
bool hasLevels(const RenderOptions& options) { return options.levels != 0; }

bool isRgb(const RenderOptions& options) { return options.rgb != RgbFormat::none; }

// RGB comes first, then grey levels, and lvglColour decides only when neither is set. What is left
// over is A1, the one format here that is neither RGB nor indexed.
bool isIndexed(const RenderOptions& options) {
    return !isRgb(options) && (hasLevels(options) || options.lvglColour == LvglColour::i1);
}

// The palette lines: black and white for I1; for levels one grey per level,
// level k as 255 k / (N - 1) rounded down, four entries a line.
std::string paletteOf(const RenderOptions& options) {
    if (!isIndexed(options)) return std::string();
    if (!hasLevels(options)) return kPaletteLine;
    std::string text;
    const uint32_t top = options.levels - 1;
    for (uint32_t k = 0; k <= top; ++k) {
        // Four levels give 0, 85, 170, 255; sixteen go up in steps of 17. The first five
        // characters of the literal, such as "0x55,", are repeated for blue, green and red, and
        // alpha is always 0xFF. putPalette computes the same greys as bytes, so the two must
        // change together.
        const char* grey = kUpperHexLiterals.text[255 * k / top];
        // Three spaces, because the entry brings its own leading space: the line is indented by
        // four like the others.
        if (k % 4 == 0) text += "   ";
        for (int channel = 0; channel < 3; ++channel) text += std::string(" ") + std::string(grey, 5);
        text += " 0xFF,";
        if (k % 4 == 3 || k == top) text += '\n';
    }
    return text;
}

// The name printed in the descriptor; lvglColourFormat makes the same choice as an enum value, so
// a new format needs both.
const char* colourFormatOf(const RenderOptions& options) {
    if (isRgb(options)) return rgbLvglFormatName(options);
    const bool nine = options.lvglVersion == LvglVersion::v9;
    if (hasLevels(options)) {
        if (options.levels == 4) return nine ? "LV_COLOR_FORMAT_I2" : "LV_IMG_CF_INDEXED_2BIT";
        return nine ? "LV_COLOR_FORMAT_I4" : "LV_IMG_CF_INDEXED_4BIT";
    }
    if (isIndexed(options)) return nine ? "LV_COLOR_FORMAT_I1" : "LV_IMG_CF_INDEXED_1BIT";
    return nine ? "LV_COLOR_FORMAT_A1" : "LV_IMG_CF_ALPHA_1BIT";
}

uint64_t strideOf(const PlaneSize& plane, const RenderOptions& options) {
    if (isRgb(options)) return rgbLvglStride(plane, options);
    // Bits are rounded up to whole bytes: a width of 10 gives (10 + 7) / 8 = 2. Widening first
    // keeps the + 7 from wrapping for widths near the 32-bit limit.
    return hasLevels(options) ? levelRowBytes(plane.width, options.levels) : (uint64_t{plane.width} + 7) / 8;
}

// In an indexed picture a set bit selects palette entry 1, white, so it stands for a light pixel;
// in A1 a set bit is drawn, so it stands for a dark one.
BitSense senseOf(const RenderOptions& options) { return isIndexed(options) ? BitSense::light : BitSense::dark; }

// The palette's entries as bytes B, G, R, A: black and white for I1, one grey a level.
uint64_t paletteBytes(const RenderOptions& options) {
    // No palette for RGB and A1. Otherwise four bytes an entry: 8 for I1, 16 for 4 levels, 64 for
    // 16 levels.
    if (!isIndexed(options)) return 0;
    return 4 * uint64_t{hasLevels(options) ? options.levels : 2};
}

uint8_t* putPalette(const RenderOptions& options, uint8_t* out) {
    const uint64_t entries = paletteBytes(options) / 4;
    for (uint64_t k = 0; k < entries; ++k) {
        // The division is reached only with two or more entries: without a palette the count is 0
        // and the loop does not run. For I1 it gives 0 and 255.
        const uint8_t grey = static_cast<uint8_t>(255 * k / (entries - 1));
        *out++ = grey;
        *out++ = grey;
        *out++ = grey;
        *out++ = 0xFF;
    }
    return out;
}

}  // namespace

std::string lvglMapOpening(const std::string& identifier) {
    return "static const LV_ATTRIBUTE_LARGE_CONST uint8_t " + identifier + "_map[] = {\n";
}

std::string lvglDescriptor(const PlaneSize& plane, const RenderOptions& options, const std::string& identifier) {
    const std::string width = std::to_string(plane.width);
    const std::string height = std::to_string(plane.height);
    // Starts by closing the array that lvglMapOpening opened, so the map's lines must come between
    // the two and end in a line feed.
    std::string text = "};\nconst " + std::string(lvglDescriptorType(options.lvglVersion)) + " " + identifier + " = {\n";
    if (options.lvglVersion == LvglVersion::v9) {
        text += "    .header.magic = LV_IMAGE_HEADER_MAGIC,\n";
        text += "    .header.cf = " + std::string(colourFormatOf(options)) + ",\n";
        // Compressed data is known by its flag; its map holds the compression's header first.
        const bool compressed = options.compression != LvglCompression::none;
        text += std::string("    .header.flags = ") + (compressed ? "LV_IMAGE_FLAGS_COMPRESSED" : "0") + ",\n";
        text += "    .header.w = " + width + ",\n    .header.h = " + height + ",\n";
        // LVGL 9 only, as the LVGL 8 header has no such field. It is the stride of the
        // uncompressed rows, also when the map holds compressed data.
        text += "    .header.stride = " + std::to_string(strideOf(plane, options)) + ",\n";
    } else {
        text += "    .header.cf = " + std::string(colourFormatOf(options)) + ",\n";
        text += "    .header.always_zero = 0,\n    .header.reserved = 0,\n";
        text += "    .header.w = " + width + ",\n    .header.h = " + height + ",\n";
    }
    // sizeof leaves the count to the C compiler, so the same text is right for plain and
    // compressed maps.
    text += "    .data_size = sizeof(" + identifier + "_map),\n    .data = " + identifier + "_map,\n};";
    return text;
}

namespace {

// The palette (indexed) and the row lines; an A1 picture without pixels has one zero byte.
uint64_t mapBodySize(const PlaneSize& plane, const RenderOptions& options) {
    if (isRgb(options)) return rgbLvglMapLinesSize(plane, options);
    const uint64_t palette = paletteOf(options).size();
    // An indexed picture without pixels still has its palette in the array, so only A1 needs the
    // filler byte. The - 1 drops the literal's terminating zero, which putText does not write.
    if (hasNoPixels(plane.width, plane.height)) return isIndexed(options) ? palette : sizeof kNoPixelsLine - 1;
    const uint64_t line =
        hasLevels(options) ? levelRowLineLength(plane.width, options.levels) : rowLineLength(plane.width);
    return sizeSum(palette, sizeProduct(plane.height, line));
}

}  // namespace

const char* lvglIncludeLines() { return kIncludeLines; }

const char* lvglAttributeLines() { return kAttributeDefault; }

LvglColourFormat lvglColourFormat(const RenderOptions& options) {
    if (isRgb(options)) return rgbLvglColourFormat(options);
    if (hasLevels(options)) return options.levels == 4 ? LvglColourFormat::i2 : LvglColourFormat::i4;
    return isIndexed(options) ? LvglColourFormat::i1 : LvglColourFormat::a1;
}

uint64_t lvglDataSize(const PlaneSize& plane, const RenderOptions& options) {
    if (isRgb(options)) return rgbLvglDataSize(plane, options);
    const uint64_t stride = strideOf(plane, options);
    // A 10 x 3 picture takes 8 + 2 * 3 = 14 bytes as I1 and 6 as A1. An A1 picture without pixels
    // takes 0: the filler byte belongs to the C text alone.
    return paletteBytes(options) + stride * plane.height;
}

void writeLvglData(const BitPlane& plane, const RenderOptions& options, uint8_t* out) {
    if (isRgb(options)) return writeRgbLvglData(plane, options, out);
    // Moves `out` past the palette, where the rows begin; for A1 it stays where it was.
    out = putPalette(options, out);
    if (hasNoPixels(plane.width, plane.height)) return;
    if (hasLevels(options))
        packLevels(plane, options.levels, ByteLayout::rows, out);
    else
        packBytes(plane, ByteLayout::rows, senseOf(options), out);
}

const char* lvglDescriptorType(LvglVersion version) {
    return version == LvglVersion::v9 ? "lv_image_dsc_t" : "lv_img_dsc_t";
}

std::string lvglFileHead(const std::string& pictures, const RenderOptions& options, const std::string& more) {
    const char* version = options.lvglVersion == LvglVersion::v9 ? "9" : "8";
    // The order matters: levels are tested before isIndexed, which is true for them as well and
    // would label them I1.
    const std::string colour = isRgb(options)        ? rgbLvglFormatWords(options)
                               : options.levels == 4 ? "I2 (index = level)"
                               : options.levels == 16 ? "I4 (index = level)"
                               : isIndexed(options)   ? "I1 (index 1 = light)"
                                                      : "A1 (1 = drawn)";
    return "// " + options.sourceName + ": " + pictures + ", LVGL " + version + " image, " + colour + more + "\n" +
           kIncludeLines + (isRgb(options) ? rgbLvglChecks(options) : std::string()) + kAttributeDefault;
}

// The identifier is part of the text being measured, so it must be the one later given to
// writeLvglPicture: "logo_10" makes a longer picture than "logo_9".
uint64_t lvglPictureSize(const PlaneSize& plane, const RenderOptions& options, const std::string& identifier) {
    const uint64_t frame = lvglMapOpening(identifier).size() + lvglDescriptor(plane, options, identifier).size();
    return sizeSum(frame, mapBodySize(plane, options));
}

uint8_t* writeLvglPicture(const BitPlane& plane, const RenderOptions& options, const std::string& identifier,
                          uint8_t* out) {
    out = putText(lvglMapOpening(identifier), out);
    // Writes nothing for RGB and A1, whose palette text is empty, so it can stand ahead of the
    // branches.
    out = putText(paletteOf(options), out);
    if (isRgb(options)) {
        out = putRgbLvglMapLines(plane, options, out);
    } else if (hasNoPixels(plane.width, plane.height)) {
        if (!isIndexed(options)) out = putText(kNoPixelsLine, out);
    } else if (hasLevels(options)) {
        // The plane holds one byte a pixel with no padding between rows, so adding the width
        // reaches the next row; packing happens within the line writer.
        const uint8_t* levels = plane.bits.data;
        for (uint64_t y = 0; y < plane.height; ++y, levels += plane.width)
            out = putLevelRowLine(levels, plane.width, options.levels, ByteLayout::rows, out);
    } else {
        const uint64_t width = plane.width;
        const uint8_t* bits = plane.bits.data;
        for (uint64_t y = 0; y < plane.height; ++y, bits += width)
            out = putRowLine(bits, width, ByteLayout::rows, senseOf(options), out);
    }
    return putText(lvglDescriptor(plane, options, identifier), out);
}

uint64_t lvglImageSize(const PlaneSize& plane, const RenderOptions& options) {
    return sizeSum(lvglFileHead(pixelsWords(plane.width, plane.height), options).size(),
                   lvglPictureSize(plane, options, options.name));
}

// `out` must have room for lvglImageSize of the same plane and options. The text ends at the
// descriptor's "};", without a line feed or a terminating zero.
void writeLvglImage(const BitPlane& plane, const RenderOptions& options, uint8_t* out) {
    out = putText(lvglFileHead(pixelsWords(plane.width, plane.height), options), out);
    writeLvglPicture(plane, options, options.name, out);
}

std::string lvglSizeProblem(const PlaneSize& plane, const RenderOptions& options) {
    const bool eight = options.lvglVersion == LvglVersion::v8;
    // The largest values of the headers' side fields, 11 bits in LVGL 8 and 16 bits in LVGL 9. The
    // sides are tested separately, so 2048 x 1 is refused for LVGL 8 although it has few pixels.
    const uint32_t most = eight ? 2047 : 65535;
    if (plane.width <= most && plane.height <= most) return std::string();
    const std::string side = std::to_string(most);
    return pixelsWords(plane.width, plane.height) + "; an LVGL " +
           (eight ? "8" : "9") + " image holds at most " + side + " x " + side + " (fit it with --size:WxH" +
           (eight ? ", or use --lvgl:9)" : ")");
}

namespace {

// The descriptors' addresses: "{ &NAME_0, &NAME_1 }".
std::string addressList(size_t count, const RenderOptions& options) {
    std::string text = "{";
    for (size_t k = 0; k < count; ++k) text += (k == 0 ? " &" : ", &") + setMemberName(options.name, k);
    return text + " }";
}

// Before the pictures: the file's head, the count and which picture is which.
std::string setHead(size_t count, const RenderOptions& options) {
    return lvglFileHead(std::to_string(count) + " pictures", options) + lvglSetHeadLines(count, options);
}

}  // namespace

std::string lvglSetHeadLines(size_t count, const RenderOptions& options) {
    // For "logo" and 3 pictures the first line is "#define LOGO_COUNT 3". lvglSetTail uses this
    // macro as an array length, so these lines must come before it in the file.
    const std::string macro = macroName(options.name);
    return "#define " + macro + "_COUNT " + std::to_string(count) + "\n" + setIndexLines(options.sources, macro);
}

std::string lvglSetTail(size_t count, const RenderOptions& options) {
    // Opens with a line feed because the last descriptor ends without one. The names in the list
    // are those of setMemberName, so the pictures must have been written under them, counted from
    // 0.
    std::string text = "\nconst " + std::string(lvglDescriptorType(options.lvglVersion)) + "* const " + options.name +
                       "[] = ";
    text += addressList(count, options) + ";\nconst uint32_t " + options.name + "_count = " + std::to_string(count) + ";";
    const std::string macro = macroName(options.name);
    // The same addresses again as plain const void pointers, since the array above has the
    // descriptor's type and cannot be passed as such a list.
    text += "\nconst void * " + options.name + "_src[" + macro + "_COUNT] = " + addressList(count, options) + ";";
    // The delays come from the sources, so the array is left out when there are none, even with
    // the option set.
    if (options.delays && !options.sources.empty())
        text += "\nconst uint16_t " + options.name + "_delays[" + macro + "_COUNT] = " +
                setDelayList(options.sources) + ";";
    return text;
}

uint64_t lvglSetSize(const std::vector<PlaneSize>& planes, const RenderOptions& options) {
    uint64_t size = setHead(planes.size(), options).size();
    // The comparison adds 1 for pictures after the first, the line feed writeLvglSet puts between
    // them: three pictures have two.
    for (size_t k = 0; k < planes.size(); ++k)
        size = sizeSum(size, sizeSum(lvglPictureSize(planes[k], options, setMemberName(options.name, k)), k > 0));
    return sizeSum(size, lvglSetTail(planes.size(), options).size());
}

void writeLvglSet(const std::vector<BitPlane>& planes, const RenderOptions& options, uint8_t* out) {
    out = putText(setHead(planes.size(), options), out);
    for (size_t k = 0; k < planes.size(); ++k) {
        if (k > 0) *out++ = '\n';
        out = writeLvglPicture(planes[k], options, setMemberName(options.name, k), out);
    }
    putText(lvglSetTail(planes.size(), options), out);
}
