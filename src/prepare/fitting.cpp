#include "prepare/fitting.h"

#include <cstring>

#include "prepare/fit_spans.h"

namespace {

// Plain division truncates toward zero, so negative values are rounded away from it by hand: -5
// gives -(6 / 2) = -3, and -4 gives -(5 / 2) = -2.
int64_t floorHalf(int64_t v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

// The side that keeps proportions: a·B / b rounded to nearest, at least 1.
uint64_t proportional(uint64_t a, uint64_t B, uint64_t b) {
    const uint64_t s = (a * B + b / 2) / b;  // a, B < 2^32: no overflow
    // A very flat picture would otherwise vanish: 1000 x 1 contained in 100 x 100 gives (100 +
    // 500) / 1000 = 0 rows, raised to 1.
    return s < 1 ? 1 : s;
}

// The scaled pixels along one side that land on the canvas.
struct Visible {
    uint64_t start = 0;
    uint64_t count = 0;
};

// Start and count are in scaled pixels, not canvas pixels. With origin -3, scaled 10 and canvas 4,
// start is 3 and end is 4 + 3 = 7, so four pixels show. Without overlap both stay 0.
Visible visibleOf(int64_t origin, uint64_t scaled, uint32_t canvas) {
    Visible v;
    const int64_t start = origin < 0 ? -origin : 0;
    int64_t end = static_cast<int64_t>(canvas) - origin;
    // A negative end is compared as 0, because cast directly to unsigned it would look huge and be
    // clipped to the whole scaled side.
    if (static_cast<uint64_t>(end < 0 ? 0 : end) > scaled) end = static_cast<int64_t>(scaled);
    if (end > start) {
        v.start = static_cast<uint64_t>(start);
        v.count = static_cast<uint64_t>(end - start);
    }
    return v;
}

struct Layout {
    Visible columns, rows;
    uint64_t spanBytes = 0;  // the spans of the visible columns, then rows
    uint64_t sumBytes = 0;   // two rows of R G B sums of the visible columns
};

// Sums a scaled pixel keeps: R G B, or with alpha A and the alpha-weighted R G B.
uint64_t sumsPerPixel(bool keepAlpha) { return keepAlpha ? 4 : 3; }

Layout layoutOf(uint32_t w, uint32_t h, uint32_t W, uint32_t H, const FitPlacement& at, bool keepAlpha) {
    Layout l;
    if (uint64_t{w} * h == 0 || at.scaledWidth == 0 || at.scaledHeight == 0) return l;
    l.columns = visibleOf(at.x0, at.scaledWidth, W);
    l.rows = visibleOf(at.y0, at.scaledHeight, H);
    if (l.columns.count == 0 || l.rows.count == 0) return Layout();
    l.spanBytes = (l.columns.count + l.rows.count) * sizeof(FitSpan);
    l.sumBytes = 2 * l.columns.count * sumsPerPixel(keepAlpha) * sizeof(uint64_t);
    return l;
}

// The background: the grey, or with alpha transparent black.
void fillGrey(uint8_t* out, uint64_t count, uint8_t grey, bool keepAlpha = false) {
    if (keepAlpha) {
        std::memset(out, 0, count * 4);
        return;
    }
    for (uint64_t i = 0; i < count; ++i, out += 4) {
        out[0] = out[1] = out[2] = grey;
        out[3] = 255;
    }
}

// The same sums with alpha: A, then each of R G B weighted by its pixel's A
// (at most 255 * 255 a pixel: no overflow at any weight the sums can take).
void sumRowWithAlpha(const uint8_t* row, const FitSpan* spans, uint64_t count, uint64_t scaled, uint64_t* sums) {
    auto add = [](uint64_t weight, const uint8_t* p, uint64_t (&to)[4]) {
        const uint64_t a = p[3];
        to[0] += weight * a;
        to[1] += weight * a * p[0];
        to[2] += weight * a * p[1];
        to[3] += weight * a * p[2];
    };
    for (uint64_t k = 0; k < count; ++k, sums += 4) {
        const FitSpan& s = spans[k];
        const uint8_t* p = row + s.first * 4;
        uint64_t total[4] = {}, inner[4] = {};
        add(s.firstWeight, p, total);
        if (s.count > 1) {
            const uint8_t* q = p + 4;
            for (uint64_t i = 2; i < s.count; ++i, q += 4) add(1, q, inner);
            add(s.lastWeight, q, total);
            for (int c = 0; c < 4; ++c) total[c] += scaled * inner[c];
        }
        std::memcpy(sums, total, sizeof total);
    }
}

// A' = (sum of w a + S / 2) / S; c' = (sum of w a c + T / 2) / T with
// T = sum of w a, or 0 where nothing of the pixel shows.
void putAlphaPixel(const uint64_t* totals, uint64_t area, uint8_t* p) {
    const uint64_t t = totals[0];
    p[3] = static_cast<uint8_t>((t + area / 2) / area);
    for (int c = 0; c < 3; ++c) p[c] = t == 0 ? 0 : static_cast<uint8_t>((totals[1 + c] + t / 2) / t);
}

// The weighted R G B sums of one source row over each visible column.
void sumRow(const uint8_t* row, const FitSpan* spans, uint64_t count, uint64_t scaled, uint64_t* sums) {
    for (uint64_t k = 0; k < count; ++k, sums += 3) {
        const FitSpan& s = spans[k];
        const uint8_t* p = row + s.first * 4;
        uint64_t r = s.firstWeight * p[0], g = s.firstWeight * p[1], b = s.firstWeight * p[2];
        if (s.count > 1) {
            uint64_t ri = 0, gi = 0, bi = 0;
            const uint8_t* q = p + 4;
            // The loop covers only the count - 2 middle pixels and leaves q on the last one. They
            // share the weight `scaled`, so it is multiplied in once afterwards. For 5 pixels
            // scaled to 2, the first span weighs 2, 2 and 1, adding up to 5.
            for (uint64_t i = 2; i < s.count; ++i, q += 4) {
                ri += q[0];
                gi += q[1];
                bi += q[2];
            }
            r += scaled * ri + s.lastWeight * q[0];
            g += scaled * gi + s.lastWeight * q[1];
            b += scaled * bi + s.lastWeight * q[2];
        }
        sums[0] = r;
        sums[1] = g;
        sums[2] = b;
    }
}

}  // namespace

FitPlacement fitPlacement(uint32_t w, uint32_t h, uint32_t W, uint32_t H, FitMode mode) {
    FitPlacement at;
    if (uint64_t{w} * h != 0) {
        if (mode == FitMode::stretch) {
            at.scaledWidth = W;
            at.scaledHeight = H;
        } else {
            // Cross products compare the proportions exactly, without division. For 400 x 300 on
            // 200 x 200, 80000 > 60000: contain takes the full width, 200 x 150 with y0 = 25,
            // while cover takes the full height, 267 x 200 with x0 = -34.
            const uint64_t wH = uint64_t{w} * H, hW = uint64_t{h} * W;
            const bool fullHeight = mode == FitMode::contain ? wH <= hW : wH >= hW;
            at.scaledWidth = fullHeight ? proportional(w, H, h) : W;
            at.scaledHeight = fullHeight ? H : proportional(h, W, w);
        }
    }
    at.x0 = floorHalf(static_cast<int64_t>(W) - static_cast<int64_t>(at.scaledWidth));
    at.y0 = floorHalf(static_cast<int64_t>(H) - static_cast<int64_t>(at.scaledHeight));
    return at;
}

uint64_t fitWorkBytes(uint32_t w, uint32_t h, uint32_t W, uint32_t H, const FitPlacement& at, bool keepAlpha) {
    const Layout l = layoutOf(w, h, W, H, at, keepAlpha);
    return l.spanBytes + l.sumBytes;
}

bool fitPicture(const Picture& source, uint32_t W, uint32_t H, const FitPlacement& at, uint8_t background,
                Picture& out, bool keepAlpha) {
    out = Picture();
    out.width = W;
    out.height = H;
    const uint64_t canvasCount = uint64_t{W} * H;
    if (canvasCount == 0) return true;
    if (!allocateBuffer(out.pixels, canvasCount * 4, false)) return false;
    const uint64_t stride = uint64_t{W} * 4;
    const uint32_t w = source.width, h = source.height;
    const Layout l = layoutOf(w, h, W, H, at, keepAlpha);
    const uint64_t sums = sumsPerPixel(keepAlpha);
    if (l.columns.count == 0) {
        fillGrey(out.pixels.data, canvasCount, background, keepAlpha);
        return true;
    }

    ByteBuffer work;
    if (!allocateWorkBuffer(work, l.spanBytes + l.sumBytes, false)) return false;
    FitSpan* columnSpans = reinterpret_cast<FitSpan*>(work.data);
    FitSpan* rowSpans = columnSpans + l.columns.count;
    uint64_t* rowSums = reinterpret_cast<uint64_t*>(rowSpans + l.rows.count);  // one source row's, kept for the next
    uint64_t* totals = rowSums + l.columns.count * sums;                       // the canvas row being made
    fillFitSpans(w, at.scaledWidth, l.columns.start, l.columns.count, columnSpans);
    fillFitSpans(h, at.scaledHeight, l.rows.start, l.rows.count, rowSpans);

    // Canvas columns [left, right) show the picture.
    const uint64_t left = static_cast<uint64_t>(at.x0 + static_cast<int64_t>(l.columns.start));
    const uint64_t right = left + l.columns.count;
    const uint64_t top = static_cast<uint64_t>(at.y0 + static_cast<int64_t>(l.rows.start));
    const uint64_t area = uint64_t{w} * h;  // the weights of a scaled pixel add up to this
    const uint64_t sourceStride = uint64_t{w} * 4;
    uint64_t summedRow = UINT64_MAX;  // the source row in rowSums

    for (uint64_t y = 0; y < H; ++y) {
        uint8_t* line = out.pixels.data + y * stride;
        if (y < top || y >= top + l.rows.count) {
            fillGrey(line, W, background, keepAlpha);
            continue;
        }
        const FitSpan& rs = rowSpans[y - top];
        std::memset(totals, 0, l.columns.count * sums * sizeof(uint64_t));
        for (uint64_t i = 0; i < rs.count; ++i) {
            const uint64_t sourceRow = rs.first + i;
            // A source row shared with the next canvas row is summed once.
            if (sourceRow != summedRow) {
                const uint8_t* row = source.pixels.data + sourceRow * sourceStride;
                if (keepAlpha)
                    sumRowWithAlpha(row, columnSpans, l.columns.count, at.scaledWidth, rowSums);
                else
                    sumRow(row, columnSpans, l.columns.count, at.scaledWidth, rowSums);
                summedRow = sourceRow;
            }
            const uint64_t weight = rs.count == 1        ? rs.firstWeight
                                    : i == 0             ? rs.firstWeight
                                    : i + 1 == rs.count ? rs.lastWeight
                                                         : at.scaledHeight;
            for (uint64_t k = 0; k < l.columns.count * sums; ++k) totals[k] += weight * rowSums[k];
        }
        fillGrey(line, left, background, keepAlpha);
        fillGrey(line + right * 4, W - right, background, keepAlpha);
        uint8_t* p = line + left * 4;
        if (keepAlpha) {
            for (uint64_t k = 0; k < l.columns.count * 4; k += 4, p += 4) putAlphaPixel(totals + k, area, p);
            continue;
        }
        for (uint64_t k = 0; k < l.columns.count * 3; k += 3, p += 4) {
            p[0] = static_cast<uint8_t>((totals[k] + area / 2) / area);
            p[1] = static_cast<uint8_t>((totals[k + 1] + area / 2) / area);
            p[2] = static_cast<uint8_t>((totals[k + 2] + area / 2) / area);
            p[3] = 255;
        }
    }
    return true;
}
