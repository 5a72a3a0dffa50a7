/*
 * Writes colour pictures as C source text, in pairs of functions: one computes the exact length,
 * the other fills a buffer of that length. Both sides build heads, names and line ends with the
 * same helpers, and the writers do no bounds checks, so a change to the text on one side must be
 * matched on the other. A single picture is head, macros, value array, optional mask array and
 * guard end. A set puts its pictures one after another and then a table that points at their
 * arrays, followed by the delays if there are any.
 */
#include "render/rgb_c_header.h"

#include <algorithm>
#include <string>

#include "render/c_header.h"
#include "render/names.h"
#include "render/result_text.h"
#include "render/rgb_bytes.h"
#include "render/row_lines.h"
#include "render/set_index.h"
#include "render/source_text.h"

namespace {

constexpr uint64_t kValuesPerLine = 16;
constexpr uint64_t kPiecePixels = 4096;  // pixels turned into values at a time
const char kIndent[] = "    ";
const char kArrayTail[] = "};\n";
// The typedef has a guard of its own, apart from the header's, so that two set headers included in
// one source file define the type once.
const char kTableType[] =
    "#ifndef PIXELSIEVE_COLOUR_PICTURE_DEFINED\n#define PIXELSIEVE_COLOUR_PICTURE_DEFINED\n"
    "typedef struct { uint16_t width; uint16_t height; const void* pixels; const uint8_t* mask; } "
    "pixelsieve_colour_picture;\n#endif\n";

// The array's element: its C type and its bytes (1, 2 or 4).
const char* elementType(RgbFormat format) {
    switch (format) {
        case RgbFormat::rgb565:
        case RgbFormat::rgb565Swapped: return "uint16_t";
        case RgbFormat::argb8888: return "uint32_t";
        default: return "uint8_t";
    }
}

// RGB888 has no three-byte C type, so its array is made of single bytes and a pixel takes three
// elements; in the other formats one element is one pixel.
uint64_t elementBytes(RgbFormat format) { return format == RgbFormat::rgb888 ? 1 : rgbValueBytes(format); }

// "0x" and two digits a byte, then ", ".
uint64_t literalLength(RgbFormat format) { return 2 + 2 * elementBytes(format) + 2; }

// Ten pixels give 10 * 3 / 1 = 30 elements in RGB888 and 10 * 2 / 2 = 10 in RGB565.
uint64_t elementCount(const PlaneSize& plane, RgbFormat format) {
    return uint64_t{plane.width} * plane.height * rgbValueBytes(format) / elementBytes(format);
}

// What the first line says after the picture's size.
std::string formatWords(const RenderOptions& options) {
    std::string words;
    switch (options.rgb) {
        case RgbFormat::rgb565:
            words = "RGB565 (uint16_t 0bRRRRRGGGGGGBBBBB, low byte first in memory): drawRGBBitmap takes it as is; "
                    "TFT_eSPI pushImage after tft.setSwapBytes(true)";
            break;
        case RgbFormat::rgb565Swapped:
            words = "RGB565 with its bytes swapped (high byte first in memory, as the panel takes it): TFT_eSPI "
                    "pushImage with tft.setSwapBytes(false), or DMA to the panel as is";
            break;
        case RgbFormat::rgb332:
            words = "RGB332 (uint8_t 0bRRRGGGBB): TFT_eSPI pushImage(x, y, w, h, data, true)";
            break;
        case RgbFormat::rgb888: words = "RGB888 (bytes R, G, B)"; break;
        case RgbFormat::argb8888: words = "ARGB8888 (uint32_t 0xAARRGGBB, bytes B, G, R, A in memory)"; break;
        case RgbFormat::none: break;
    }
    // Appended to the format's words, because the mask's bit order does not depend on the pixel
    // format.
    if (options.mask) words += "; _mask: layout rows (bit 7 = leftmost pixel), 1 = drawn (alpha 128 or more)";
    return words;
}

std::string commentLine(const std::string& what, const RenderOptions& options) {
    return "// " + options.sourceName + ": " + what + ", " + formatWords(options) + "\n";
}

std::string arrayHead(const std::string& name, RgbFormat format) {
    return "static const " + std::string(elementType(format)) + " " + name + "[] PROGMEM = {\n";
}

std::string maskName(const std::string& name) { return name + "_mask"; }
std::string maskHead(const std::string& name) { return "static const uint8_t " + maskName(name) + "[] PROGMEM = {\n"; }

// "    0x0000,\n": C has no empty arrays.
std::string noPixelsLine(uint64_t bytes) { return kIndent + std::string("0x") + std::string(2 * bytes, '0') + ",\n"; }

uint64_t valueLinesSize(const PlaneSize& plane, RgbFormat format) {
    const uint64_t elements = elementCount(plane, format);
    if (elements == 0) return noPixelsLine(elementBytes(format)).size();
    // Rounds up, since a short last line has an indent too. 20 RGB565 values make 2 lines: 2 * 4
    // bytes of indent and 20 * 8 bytes of literals, 168 in all.
    const uint64_t lines = (elements + kValuesPerLine - 1) / kValuesPerLine;
    // Each value's ", " but the last of a line, whose space is the line feed.
    return sizeSum(sizeProduct(lines, sizeof kIndent - 1), sizeProduct(elements, literalLength(format)));
}

// Lets putRgbValues lay the pixels out as memory bytes, then reads those bytes back as numbers, so
// the array compiles to the same bytes on a little-endian MCU as the raw output has. Returns the
// position after the last line feed; the number of bytes written must equal valueLinesSize.
uint8_t* putValueLines(const BitPlane& plane, RgbFormat format, uint8_t* out) {
    const uint64_t elements = elementCount(plane, format);
    const uint64_t size = elementBytes(format);
    if (elements == 0) return putText(noPixelsLine(size), out);
    const uint64_t count = uint64_t{plane.width} * plane.height;
    // Four bytes a pixel is the widest format, ARGB8888, so a piece fits in any of them.
    uint8_t bytes[kPiecePixels * 4];
    // Counts over the whole picture, not within a piece, so that line breaks do not depend on
    // where the pieces end.
    uint64_t element = 0;
    for (uint64_t start = 0; start < count; start += kPiecePixels) {
        const uint64_t pixels = std::min(kPiecePixels, count - start);
        putRgbValues(plane.bits.data + 4 * start, pixels, format, bytes);
        // Elements in this piece: 4096 RGB888 pixels give 12288, the same number of pixels in
        // RGB565 gives 4096.
        const uint64_t here = pixels * rgbValueBytes(format) / size;
        for (uint64_t i = 0; i < here; ++i, ++element) {
            if (element % kValuesPerLine == 0) out = putText(kIndent, out);
            *out++ = '0';
            *out++ = 'x';
            // Little-endian memory: the most significant byte is the last.
            for (uint64_t b = size; b-- > 0;) {
                // Only the two digits are copied, because the 0x is written once an element and
                // not once a byte. The value 0xF800 lies in `bytes` as 00 F8; going from the last
                // byte down writes F8, then 00.
                std::memcpy(out, kUpperHexLiterals.text[bytes[i * size + b]] + 2, 2);
                out += 2;
            }
            *out++ = ',';
            *out++ = element % kValuesPerLine == kValuesPerLine - 1 || element + 1 == elements ? '\n' : ' ';
        }
    }
    return out;
}

uint64_t maskLinesSize(const PlaneSize& plane) {
    if (hasNoPixels(plane.width, plane.height)) return noPixelsLine(1).size();
    // rowLineLength has to cover all that putMaskLines writes for a row: the indent, the literals,
    // the "// ", the drawing and the line feed.
    return sizeProduct(plane.height, rowLineLength(plane.width));
}

// Each row's mask bytes, then its drawing.
uint8_t* putMaskLines(const BitPlane& plane, uint8_t* out) {
    if (hasNoPixels(plane.width, plane.height)) return putText(noPixelsLine(1), out);
    const uint64_t width = plane.width;
    // `packed` holds just one piece, 512 bytes. As 4096 is a multiple of 8, only the last piece of
    // a row can end in a partly filled byte, so the literals run on over the piece borders without
    // a gap.
    uint8_t bits[kPiecePixels], packed[kPiecePixels / 8];
    const uint8_t* row = plane.bits.data;
    for (uint64_t y = 0; y < plane.height; ++y, row += 4 * width) {
        out = putText(kIndent, out);
        for (uint64_t x = 0; x < width; x += kPiecePixels) {
            const uint64_t count = std::min(kPiecePixels, width - x);
            maskBitsOf(row + 4 * x, count, bits);
            packRowPixels(bits, count, ByteLayout::rows, BitSense::light, packed);
            out = putHexLiterals(kUpperHexLiterals, packed, (count + 7) / 8, out);
        }
        out = putText("// ", out);
        // The row is walked a second time because all its literals must come before the drawing,
        // and `bits` keeps no more than one piece. Wide rows thus cost time rather than memory.
        for (uint64_t x = 0; x < width; x += kPiecePixels) {
            const uint64_t count = std::min(kPiecePixels, width - x);
            maskBitsOf(row + 4 * x, count, bits);
            out = drawRow(bits, count, 0, out);
        }
        *out++ = '\n';
    }
    return out;
}

// One picture's size macros (named after `name`), its array and its mask.
uint64_t pictureSize(const PlaneSize& plane, const RenderOptions& options, const std::string& name) {
    // Adds up the parts in the order writePicture writes them. The macros and the array head are
    // short strings that are really built and measured; the value and mask lines are computed
    // without touching pixels. sizeof counts the NUL of a char array, hence the - 1.
    uint64_t size = sizeMacros(macroName(name), plane.width, plane.height).size() + arrayHead(name, options.rgb).size();
    size = sizeSum(size, sizeSum(valueLinesSize(plane, options.rgb), sizeof kArrayTail - 1));
    if (options.mask)
        size = sizeSum(size, sizeSum(maskHead(name).size() + sizeof kArrayTail - 1, maskLinesSize(plane)));
    return size;
}

// Returns the position after the picture, so that the pictures of a set can be chained. `name` is
// the array's name and also the source of the macros and the mask's name, so it must differ from
// picture to picture within a header.
uint8_t* writePicture(const BitPlane& plane, const RenderOptions& options, const std::string& name, uint8_t* out) {
    out = putText(sizeMacros(macroName(name), plane.width, plane.height), out);
    out = putText(arrayHead(name, options.rgb), out);
    out = putValueLines(plane, options.rgb, out);
    out = putText(kArrayTail, out);
    if (!options.mask) return out;
    out = putText(maskHead(name), out);
    out = putMaskLines(plane, out);
    return putText(kArrayTail, out);
}

std::string singleHead(const PlaneSize& plane, const RenderOptions& options) {
    return commentLine(pixelsWords(plane.width, plane.height), options) + guardOf(macroName(options.name));
}

// Has no line feed, as the text must not end in a line break.
const char kGuardEnd[] = "#endif";

// True for an empty list, which is why setHead asks for a first plane before it reads planes[0].
bool allOneSize(const std::vector<PlaneSize>& planes) {
    for (const PlaneSize& p : planes)
        if (p.width != planes[0].width || p.height != planes[0].height) return false;
    return true;
}

// Before the pictures: the first line, the guard (with NULL's header), the
// count, which picture is which and a common size.
std::string setHead(const std::vector<PlaneSize>& planes, const RenderOptions& options) {
    const std::string macro = macroName(options.name);
    std::string head = commentLine(std::to_string(planes.size()) + " pictures", options) + guardOf(macro) +
                       "#include <stddef.h>\n#define " + macro + "_COUNT " + std::to_string(planes.size()) + "\n" +
                       setIndexLines(options.sources, macro);
    // The common size gets macros under the set's own name, besides those of each picture. With
    // mixed sizes they are left out, as no single pair of numbers would be right.
    if (!planes.empty() && allOneSize(planes)) head += sizeMacros(macro, planes[0].width, planes[0].height);
    return head;
}

std::string tableHead(const RenderOptions& options) {
    // The parentheses make the right side a std::string first; without them two char arrays would
    // be added, which does not compile. The array length uses the _COUNT macro, so setHead's text
    // must stand earlier in the header.
    return kTableType + ("static const pixelsieve_colour_picture " + options.name + "[" + macroName(options.name) +
                         "_COUNT] = {\n");
}

std::string tableLine(const PlaneSize& plane, const std::string& name, bool mask) {
    // A picture without a mask has NULL in that field, which keeps the struct the same for both
    // kinds.
    return "    { " + std::to_string(plane.width) + ", " + std::to_string(plane.height) + ", " + name + ", " +
           (mask ? maskName(name) : "NULL") + " },\n";
}

// The table's end, the delays with --frames and the guard's end.
std::string setEnd(const RenderOptions& options) {
    // Closes the table that tableHead opened, so the table lines must be written directly before
    // this.
    std::string end = kArrayTail;
    if (options.delays && !options.sources.empty())
        end += "static const uint16_t " + options.name + "_delays[" + macroName(options.name) + "_COUNT] = " +
               setDelayList(options.sources) + ";\n";
    return end + kGuardEnd;
}

uint64_t setSizeWith(const std::string& head, const std::string& end, const std::vector<PlaneSize>& planes,
                     const RenderOptions& options) {
    // The order of the sum does not matter, only that each piece of writeRgbCHeaderSet's text is
    // counted once. sizeSum keeps a picture that is too large at UINT64_MAX to the end.
    uint64_t size = sizeSum(head.size(), tableHead(options).size() + end.size());
    for (size_t k = 0; k < planes.size(); ++k) {
        // The name's length may change with k, so it is made anew for each picture and must come
        // from the same call as in the writer.
        const std::string name = setMemberName(options.name, k);
        size = sizeSum(size, sizeSum(pictureSize(planes[k], options, name), tableLine(planes[k], name, options.mask).size()));
    }
    return size;
}

}  // namespace

