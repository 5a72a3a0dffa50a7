/*
 * Copies planes row by row into one wider plane. Both functions count one gap column between
 * neighbours, so widths 10, 20 and 5 make 37, with the planes starting at columns 0, 11 and 32.
 */
#include "render/side_by_side.h"

#include <algorithm>
#include <cstring>

PlaneSize sideBySideSize(const std::vector<PlaneSize>& planes) {
    PlaneSize joined;
    uint64_t width = planes.empty() ? 0 : planes.size() - 1;  // the gaps
    for (const PlaneSize& p : planes) {
        width += p.width;
        joined.height = std::max(joined.height, p.height);
    }
    // Wider than 32 bits cannot be held; the preview refuses what it cannot show.
    joined.width = width > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(width);
    return joined;
}

bool joinSideBySide(const std::vector<BitPlane>& planes, BitPlane& joined) {
    const PlaneSize size = sideBySideSize(planeSizesOf(planes));
    joined.width = size.width;
    joined.height = size.height;
    if (!planes.empty()) {
        joined.values = planes[0].values;
        joined.levels = planes[0].levels;
    }
    // The first plane's value size is used for every copy, so all planes must hold the same kind
    // of values.
    const uint64_t bytes = planeValueBytes(joined.values);
    if (!allocateBuffer(joined.bits, uint64_t{size.width} * size.height * bytes, true)) return false;
    uint64_t left = 0;
    for (const BitPlane& p : planes) {
        for (uint64_t y = 0; y < p.height; ++y)
            std::memcpy(joined.bits.data + (y * size.width + left) * bytes, p.bits.data + y * p.width * bytes,
                        p.width * bytes);
        // The extra 1 steps over the gap column, which no copy writes.
        left += uint64_t{p.width} + 1;
    }
    return true;
}
