#include "render/c_header.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "render/byte_layout.h"
#include "render/colour_planes.h"
#include "render/epaper_indices.h"
#include "render/names.h"
#include "render/rgb_c_header.h"
#include "render/result_text.h"
#include "render/row_lines.h"
#include "render/set_index.h"
#include "render/source_text.h"

namespace {

const char kIndent[] = "    ";
const char kDrawing[] = "// ";
const char kNoPixelsLine[] = "    0x00,\n";  // C has no empty arrays
const char kTail[] = "};\n#endif";
const char kArrayTail[] = "};\n";
const char kTableType[] =
    "#ifndef PIXELSIEVE_PICTURE_DEFINED\n#define PIXELSIEVE_PICTURE_DEFINED\n"
    "typedef struct { uint16_t width; uint16_t height; const uint8_t* bits; } pixelsieve_picture;\n#endif\n";

std::string upperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// What the first line says of the picture after its size.
std::string contentWords(const RenderOptions& options) {
    if (options.indexed != IndexedPalette::none) return indexContentWords(options.indexed);
    const std::string layout = std::string(" layout ") + layoutName(options.layout);
    if (options.levels != 0) {
        const char* high = options.layout == ByteLayout::rowsLsb ? "low" : "high";
        return std::to_string(options.levels) + " levels," + layout + " (leftmost pixel in the " + high +
               " bits), 0 = " + (options.invert ? "white" : "black");
    }
    if (options.colours != ColourPalette::none) {
        const char* colour = options.colours == ColourPalette::bwy ? "yellow" : "red";
        return std::string("black/white/") + colour + " planes," + layout + " (" + layoutBitOrder(options.layout) +
               "), " + (options.invert ? "1" : "0") + " = ink";
    }
    return "layout " + std::string(layoutName(options.layout)) + " (" + layoutBitOrder(options.layout) + "), 1 = " +
           (options.invert ? "dark" : "light");
}

std::string arrayHead(const std::string& name) { return "static const uint8_t " + name + "[] PROGMEM = {\n"; }

// The colour planes' arrays.
std::string blackName(const RenderOptions& options) { return options.name + "_black"; }
std::string colourName(const RenderOptions& options) { return options.name + "_color"; }
const char kBetweenArrays[] = "};\n";

// The first line: the input, what the file holds, and how its bytes are made.
std::string commentLine(const std::string& what, const RenderOptions& options) {
    return "// " + options.sourceName + ": " + what + ", " + contentWords(options) + "\n";
}

}  // namespace

std::string guardOf(const std::string& macro) {
    return "#ifndef PIXELSIEVE_" + macro + "_H\n#define PIXELSIEVE_" + macro +
           "_H\n#include <stdint.h>\n#ifndef PROGMEM\n#define PROGMEM\n#endif\n";
}

std::string sizeMacros(const std::string& macro, uint32_t width, uint32_t height) {
    return "#define " + macro + "_WIDTH " + std::to_string(width) + "\n#define " + macro + "_HEIGHT " +
           std::to_string(height) + "\n";
}

