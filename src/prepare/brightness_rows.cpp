#include "prepare/brightness_rows.h"

#include <algorithm>
#include <cstring>

#include "prepare/brightness.h"

namespace {

// The band's rows lie this many values further apart than their length, so
// that rows a power of two long do not all fall on the same cache sets.
constexpr uint64_t kBandGap = 16;

// What the band holds of a pixel: its brightness, or its R G B A bytes as
// they lie in memory.
template <bool luma>
struct Brightness {
    static Lanes four(const uint8_t* rgba) { return brightnessOfFour<luma>(rgba); }
    static int32_t one(const uint8_t* rgba) { return brightnessOf(rgba, luma); }
};

struct Word {
    static Lanes four(const uint8_t* rgba) { return loadLanes(reinterpret_cast<const int32_t*>(rgba)); }
    static int32_t one(const uint8_t* rgba) {
        int32_t word;
        std::memcpy(&word, rgba, 4);
        return word;
    }
};

// Fills the band with turned rows first ... first + count - 1, which are
// picture columns side by side: four picture rows at a time, four columns
// of them turned over into four band rows.
template <typename Value>
void gatherBand(BrightnessRows& r, uint32_t start, uint32_t count) {
    const Picture& p = *r.picture;
    const Turning& t = r.turning;
    const uint64_t w = p.width;
    const uint32_t length = t.width;  // = picture height
    const uint64_t stride = r.bandStride;
    // The leftmost picture column of the band; the band's first row is that
    // column, or the rightmost one when reversed.
    const uint64_t first = t.reverseAcross ? w - start - count : start;
    int32_t* band = reinterpret_cast<int32_t*>(r.band.data);
    auto column = [&](uint32_t k) { return t.reverseAcross ? count - 1 - k : k; };  // of band row k, from `first`
    uint32_t y = 0;
    for (; y + 4 <= p.height; y += 4) {
        const uint8_t* run = p.pixels.data + (uint64_t{y} * w + first) * 4;
        // Band position of picture row y, or of y + 3 when walked backwards.
        const uint32_t x = t.reverseAlong ? length - 4 - y : y;
        uint32_t k = 0;
        for (; k + 4 <= count; k += 4) {
            // m[i][j]: picture row y + i, the column of band row k + j.
            const uint64_t left = t.reverseAcross ? column(k + 3) : k;
            Lanes m[4];
            for (int i = 0; i < 4; ++i) {
                m[i] = Value::four(run + (i * w + left) * 4);
                if (t.reverseAcross) m[i] = reversed(m[i]);
            }
            transpose(m);  // m[j][i]
            for (int j = 0; j < 4; ++j) storeLanes(t.reverseAlong ? reversed(m[j]) : m[j], band + (k + j) * stride + x);
        }
        for (; k < count; ++k)
            for (uint32_t i = 0; i < 4; ++i) {
                const uint32_t at = t.reverseAlong ? length - 1 - (y + i) : y + i;
                band[k * stride + at] = Value::one(run + (i * w + column(k)) * 4);
            }
    }
    for (; y < p.height; ++y) {
        const uint8_t* run = p.pixels.data + (uint64_t{y} * w + first) * 4;
        const uint32_t at = t.reverseAlong ? length - 1 - y : y;
        for (uint32_t k = 0; k < count; ++k) band[k * stride + at] = Value::one(run + 4 * column(k));
    }
}

}  // namespace

bool openBrightnessRows(const Picture& picture, const Turning& turning, bool luma, uint32_t groupRows,
                        BrightnessRows& rows) {
    rows.picture = &picture;
    rows.turning = turning;
    rows.luma = luma;
    rows.words = false;
    rows.kind = turning.transpose ? RowKind::values : turning.reverseAlong ? RowKind::pixelsBackwards : RowKind::pixels;
    rows.bandRows = 0;
    rows.band.release();
    if (!turning.transpose) return true;
    rows.bandRows = std::min(groupRows, turning.height);
    rows.bandStride = uint64_t{turning.width} + kBandGap;
    return allocateWorkBuffer(rows.band, brightnessRowsWorkBytes(turning, groupRows), false);
}

uint64_t brightnessRowsWorkBytes(const Turning& turning, uint32_t groupRows) {
    if (!turning.transpose) return 0;
    return (uint64_t{turning.width} + kBandGap) * std::min(groupRows, turning.height) * 4;
}

const uint8_t* pictureRowOf(const BrightnessRows& rows, uint32_t y) {
    const Picture& p = *rows.picture;
    const uint64_t row = rows.turning.reverseAcross ? p.height - 1 - y : y;
    return p.pixels.data + row * p.width * 4;
}

bool openPixelRows(const Picture& picture, const Turning& turning, uint32_t groupRows, BrightnessRows& rows) {
    const bool opened = openBrightnessRows(picture, turning, false, groupRows, rows);
    rows.words = true;
    return opened;
}

const int32_t* gatherRows(BrightnessRows& rows, uint32_t y, uint32_t count) {
    if (rows.words) {
        gatherBand<Word>(rows, y, count);
    } else if (rows.luma) {
        gatherBand<Brightness<true>>(rows, y, count);
    } else {
        gatherBand<Brightness<false>>(rows, y, count);
    }
    return reinterpret_cast<const int32_t*>(rows.band.data);
}

const uint8_t* turnedPixelRow(BrightnessRows& rows, uint32_t y, uint32_t height, int64_t& step) {
    step = 4;
    switch (rows.kind) {
        case RowKind::pixels:
            return pictureRowOf(rows, y);
        case RowKind::pixelsBackwards:
            step = -4;
            return pictureRowOf(rows, y) + 4 * (uint64_t{rows.turning.width} - 1);
        case RowKind::values:
            if (y % rows.bandRows == 0) gatherRows(rows, y, std::min(rows.bandRows, height - y));
            break;
    }
    const int32_t* band = reinterpret_cast<const int32_t*>(rows.band.data);
    return reinterpret_cast<const uint8_t*>(band + (y % rows.bandRows) * rows.bandStride);
}
