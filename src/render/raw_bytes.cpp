#include "render/raw_bytes.h"

#include "render/byte_layout.h"

uint64_t rawBytesSize(const PlaneSize& plane, const RenderOptions& options) {
    return packedByteCount(plane.width, plane.height, options.layout);
}

void writeRawBytes(const BitPlane& plane, const RenderOptions& options, uint8_t* out) {
    packBytes(plane, options.layout, BitSense::light, out);
}
