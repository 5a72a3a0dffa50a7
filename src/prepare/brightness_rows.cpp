#include "prepare/brightness_rows.h"

#include <algorithm>
#include <cstring>

#include "prepare/brightness.h"

namespace {

// A band of turned rows stays within this many bytes; with 4 bytes a pixel
// a band of 16 columns takes one 64-byte cache line from each picture row.
constexpr uint64_t kBandBytes = uint64_t{512} << 10;
constexpr uint32_t kMostBandRows = 16;
// The band's rows lie this many values further apart than their length, so
// that rows a power of two long do not all fall on the same cache sets.
constexpr uint64_t kBandGap = 16;

int32_t* bandRow(BrightnessRows& r, uint32_t k) {
    return reinterpret_cast<int32_t*>(r.band.data) + k * (uint64_t{r.turning.width} + kBandGap);
}

// Fills the band with turned rows bandStart ... bandStart + count - 1, which
// are picture columns side by side: four picture rows at a time, four
// columns of them turned over into four band rows.
template <bool luma>
void gatherBand(BrightnessRows& r, uint32_t count) {
    const Picture& p = *r.picture;
    const Turning& t = r.turning;
    const uint64_t w = p.width;
    const uint32_t length = t.width;  // = picture height
    const uint64_t stride = uint64_t{length} + kBandGap;
    // The leftmost picture column of the band; the band's first row is that
    // column, or the rightmost one when reversed.
    const uint64_t first = t.reverseAcross ? w - r.bandStart - count : r.bandStart;
    int32_t* band = bandRow(r, 0);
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
                m[i] = brightnessOfFour<luma>(run + (i * w + left) * 4);
                if (t.reverseAcross) m[i] = reversed(m[i]);
            }
            transpose(m);  // m[j][i]
            for (int j = 0; j < 4; ++j) storeLanes(t.reverseAlong ? reversed(m[j]) : m[j], band + (k + j) * stride + x);
        }
        for (; k < count; ++k)
            for (uint32_t i = 0; i < 4; ++i) {
                const uint32_t at = t.reverseAlong ? length - 1 - (y + i) : y + i;
                band[k * stride + at] = brightnessOf(run + (i * w + column(k)) * 4, luma);
            }
    }
    for (; y < p.height; ++y) {
        const uint8_t* run = p.pixels.data + (uint64_t{y} * w + first) * 4;
        const uint32_t at = t.reverseAlong ? length - 1 - y : y;
        for (uint32_t k = 0; k < count; ++k) band[k * stride + at] = brightnessOf(run + 4 * column(k), luma);
    }
    r.bandFilled = count;
}

}  // namespace

bool openBrightnessRows(const Picture& picture, const Turning& turning, bool luma, BrightnessRows& rows) {
    rows.picture = &picture;
    rows.turning = turning;
    rows.luma = luma;
    rows.next = 0;
    rows.bandStart = 0;
    rows.bandFilled = 0;
    rows.bandRows = 0;
    rows.band.release();
    if (!turning.transpose || turning.width == 0) return true;
    const uint64_t rowBytes = (uint64_t{turning.width} + kBandGap) * 4;
    rows.bandRows = static_cast<uint32_t>(std::max<uint64_t>(1, std::min<uint64_t>(kMostBandRows, kBandBytes / rowBytes)));
    return allocateBuffer(rows.band, rowBytes * rows.bandRows, false);
}

void readBrightnessRow(BrightnessRows& r, int32_t* out) {
    const Picture& p = *r.picture;
    const Turning& t = r.turning;
    const uint32_t y = r.next++;
    if (!t.transpose) {
        const uint64_t row = t.reverseAcross ? p.height - 1 - y : y;
        const uint8_t* start = p.pixels.data + row * p.width * 4;
        if (t.reverseAlong) {
            brightnessRun(start + (uint64_t{p.width} - 1) * 4, -1, p.width, r.luma, out);
        } else {
            brightnessRun(start, 1, p.width, r.luma, out);
        }
        return;
    }
    if (r.bandFilled == 0 || y >= r.bandStart + r.bandFilled) {
        r.bandStart = y;
        const uint32_t count = std::min(r.bandRows, t.height - y);
        if (r.luma) {
            gatherBand<true>(r, count);
        } else {
            gatherBand<false>(r, count);
        }
    }
    std::memcpy(out, bandRow(r, y - r.bandStart), uint64_t{t.width} * 4);
}
