#include "prepare/each_pixel.h"

#include <algorithm>
#include <cstring>

#include "platform/lanes.h"
#include "prepare/bayer.h"
#include "prepare/brightness.h"
#include "prepare/level_run.h"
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
    uint32_t levels;      // grey levels; 0 for one bit
    BayerLimits offsets;  // with levels and the Bayer matrix: the offset of each entry
};

// Decides `count` pixels of picture row y from column x (a multiple of 8,
// so that the Bayer limits line up) into `out`, eight at a time.
void decideRun(const Rule& rule, uint32_t y, uint64_t x, uint64_t count, uint8_t* out) {
    const Picture& p = *rule.picture;
    const uint8_t* pixels = p.pixels.data + (uint64_t{y} * p.width + x) * 4;
    int32_t limits[8];
    if (rule.levels != 0) {
        if (rule.bayer) {
            bayerRowLimits(rule.offsets, *rule.turning, p.width, p.height, y, limits);
        } else {
            for (int32_t& offset : limits) offset = kFullScale / int32_t(rule.levels - 1) / 2;
        }
        levelRun(pixels, count, rule.luma, limits, rule.levels, rule.invert, out);
        return;
    }
    if (rule.bayer) {
        bayerRowLimits(rule.matrix, *rule.turning, p.width, p.height, y, limits);
    } else {
        for (int32_t& limit : limits) limit = rule.threshold;
    }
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
// : y'), read from the bottom when reverseAlong. A strip of 64 picture rows
// is decided whole rows at a time, then turned over 16 x 16 pixels at a time
// into a small tile and copied to the plane one whole turned row (a cache
// line) at a time.
constexpr uint64_t kBlock = 16, kStrip = 64;

// A strip never has more rows than the picture: a picture one row high and
// millions of pixels wide needs one row of strip, not 64.
uint64_t stripRows(uint64_t pictureHeight) { return std::min(kStrip, pictureHeight); }

bool decideTurned(const Rule& rule, BitPlane& plane) {
    const Turning& t = *rule.turning;
    const uint64_t w = rule.picture->width;   // = turned height
    const uint64_t h = rule.picture->height;  // = turned width
    auto turnedRow = [&](uint64_t column) { return plane.bits.data + (t.reverseAcross ? w - 1 - column : column) * h; };
    auto turnedColumn = [&](uint64_t row) { return t.reverseAlong ? h - 1 - row : row; };
    ByteBuffer strip;
    if (!allocateWorkBuffer(strip, stripRows(h) * w, false)) return false;
    const uint64_t fullColumns = w / kBlock * kBlock;
    uint8_t tile[kBlock][kStrip];  // 16 turned rows of the strip
    for (uint64_t ty = 0; ty < h; ty += kStrip) {
        const uint64_t rows = std::min(kStrip, h - ty), blockRows = rows / kBlock * kBlock;
        for (uint64_t y = 0; y < rows; ++y) decideRun(rule, uint32_t(ty + y), 0, w, strip.data + y * w);
        const uint64_t start = t.reverseAlong ? h - ty - blockRows : ty;  // of the whole blocks along the turned rows
        for (uint64_t x = 0; x < fullColumns && blockRows > 0; x += kBlock) {
            for (uint64_t y = 0; y < blockRows; y += kBlock) {
                const uint8_t* from[kBlock];  // picture rows in the order they appear along the turned rows
                uint8_t* to[kBlock];
                for (uint64_t k = 0; k < kBlock; ++k) {
                    from[t.reverseAlong ? kBlock - 1 - k : k] = strip.data + (y + k) * w + x;
                    to[k] = tile[k] + (t.reverseAlong ? blockRows - kBlock - y : y);
                }
                transposeBytes(from, to);
            }
            for (uint64_t k = 0; k < kBlock; ++k) std::memcpy(turnedRow(x + k) + start, tile[k], blockRows);
        }
        // The pixels outside the whole blocks, one by one.
        for (uint64_t y = 0; y < rows; ++y)
            for (uint64_t x = y < blockRows ? fullColumns : 0; x < w; ++x)
                turnedRow(x)[turnedColumn(ty + y)] = strip.data[y * w + x];
    }
    return true;
}

}  // namespace

bool decideEachPixel(const Picture& picture, const Turning& turning, const PrepareOptions& options, BitPlane& plane) {
    return decideEachLevel(picture, turning, options, 0, plane);
}

bool decideEachLevel(const Picture& picture, const Turning& turning, const PrepareOptions& options, uint32_t levels,
                     BitPlane& plane) {
    Rule rule;
    rule.picture = &picture;
    rule.turning = &turning;
    rule.bayer = options.dither == Dither::bayer;
    rule.threshold = thresholdInThousandths(options.threshold);
    rule.matrix = bayerLimits(rule.threshold);
    rule.luma = options.luma;
    rule.invert = options.invert;
    rule.levels = levels;
    if (levels != 0) rule.offsets = bayerLevelOffsets(levels);
    if (!rule.bayer && levels == 0 && turnsNothing(turning)) {  // the plain threshold: one loop over all pixels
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

uint64_t decideEachPixelWorkBytes(const Turning& turning) {
    // Transposed, the picture is turning.height wide and turning.width high.
    return turning.transpose ? stripRows(turning.width) * turning.height : 0;
}
