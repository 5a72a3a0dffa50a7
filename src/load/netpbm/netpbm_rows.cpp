/*
 * Converts one binary row per call into four-byte pixels and keeps no state between calls. Bit
 * rows go straight to black or white; sample rows are checked in full against the maximum and then
 * mapped through the table from fillSampleScale, which must be filled for the same maximum.
 */
#include "load/netpbm/netpbm_rows.h"

// Adding half the maximum rounds to the nearest value: sample 4 of 31 gives (1020 + 15) / 31 = 33,
// where plain division gives 32. The maximum itself maps to 255. It must be at least 1, being the
// divisor.
void fillSampleScale(uint32_t maxval, uint8_t* scale) {
    for (uint32_t s = 0; s <= maxval; ++s)
        scale[s] = static_cast<uint8_t>((uint64_t{255} * s + maxval / 2) / maxval);
}

void decodeBitRow(const uint8_t* row, uint32_t width, uint8_t* out) {
    for (uint32_t x = 0; x < width; ++x, out += 4) {
        // Pixel 10 is in byte 10 >> 3 = 1, shifted right by 7 - 2 = 5. Padding bits after the last
        // pixel are not looked at.
        const uint8_t v = (row[x >> 3] >> (7 - (x & 7))) & 1 ? 0 : 255;
        out[0] = out[1] = out[2] = v;
        out[3] = 255;
    }
}

namespace {

template <unsigned kBytes>
uint32_t sampleAt(const uint8_t* p) {
    if (kBytes == 1) return p[0];
    // Bytes 0x01 and 0x2C give 256 + 44 = 300.
    return uint32_t{p[0]} << 8 | p[1];  // big-endian
}

// The largest sample of the row first, so that the conversion loop has no
// test in it; a row with one above maxval is searched again for it.
template <unsigned kBytes>
bool decodeSamples(const uint8_t* row, uint32_t width, unsigned channels, uint32_t maxval, const uint8_t* scale,
                   uint8_t* out, uint32_t& badSample) {
    const uint64_t count = uint64_t{width} * channels;
    uint32_t largest = 0;
    for (uint64_t i = 0; i < count; ++i) {
        const uint32_t s = sampleAt<kBytes>(row + i * kBytes);
        largest = s > largest ? s : largest;
    }
    if (largest > maxval) {
        // No end test is needed, as the pass above has shown that such a sample exists. The row's
        // output is still untouched on return.
        for (uint64_t i = 0;; ++i) {
            badSample = sampleAt<kBytes>(row + i * kBytes);
            if (badSample > maxval) return false;
        }
    }
    if (channels == 1) {
        for (uint32_t x = 0; x < width; ++x, out += 4) {
            out[0] = out[1] = out[2] = scale[sampleAt<kBytes>(row + uint64_t{x} * kBytes)];
            out[3] = 255;
        }
    } else {
        for (uint32_t x = 0; x < width; ++x, out += 4, row += 3 * kBytes) {
            out[0] = scale[sampleAt<kBytes>(row)];
            out[1] = scale[sampleAt<kBytes>(row + kBytes)];
            out[2] = scale[sampleAt<kBytes>(row + 2 * kBytes)];
            out[3] = 255;
        }
    }
    return true;
}

}  // namespace

bool decodeSampleRow(const uint8_t* row, uint32_t width, unsigned channels, uint32_t maxval, const uint8_t* scale,
                     uint8_t* out, uint32_t& badSample) {
    // The same limit of 255 sets the sample size in rowBytesOf; the two must agree or the row
    // would be read past its end.
    return maxval > 255 ? decodeSamples<2>(row, width, channels, maxval, scale, out, badSample)
                        : decodeSamples<1>(row, width, channels, maxval, scale, out, badSample);
}
