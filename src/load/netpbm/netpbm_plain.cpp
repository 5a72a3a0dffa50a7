/*
 * Walks a text raster pixel by pixel, reading a bit or one to three numbers for each and writing
 * four output bytes. Line breaks in the file carry no meaning: rows are counted from the width
 * alone. The first bad or missing value stops the decoding, with its row in the message and the
 * pixels before it already written.
 */
#include "load/netpbm/netpbm_plain.h"

#include <string>

#include "load/netpbm/netpbm_text.h"

namespace {

// The next P1 pixel: '0' or '1' after any whitespace and comments.
LoadStatus readBit(InputStream& in, uint64_t row, uint32_t height, uint8_t& bit, LoadProblem& problem) {
    // This may skip nothing at all, which is why "0110" reads as four pixels.
    skipSpaceAndComments(in);
    const int c = readByte(in);
    if (c == '0' || c == '1') {
        bit = static_cast<uint8_t>(c - '0');
        return LoadStatus::ok;
    }
    problem.what = c == -1 ? dataEndsEarly(1, row, height)
                           : "PBM data has " + describeByte(c) + " where 0 or 1 should be at row " + std::to_string(row);
    return LoadStatus::damaged;
}

// The next P2 or P3 sample: a decimal number not above maxval.
LoadStatus readSample(InputStream& in, int kind, uint32_t maxval, uint64_t row, uint32_t height, uint32_t& sample,
                      LoadProblem& problem) {
    // Needed because readDecimal accepts no leading space and stops at the byte after the number
    // without taking it.
    skipSpaceAndComments(in);
    uint64_t value = 0;
    int found = 0;
    switch (readDecimal(in, value, found)) {
        case NumberRead::ok:
            // This keeps the index into the scale table within its maxval + 1 entries. It compares
            // all 64 bits before narrowing; otherwise 4294967296 would pass as 0.
            if (value <= maxval) {
                sample = static_cast<uint32_t>(value);
                return LoadStatus::ok;
            }
            problem.what = sampleAboveMaximum(kind, value, maxval, row);
            break;
        case NumberRead::end: problem.what = dataEndsEarly(kind, row, height); break;
        case NumberRead::notDigit:
            problem.what = std::string(netpbmName(kind)) + " data has " + describeByte(found) + " where a number should be at row " +
                           std::to_string(row);
            break;
        case NumberRead::tooLong:
            problem.what = std::string(netpbmName(kind)) + " sample with too many digits at row " + std::to_string(row);
            break;
    }
    return LoadStatus::damaged;
}

}  // namespace

LoadStatus decodePlainRaster(InputStream& in, int kind, uint32_t maxval, const uint8_t* scale, Picture& picture,
                             LoadProblem& problem) {
    const unsigned channels = kind == 3 ? 3 : 1;
    uint8_t* out = picture.pixels.data;
    for (uint32_t y = 0; y < picture.height; ++y) {
        const uint64_t row = uint64_t{y} + 1;
        // The output pointer runs on across rows, as the pixels are stored without gaps between
        // them.
        for (uint32_t x = 0; x < picture.width; ++x, out += 4) {
            if (kind == 1) {
                uint8_t bit = 0;
                if (LoadStatus s = readBit(in, row, picture.height, bit, problem); s != LoadStatus::ok) return s;
                // A set bit is black, the reverse of the grey formats, where 0 is darkest.
                out[0] = out[1] = out[2] = bit ? 0 : 255;
            } else {
                for (unsigned c = 0; c < channels; ++c) {
                    uint32_t sample = 0;
                    if (LoadStatus s = readSample(in, kind, maxval, row, picture.height, sample, problem);
                        s != LoadStatus::ok)
                        return s;
                    out[c] = scale[sample];
                }
                // Grey is looked up once and copied to the other two colours.
                if (channels == 1) out[1] = out[2] = out[0];
            }
            out[3] = 255;
        }
    }
    return LoadStatus::ok;
}
