#include "render/c_header.h"

#include <cstddef>
#include <string>

#include "render/byte_layout.h"
#include "render/result_text.h"
#include "render/row_lines.h"
#include "render/source_text.h"

namespace {

const char kIndent[] = "    ";
const char kNoPixelsLine[] = "    0x00,\n";  // C has no empty arrays
const char kTail[] = "};\n#endif";

std::string upperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Everything before the first line of bytes.
std::string headOf(const PlaneSize& plane, const RenderOptions& options) {
    const std::string width = std::to_string(plane.width);
    const std::string height = std::to_string(plane.height);
    const std::string macro = upperCase(options.name);
    std::string head = "// " + options.sourceName + ": " + width + " x " + height + " pixels, layout " +
                       layoutName(options.layout) + " (" + layoutBitOrder(options.layout) + "), 1 = " +
                       (options.invert ? "dark" : "light") + "\n";
    head += "#ifndef PIXELSIEVE_" + macro + "_H\n#define PIXELSIEVE_" + macro + "_H\n";
    head += "#include <stdint.h>\n#ifndef PROGMEM\n#define PROGMEM\n#endif\n";
    head += "#define " + macro + "_WIDTH " + width + "\n#define " + macro + "_HEIGHT " + height + "\n";
    head += "static const uint8_t " + options.name + "[] PROGMEM = {\n";
    return head;
}

// A page line: indent, the page's bytes, the last one without its space,
// line feed.
uint64_t pageLineLength(uint64_t width) { return sizeof kIndent - 1 + kHexLiteralLength * width; }

uint64_t bodySize(const PlaneSize& plane, ByteLayout layout) {
    if (hasNoPixels(plane.width, plane.height)) return sizeof kNoPixelsLine - 1;
    if (isRowLayout(layout)) return sizeProduct(plane.height, rowLineLength(plane.width));
    return sizeProduct((uint64_t{plane.height} + 7) / 8, pageLineLength(plane.width));
}

}  // namespace

uint64_t cHeaderSize(const PlaneSize& plane, const RenderOptions& options) {
    return sizeSum(sizeSum(headOf(plane, options).size(), bodySize(plane, options.layout)), sizeof kTail - 1);
}

void writeCHeader(const BitPlane& plane, const RenderOptions& options, uint8_t* out) {
    uint8_t* const end = out + cHeaderSize(plane, options);
    out = putText(headOf(plane, options), out);
    if (hasNoPixels(plane.width, plane.height)) {
        out = putText(kNoPixelsLine, out);
        putText(kTail, out);
        return;
    }
    const uint64_t width = plane.width;
    if (isRowLayout(options.layout)) {
        const uint8_t* bits = plane.bits.data;
        for (uint64_t y = 0; y < plane.height; ++y, bits += width)
            out = putRowLine(bits, width, options.layout, BitSense::light, out);
    } else {
        // The packed bytes go to the end of the output and are read from
        // there front to back while the text is written in front of them.
        // Every byte still to be read takes six bytes of text and the
        // closing lines follow them all, so neither the text nor the two
        // spare bytes putHexLiterals writes past it reach a byte before it
        // is read.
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
    }
    putText(kTail, out);
}
