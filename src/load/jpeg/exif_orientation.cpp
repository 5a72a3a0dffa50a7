#include "load/jpeg/exif_orientation.h"

#include <cstring>

namespace {

constexpr uint8_t kExifStart[6] = {'E', 'x', 'i', 'f', 0, 0};
constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kShortType = 3;

// The TIFF structure inside the marker, in its own byte order.
struct Tiff {
    const uint8_t* bytes;
    uint64_t size;
    bool bigEndian;

    uint16_t at16(uint64_t at) const {
        const uint8_t* p = bytes + at;
        return bigEndian ? uint16_t(p[0] << 8 | p[1]) : uint16_t(p[1] << 8 | p[0]);
    }
    uint32_t at32(uint64_t at) const {
        const uint32_t a = at16(at), b = at16(at + 2);
        return bigEndian ? a << 16 | b : b << 16 | a;
    }
};

}  // namespace

bool isExifBlock(const uint8_t* data, size_t size) {
    return size >= sizeof kExifStart && std::memcmp(data, kExifStart, sizeof kExifStart) == 0;
}

unsigned exifOrientation(const uint8_t* data, size_t size) {
    if (size < sizeof kExifStart + 8 || !isExifBlock(data, size)) return 1;
    Tiff tiff{data + sizeof kExifStart, uint64_t{size} - sizeof kExifStart, false};
    if (tiff.bytes[0] == 'M' && tiff.bytes[1] == 'M')
        tiff.bigEndian = true;
    else if (tiff.bytes[0] != 'I' || tiff.bytes[1] != 'I')
        return 1;
    if (tiff.at16(2) != 42) return 1;

    // The first directory (the main picture's): a count, then 12-byte entries.
    const uint64_t directory = tiff.at32(4);
    if (directory + 2 > tiff.size) return 1;
    const uint64_t entries = tiff.at16(directory);
    for (uint64_t i = 0; i < entries; ++i) {
        const uint64_t entry = directory + 2 + 12 * i;
        if (entry + 12 > tiff.size) return 1;
        if (tiff.at16(entry) != kOrientationTag) continue;
        // A single SHORT sits in the first two bytes of the value field.
        if (tiff.at16(entry + 2) != kShortType || tiff.at32(entry + 4) < 1) return 1;
        const unsigned orientation = tiff.at16(entry + 8);
        return orientation >= 1 && orientation <= 8 ? orientation : 1;
    }
    return 1;
}