namespace {

// Everything before the first line of bytes.
std::string headOf(const PlaneSize& plane, const RenderOptions& options) {
    const std::string macro = upperCase(options.name);
    return commentLine(pixelsWords(plane.width, plane.height), options) + guardOf(macro) +
           sizeMacros(macro, plane.width, plane.height) +
           arrayHead(options.colours != ColourPalette::none ? blackName(options) : options.name);
}

// A page line: indent, the page's bytes, the last one without its space,
// line feed.
uint64_t pageLineLength(uint64_t width) { return sizeof kIndent - 1 + kHexLiteralLength * width; }

uint64_t bodySize(const PlaneSize& plane, const RenderOptions& options) {
    if (hasNoPixels(plane.width, plane.height)) {
        if (options.colours == ColourPalette::none) return sizeof kNoPixelsLine - 1;
        return 2 * (sizeof kNoPixelsLine - 1) + sizeof kBetweenArrays - 1 + arrayHead(colourName(options)).size();
    }
    if (options.levels != 0) return sizeProduct(plane.height, levelRowLineLength(plane.width, options.levels));
    if (options.indexed != IndexedPalette::none) return sizeProduct(plane.height, indexRowLineLength(plane.width));
    if (options.colours != ColourPalette::none) {
        const uint64_t array = sizeProduct(plane.height, rowLineLength(plane.width));
        return sizeSum(sizeProduct(array, 2), sizeof kBetweenArrays - 1 + arrayHead(colourName(options)).size());
    }
    if (isRowLayout(options.layout)) return sizeProduct(plane.height, rowLineLength(plane.width));
    return sizeProduct((uint64_t{plane.height} + 7) / 8, pageLineLength(plane.width));
}

// Rows are packed a piece at a time into a buffer that stays in the
// fastest cache, so a plane row is read from memory once for its bytes and
// its drawing together.
constexpr uint64_t kPiecePixels = 4096;

// The rows of one colour plane, each drawn with '#' where its bit is 1.
uint8_t* putInkRows(const BitPlane& plane, InkPlane which, const RenderOptions& options, uint8_t* out) {
    const uint64_t width = plane.width;
    const uint8_t* colours = plane.bits.data;
    uint8_t bits[kPiecePixels], packed[kPiecePixels / 8];
    for (uint64_t y = 0; y < plane.height; ++y, colours += width) {
        out = putText(kIndent, out);
        for (uint64_t x = 0; x < width; x += kPiecePixels) {
            const uint64_t count = std::min(kPiecePixels, width - x);
            packInkRow(colours + x, count, which, options.invert, options.layout, packed);
            out = putHexLiterals(kUpperHexLiterals, packed, (count + 7) / 8, out);
        }
        out = putText(kDrawing, out);
        for (uint64_t x = 0; x < width; x += kPiecePixels) {
            const uint64_t count = std::min(kPiecePixels, width - x);
            inkPlaneBits(colours + x, count, which, options.invert, bits);
            out = drawRow(bits, count, 0, out);
        }
        *out++ = '\n';
    }
    return out;
}

// The colour planes' lines, the second array's opening between them.
uint8_t* writeColourArrays(const BitPlane& plane, const RenderOptions& options, uint8_t* out) {
    const bool empty = hasNoPixels(plane.width, plane.height);
    out = empty ? putText(kNoPixelsLine, out) : putInkRows(plane, InkPlane::black, options, out);
    out = putText(kBetweenArrays, out);
    out = putText(arrayHead(colourName(options)), out);
    return empty ? putText(kNoPixelsLine, out) : putInkRows(plane, InkPlane::colour, options, out);
}

// The lines of bytes of one picture. `end` is the end of the whole output:
// page layouts pack their bytes there first (see below).
uint8_t* writeArrayBody(const BitPlane& plane, const RenderOptions& options, uint8_t* out, uint8_t* end) {
    if (options.colours != ColourPalette::none) return writeColourArrays(plane, options, out);
    if (hasNoPixels(plane.width, plane.height)) return putText(kNoPixelsLine, out);
    const uint64_t width = plane.width;
    if (options.indexed != IndexedPalette::none) {
        const uint8_t* indices = plane.bits.data;
        for (uint64_t y = 0; y < plane.height; ++y, indices += width) out = putIndexRowLine(indices, width, out);
        return out;
    }
    if (options.levels != 0) {
        const uint8_t* levels = plane.bits.data;
        for (uint64_t y = 0; y < plane.height; ++y, levels += width)
            out = putLevelRowLine(levels, width, options.levels, options.layout, out);
        return out;
    }
    if (isRowLayout(options.layout)) {
        const uint8_t* bits = plane.bits.data;
        for (uint64_t y = 0; y < plane.height; ++y, bits += width)
            out = putRowLine(bits, width, options.layout, BitSense::light, out);
        return out;
    }
    // The packed bytes go to the end of the output and are read from there
    // front to back while the text is written in front of them. Every byte
    // still to be read takes six bytes of text and at least the closing
    // lines follow them all, so neither the text nor the two spare bytes
    // putHexLiterals writes past it reach a byte before it is read.
    const uint64_t count = packedByteCount(plane.width, plane.height, options.layout);
    const uint8_t* packed = end - count;
    packBytes(plane, options.layout, BitSense::light, end - count);
    const uint64_t pages = (uint64_t{plane.height} + 7) / 8;
    for (uint64_t p = 0; p < pages; ++p) {
        out = putText(kIndent, out);
        out = putHexLiterals(kUpperHexLiterals, packed, width, out);
        packed += width;
        out[-1] = '\n';  // in place of the last byte's space
    }
    return out;
}

bool allOneSize(const std::vector<PlaneSize>& planes) {
    for (const PlaneSize& p : planes)
        if (p.width != planes[0].width || p.height != planes[0].height) return false;
    return true;
}

// A set's text apart from the pictures' lines of bytes: the first line,
// the guard, the count (and the common size); each picture's macros and
// array opening; the table's opening, each picture's line in it, and the
// end. Made one picture at a time, so that telling the text's size holds
// no more than one picture's words, however many pictures a set has.
std::string setHead(const std::vector<PlaneSize>& planes, const RenderOptions& options) {
    const std::string macro = upperCase(options.name);
    const size_t count = planes.size();
    std::string head = commentLine(std::to_string(count) + " pictures", options) + guardOf(macro);
    head += "#define " + macro + "_COUNT " + std::to_string(count) + "\n";
    head += setIndexLines(options.sources, macro);
    if (count > 0 && allOneSize(planes)) head += sizeMacros(macro, planes[0].width, planes[0].height);
    return head;
}

std::string memberHead(const PlaneSize& plane, const std::string& name) {
    return sizeMacros(upperCase(name), plane.width, plane.height) + arrayHead(name);
}

std::string tableHead(const RenderOptions& options) {
    return kTableType + ("static const pixelsieve_picture " + options.name + "[" + upperCase(options.name) +
                         "_COUNT] = {\n");
}

std::string tableLine(const PlaneSize& plane, const std::string& name) {
    return "    { " + std::to_string(plane.width) + ", " + std::to_string(plane.height) + ", " + name + " },\n";
}

// The table's end, then with --frames the pictures' delays, then the guard's end.
std::string setEnd(const RenderOptions& options) {
    std::string end = kArrayTail;
    if (options.delays && !options.sources.empty())
        end += "static const uint16_t " + options.name + "_delays[" + upperCase(options.name) + "_COUNT] = " +
               setDelayList(options.sources) + ";\n";
    return end + "#endif";
}

// The set's text size with its head and end already made.
uint64_t setSizeWith(const std::string& head, const std::string& end, const std::vector<PlaneSize>& planes,
                     const RenderOptions& options) {
    uint64_t size = sizeSum(head.size(), tableHead(options).size() + end.size());
    for (size_t k = 0; k < planes.size(); ++k) {
        const std::string name = setMemberName(options.name, k);
        size = sizeSum(size, memberHead(planes[k], name).size() + sizeof kArrayTail - 1);
        size = sizeSum(size, bodySize(planes[k], options));
        size = sizeSum(size, tableLine(planes[k], name).size());
    }
    return size;
}

}  // namespace

