#include "prepare/each_pixel.h"

#include <algorithm>
#include <cstring>

#include "platform/lanes.h"
#include "prepare/bayer.h"
#include "prepare/brightness.h"
#include "prepare/threshold.h"

namespace {

// How one picture row is decided.
struct Rule {
    const Picture* picture;
    const Turning* turning;
    bool bayer;
    BayerLimits matrix;
    int32_t threshold;
    bool luma;
    bool invert;
};

// Decides `count` pixels of picture row y from column x (a multiple of 8,
// so that the Bayer limits line up) into `out`, eight at a time.
void decideRun(const Rule& rule, uint32_t y, uint64_t x, uint64_t count, uint8_t* out) {
    const Picture& p = *rule.picture;
    const uint8_t* pixels = p.pixels.data + (uint64_t{y} * p.width + x) * 4;
    if (!rule.bayer) {
        thresholdRun(pixels, count, rule.luma, rule.threshold, rule.invert, out);
        return;
    }
    int32_t limits[8];
    bayerRowLimits(rule.matrix, *rule.turning, p.width, p.height, y, limits);
    patternRun(pixels, count, rule.luma, limits, rule.invert, out);
}

// Mirrors only: each picture row is decided into its turned row, reversed
// there when mirrored left to right.
void decideRows(const Rule& rule, BitPlane& plane) {
    const Turning& t = *rule.turning;
    const uint64_t w = plane.width;
    for (uint32_t y = 0; y < plane.height; ++y) {
        uint8_t* row = plane.bits.data + (t.reverseAcross ? plane.height - 1 - y : y) * w;
        decideRun(rule, y, 0, w, row);
        if (t.reverseAlong) std::reverse(row, row + w);
    }
}

// A quarter turn: turned row y' is picture column (reverseAcross ? W - 1 - y'
// : y'), read from the bottom when reverseAlong.
bool decideTurned(const Rule& rule, BitPlane& plane) {
    // A tile of 64 x 64 pixels is decided 16 picture rows at a time, turned
    // over 16 x 16 pixels at a time into a small tile of its own, and then
    // copied to the plane one whole turned row (a cache line) at a time.
    constexpr uint64_t kBlock = 16, kTile = 64;
    const Turning& t = *rule.turning;
    const uint64_t w = rule.picture->width;   // = turned height
    const uint64_t h = rule.picture->height;  // = turned width
    auto turnedRow = [&](uint64_t column) { return plane.bits.data + (t.reverseAcross ? w - 1 - column : column) * h; };
    auto turnedColumn = [&](uint64_t row) { return t.reverseAlong ? h - 1 - row : row; };
    const uint64_t fullRows = h / kBlock * kBlock, fullColumns = w / kBlock * kBlock;
    uint8_t decided[kBlock][kTile];
    uint8_t turnedTile[kTile][kTile];
    for (uint64_t ty = 0; ty < fullRows; ty += kTile)
        for (uint64_t tx = 0; tx < fullColumns; tx += kTile) {
            const uint64_t rows = std::min(kTile, fullRows - ty), columns = std::min(kTile, fullColumns - tx);
            for (uint64_t y = 0; y < rows; y += kBlock) {
                for (uint64_t k = 0; k < kBlock; ++k) decideRun(rule, uint32_t(ty + y + k), tx, columns, decided[k]);
                // Where these picture rows go along the turned rows of the tile.
                const uint64_t at = t.reverseAlong ? rows - kBlock - y : y;
                for (uint64_t x = 0; x < columns; x += kBlock) {
                    const uint8_t* from[kBlock];  // in the order they appear along the turned rows
                    uint8_t* to[kBlock];
                    for (uint64_t k = 0; k < kBlock; ++k) {
                        from[t.reverseAlong ? kBlock - 1 - k : k] = decided[k] + x;
                        to[k] = turnedTile[x + k] + at;
                    }
                    transposeBytes(from, to);
                }
            }
            const uint64_t start = t.reverseAlong ? h - ty - rows : ty;
            for (uint64_t x = 0; x < columns; ++x) std::memcpy(turnedRow(tx + x) + start, turnedTile[x], rows);
        }
    // The pixels right of the last whole block and below it, a row at a time.
    ByteBuffer row;
    if (!allocateWorkBuffer(row, w, false)) return false;
    for (uint64_t y = 0; y < h; ++y) {
        const uint64_t from = y < fullRows ? fullColumns : 0;
        if (from == w) continue;
        decideRun(rule, uint32_t(y), from, w - from, row.data);
        for (uint64_t x = from; x < w; ++x) turnedRow(x)[turnedColumn(y)] = row.data[x - from];
    }
    return true;
}

}  // namespace

bool decideEachPixel(const Picture& picture, const Turning& turning, const PrepareOptions& options, BitPlane& plane) {
    Rule rule;
    rule.picture = &picture;
    rule.turning = &turning;
    rule.bayer = options.dither == Dither::bayer;
    rule.threshold = thresholdInThousandths(options.threshold);
    rule.matrix = bayerLimits(rule.threshold);
    rule.luma = options.luma;
    rule.invert = options.invert;
    if (!rule.bayer && turnsNothing(turning)) {  // the plain threshold: one loop over all pixels
        thresholdRun(picture.pixels.data, picture.pixelCount(), options.luma, rule.threshold, options.invert,
                     plane.bits.data);
        return true;
    }
    if (!turning.transpose) {
        decideRows(rule, plane);
        return true;
    }
    return decideTurned(rule, plane);
}
