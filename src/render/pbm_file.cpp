/*
 * Lays out a P4 bitmap as a short text header and then the packed rows; size and writer build the
 * same header, so the count matches what is written.
 */
#include "render/pbm_file.h"

#include <string>

#include "render/byte_layout.h"
#include "render/result_text.h"
#include "render/source_text.h"

namespace {

// A 10 x 3 plane gives "P4\n10 3\n", 8 bytes.
std::string headerOf(const PlaneSize& plane) {
    return "P4\n" + std::to_string(plane.width) + " " + std::to_string(plane.height) + "\n";
}

}  // namespace

uint64_t pbmFileSize(const PlaneSize& plane, const RenderOptions&) {
    return sizeSum(headerOf(plane).size(), packedByteCount(plane.width, plane.height, ByteLayout::rows));
}

void writePbmFile(const BitPlane& plane, const RenderOptions&, uint8_t* out) {
    out = putText(headerOf(plane), out);
    packBytes(plane, ByteLayout::rows, BitSense::dark, out);
}
