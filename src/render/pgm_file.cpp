/*
 * Writes grey levels as a P5 header followed by the plane's bytes unchanged, since a plane byte
 * already is the level.
 */
#include "render/pgm_file.h"

#include <cstring>
#include <string>

#include "render/result_text.h"
#include "render/source_text.h"

namespace {

// Needs levels of at least 1: 16 prints 15, but 0 would wrap to 4294967295.
std::string headerOf(const PlaneSize& plane, const RenderOptions& options) {
    return "P5\n" + std::to_string(plane.width) + " " + std::to_string(plane.height) + "\n" +
           std::to_string(options.levels - 1) + "\n";
}

}  // namespace

uint64_t pgmFileSize(const PlaneSize& plane, const RenderOptions& options) {
    return sizeSum(headerOf(plane, options).size(), uint64_t{plane.width} * plane.height);
}

void writePgmFile(const BitPlane& plane, const RenderOptions& options, uint8_t* out) {
    out = putText(headerOf(plane, options), out);
    const uint64_t count = uint64_t{plane.width} * plane.height;
    // memcpy needs valid pointers even for length 0.
    if (count > 0) std::memcpy(out, plane.bits.data, count);
}