uint64_t rgbCHeaderSize(const PlaneSize& plane, const RenderOptions& options) {
    // Counts the text alone; the terminating NUL is not part of the length.
    return sizeSum(sizeSum(singleHead(plane, options).size(), pictureSize(plane, options, options.name)),
                   sizeof kGuardEnd - 1);
}

void writeRgbCHeader(const BitPlane& plane, const RenderOptions& options, uint8_t* out) {
    out = putText(singleHead(plane, options), out);
    out = writePicture(plane, options, options.name, out);
    putText(kGuardEnd, out);
}

uint64_t rgbCHeaderSetSize(const std::vector<PlaneSize>& planes, const RenderOptions& options) {
    return setSizeWith(setHead(planes, options), setEnd(options), planes, options);
}

void writeRgbCHeaderSet(const std::vector<BitPlane>& planes, const RenderOptions& options, uint8_t* out) {
    const std::vector<PlaneSize> sizes = planeSizesOf(planes);
    out = putText(setHead(sizes, options), out);
    // All arrays come before the table, because C needs a name declared before an initialiser can
    // use it.
    for (size_t k = 0; k < planes.size(); ++k) out = writePicture(planes[k], options, setMemberName(options.name, k), out);
    out = putText(tableHead(options), out);
    for (size_t k = 0; k < planes.size(); ++k)
        out = putText(tableLine(sizes[k], setMemberName(options.name, k), options.mask), out);
    putText(setEnd(options), out);
}