uint64_t cHeaderSize(const PlaneSize& plane, const RenderOptions& options) {
    if (options.rgb != RgbFormat::none) return rgbCHeaderSize(plane, options);
    return sizeSum(sizeSum(headOf(plane, options).size(), bodySize(plane, options)), sizeof kTail - 1);
}

void writeCHeader(const BitPlane& plane, const RenderOptions& options, uint8_t* out) {
    if (options.rgb != RgbFormat::none) return writeRgbCHeader(plane, options, out);
    uint8_t* const end = out + cHeaderSize(plane, options);
    out = putText(headOf(plane, options), out);
    out = writeArrayBody(plane, options, out, end);
    putText(kTail, out);
}

bool cHeaderHoldsSet(const std::vector<PlaneSize>& planes) {
    for (const PlaneSize& p : planes)
        if (p.width > UINT16_MAX || p.height > UINT16_MAX) return false;
    return true;
}

// Several pictures: each one's array as one picture's, in the layout and
// levels of one picture (colours hold one picture only).
uint64_t cHeaderSetSize(const std::vector<PlaneSize>& planes, const RenderOptions& options) {
    if (options.rgb != RgbFormat::none) return rgbCHeaderSetSize(planes, options);
    return setSizeWith(setHead(planes, options), setEnd(options), planes, options);
}

void writeCHeaderSet(const std::vector<BitPlane>& planes, const RenderOptions& options, uint8_t* out) {
    if (options.rgb != RgbFormat::none) return writeRgbCHeaderSet(planes, options, out);
    const std::vector<PlaneSize> sizes = planeSizesOf(planes);
    // The head holds every picture's index lines: made once, for the size and the text.
    const std::string head = setHead(sizes, options), tail = setEnd(options);
    uint8_t* const end = out + setSizeWith(head, tail, sizes, options);
    out = putText(head, out);
    for (size_t k = 0; k < planes.size(); ++k) {
        out = putText(memberHead(sizes[k], setMemberName(options.name, k)), out);
        out = writeArrayBody(planes[k], options, out, end);
        out = putText(kArrayTail, out);
    }
    out = putText(tableHead(options), out);
    for (size_t k = 0; k < planes.size(); ++k) out = putText(tableLine(sizes[k], setMemberName(options.name, k)), out);
    putText(tail, out);
}
