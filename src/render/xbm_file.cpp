#include "render/xbm_file.h"

#include <string>

#include "render/byte_layout.h"
#include "render/result_text.h"
#include "render/source_text.h"

namespace {

constexpr uint64_t kBytesPerLine = 12;
const char kIndent[] = "  ";
const char kTail[] = " };";

std::string headOf(const PlaneSize& plane, const RenderOptions& options) {
    return "#define " + options.name + "_width " + std::to_string(plane.width) + "\n#define " + options.name +
           "_height " + std::to_string(plane.height) + "\nstatic unsigned char " + options.name + "_bits[] = {\n";
}

// A picture with no pixels still gets one (zero) byte: C has no empty arrays.
uint64_t byteCount(const PlaneSize& plane) {
    if (hasNoPixels(plane.width, plane.height)) return 1;
    return packedByteCount(plane.width, plane.height, ByteLayout::rowsLsb);
}

}  // namespace

// Every byte takes "0xhh" and two more: ", " or ",\n" after it, " };" after
// the last one less its leading space; every line an indent.
uint64_t xbmFileSize(const PlaneSize& plane, const RenderOptions& options) {
    const uint64_t count = byteCount(plane);
    const uint64_t lines = (count + kBytesPerLine - 1) / kBytesPerLine;
    const uint64_t text = sizeSum(lines * (sizeof kIndent - 1), sizeProduct(count, kHexLiteralLength));
    return sizeSum(sizeSum(headOf(plane, options).size(), text), sizeof kTail - 1 - 2);
}

void writeXbmFile(const BitPlane& plane, const RenderOptions& options, uint8_t* out) {
    const uint64_t count = byteCount(plane);
    uint8_t* const end = out + xbmFileSize(plane, options);
    out = putText(headOf(plane, options), out);
    // As in the c header: the packed bytes wait at the end of the output and
    // every byte still to be read takes more than one byte of text.
    const uint8_t* packed = end - count;
    if (hasNoPixels(plane.width, plane.height))
        end[-1] = 0;
    else
        packBytes(plane, ByteLayout::rowsLsb, BitSense::dark, end - count);
    for (uint64_t k = 0; k < count; ++k) {
        if (k % kBytesPerLine == 0) out = putText(kIndent, out);
        const uint8_t byte = *packed++;
        out = putHexLiteral(kLowerHexLiterals, byte, out);
        if (k % kBytesPerLine == kBytesPerLine - 1) out[-1] = '\n';
    }
    // The last byte's ", " or ",\n" becomes " };".
    putText(kTail, out - 2);
}
