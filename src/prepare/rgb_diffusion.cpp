#include "prepare/rgb_diffusion.h"

#include <cstring>
#include <type_traits>
#include <utility>

#include "platform/lanes.h"
#include "platform/short_lanes.h"
#include "prepare/colour_step.h"
#include "prepare/row_group.h"

namespace {

struct Shares {
    Lanes right[3][kGroupVectors] = {};  // the 7/16 share for each row's next pixel
    Lanes next1[3][kGroupVectors] = {};  // all the row below gets for its pixel one step on
    Lanes next2[3][kGroupVectors] = {};  // what it has got so far for its pixel two steps on
    Lanes next3[3][kGroupVectors] = {};  // ... three steps on
};

// What the plane's word keeps of the picture's: A, or 255 in its place.
struct Alpha {
    int32_t keep, fixed;
};

// One step of the rows of vector `j`: `words` each lane's R G B A word,
// `above` the error from the row above. Returns the plane's words.
template <int32_t sR, int32_t sG, int32_t sB, bool edges>
inline Lanes floydStep(Shares& g, uint32_t j, Lanes words, const Lanes (&above)[3], Lanes active, Alpha alpha) {
    constexpr int32_t shift[3] = {sR, sG, sB};
    Lanes out = (words & alpha.keep) | alpha.fixed;
    for (int c = 0; c < 3; ++c) {
        const Lanes u = ((words >> (8 * c)) & 255) + above[c] + g.right[c][j];
        Lanes q = (u & ((u >> 31) ^ -1)) >> shift[c];  // max(u, 0) / s
        const Lanes top = lanesOf(255 >> shift[c]);
        const Lanes over = q > top;
        q = (q & (over ^ -1)) | (top & over);
        Lanes err = u - (q << shift[c]);
        if (edges) err = err & active;
        out = out | (q << (8 * c));
        shareFloydError(err, g.right[c][j], g.next1[c][j], g.next2[c][j], g.next3[c][j]);
    }
    return out;
}

// Writes the words of steps s ... s + 3 of the rows of vector `j`.
template <bool edges>
inline void storeWords(const RowGroup& g, uint32_t j, uint64_t s, Lanes (&words)[kStepBlock]) {
    transpose(words);  // now words[k] holds row k's four steps
    for (int k = 0; k < kLaneCount; ++k) {
        const uint32_t r = rowOfLane(j, k);
        const uint64_t x = s - 2 * r;  // wraps when before the row's start
        if (!edges) {
            std::memcpy(g.out[r] + 4 * x, &words[k], 16);
            continue;
        }
        if (g.out[r] == nullptr) continue;
        int32_t steps[kLaneCount];
        std::memcpy(steps, &words[k], sizeof steps);
        for (int i = 0; i < kLaneCount; ++i)
            if (x + uint64_t(i) < g.width) std::memcpy(g.out[r] + 4 * (x + uint64_t(i)), &steps[i], 4);
    }
}

template <int32_t sR, int32_t sG, int32_t sB, RowKind kind, bool edges>
inline void floydBlock(Shares& g, const RowGroup& group, uint64_t s0, const ColourCarry& from, const ColourCarry& to,
                       Alpha alpha) {
    Lanes words[kGroupVectors][kStepBlock], out[kGroupVectors][kStepBlock];
    for (uint32_t j = 0; j < kGroupVectors; ++j) loadWordBlock<kind, edges>(group, j, s0, words[j]);
    // As colour_diffusion.cpp: vector 0 takes its rows above from the last
    // vector before that one moves on; then the vectors go last to first.
    for (uint32_t i = 0; i < kStepBlock; ++i) {
        const uint64_t s = s0 + i;
        Lanes firstAbove[3];
        carryFloydStep<edges>(group, s, from, to, g.next1, firstAbove);
        for (uint32_t j = kGroupVectors; j-- > 0;) {
            const Lanes active = edges ? activeColourLanes(group, s, j) : lanesOf(-1);
            if (j == 0) {
                out[j][i] = floydStep<sR, sG, sB, edges>(g, j, words[j][i], firstAbove, active, alpha);
            } else {
                const Lanes above[3] = {g.next1[0][j - 1], g.next1[1][j - 1], g.next1[2][j - 1]};
                out[j][i] = floydStep<sR, sG, sB, edges>(g, j, words[j][i], above, active, alpha);
            }
        }
    }
    for (uint32_t j = 0; j < kGroupVectors; ++j) storeWords<edges>(group, j, s0, out[j]);
}

// Where the 32-bit ditherer takes over from the 16-bit one: the first block
// of steps of group `y` still to do and each row's shares before it.
struct Resume {
    uint32_t y = 0;
    uint64_t s0 = 0;
    Shares shares;
};

template <int32_t sR, int32_t sG, int32_t sB, RowKind kind>
void floydGroups(BrightnessRows& rows, BitPlane& plane, uint8_t* planeBytes, ColourCarry& from, ColourCarry& to,
                 Alpha alpha, const Resume& resume) {
    RowGroup group;
    for (uint32_t y = resume.y; y < plane.height; y += kGroupRows) {
        startRowGroup(group, rows, plane, false, y);
        for (uint32_t r = 0; r < kGroupRows; ++r)
            group.out[r] = r < group.rows ? planeBytes + (uint64_t{y} + r) * plane.width * 4 : nullptr;
        const uint64_t steps = groupSteps(group);
        Shares g = y == resume.y ? resume.shares : Shares{};
        for (uint64_t s0 = y == resume.y ? resume.s0 : 0; s0 < steps; s0 += kStepBlock) {
            if (blockInside(group, s0)) {
                floydBlock<sR, sG, sB, kind, false>(g, group, s0, from, to, alpha);
            } else {
                floydBlock<sR, sG, sB, kind, true>(g, group, s0, from, to, alpha);
            }
        }
        std::swap(from, to);
    }
}

// The same in 16-bit lanes, eight rows to a vector: row 2 k + j in lane k
// of vector j, so that vector 1's rows above are vector 0's lanes as they
// are and only vector 0 takes its rows above one lane on.
//
// No err is ever negative: q s is at most u, so a pixel whose shares are
// all 0 or more leaves an err of 0 or more, whose shares are 0 or more (the
// first pixel gets none). So u needs no max(u, 0) and the shares no
// rounding toward zero. But errors in saturated parts of a picture grow
// with every pixel (u - q s exceeds one step when q is held to 2^k - 1), so
// each block checks that every err stayed below kNarrowRange: a block's
// chains of dependent pixels are at most four long and each link adds less
// than one step, so in a block begun with all errors below it no err passes
// kNarrowRange + 4 * 8 and 7 err stays inside 16 bits. After the first block
// that fails the check, the 32-bit ditherer goes on from every row's shares.
constexpr uint32_t kNarrowVectors = kGroupRows / kShortCount;
constexpr int16_t kNarrowRange = 4096;

struct NarrowShares {
    Shorts right[3][kNarrowVectors] = {};
    Shorts next1[3][kNarrowVectors] = {};
    Shorts next2[3][kNarrowVectors] = {};
    Shorts next3[3][kNarrowVectors] = {};
};

// The turned row whose bytes go to lane n % 8 of vector n / 8 once turned over.
constexpr uint32_t narrowRowAt(uint32_t n) { return n < kShortCount ? 2 * n : 2 * (n - kShortCount) + 1; }

// The bytes of steps s ... s + 3 of every row of the group, turned over:
// bytes[4 i + c] holds channel c (A for 3) of step i, one byte per row in
// narrowRowAt order.
template <RowKind kind, bool edges>
inline void loadNarrowBlock(const RowGroup& g, uint64_t s, uint8_t (&bytes)[16][16]) {
    uint8_t words[kGroupRows][16];
    const uint8_t* in[kGroupRows];
    uint8_t* const out[16] = {bytes[0], bytes[1], bytes[2],  bytes[3],  bytes[4],  bytes[5],  bytes[6],  bytes[7],
                              bytes[8], bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]};
    for (uint32_t n = 0; n < kGroupRows; ++n) {
        const uint32_t r = narrowRowAt(n);
        const uint64_t x = s - 2 * r;  // wraps when before the row's start
        if (!edges && kind == RowKind::pixels) {
            in[n] = g.pixels[r] + 4 * x;
            continue;
        }
        if (!edges) {
            const Lanes four = fourWordsOfRow<kind>(g, r, x);
            std::memcpy(words[n], &four, 16);
        } else {
            for (int i = 0; i < kLaneCount; ++i) {
                const int32_t word = wordOfRow<kind>(g, r, x + uint64_t(i));
                std::memcpy(words[n] + 4 * i, &word, 4);
            }
        }
        in[n] = words[n];
    }
    transposeBytes(in, out);
}

// Writes the plane's bytes of steps s ... s + 3 (as loadNarrowBlock lays them).
template <bool edges>
inline void storeNarrowBlock(const RowGroup& g, uint64_t s, uint8_t (&bytes)[16][16]) {
    uint8_t words[kGroupRows][16];
    const uint8_t* const in[16] = {bytes[0], bytes[1], bytes[2],  bytes[3],  bytes[4],  bytes[5],  bytes[6],  bytes[7],
                                   bytes[8], bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]};
    uint8_t* out[kGroupRows];
    for (uint32_t n = 0; n < kGroupRows; ++n) {
        const uint32_t r = narrowRowAt(n);
        out[n] = edges ? words[n] : g.out[r] + 4 * (s - 2 * r);
    }
    transposeBytes(in, out);
    for (uint32_t n = 0; n < kGroupRows && edges; ++n) {
        const uint32_t r = narrowRowAt(n);
        const uint64_t x = s - 2 * r;  // wraps when before the row's start
        if (g.out[r] == nullptr) continue;
        for (uint64_t i = 0; i < kStepBlock; ++i)
            if (x + i < g.width) std::memcpy(g.out[r] + 4 * (x + i), words[n] + 4 * i, 4);
    }
}

// -1 for the lanes of vector `j` whose pixel at step s lies inside the picture.
inline Shorts activeNarrowLanes(const RowGroup& g, uint64_t s, uint32_t j) {
    Shorts active = shortsOf(0);
    for (int k = 0; k < kShortCount; ++k) {
        const uint32_t r = 2 * uint32_t(k) + j;
        const uint64_t x = s - 2 * r;  // wraps when before the row's start
        if (x < g.width && r < g.rows) active[k] = -1;
    }
    return active;
}

// One channel of one step of the rows of vector `j`: `v` the channel, `above`
// the error from the row above. Returns q.
template <bool edges>
inline Shorts narrowStep(NarrowShares& g, int c, int32_t shift, uint32_t j, Shorts v, Shorts above, Shorts active, Shorts& range) {
    const Shorts u = v + above + g.right[c][j];
    // q s = floor(min(u, 255) / s) s, which holds q to 2^k - 1 (u is never negative).
    const Shorts qs = minShorts(u, shortsOf(255)) & shortsOf(int16_t(-(1 << shift)));
    Shorts err = u - qs;
    if (edges) err = err & active;
    range = range | err;
    // As shareFloydError: k err / 16, for an err of 0 or more.
    const Shorts err2 = err + err, err4 = err2 + err2;
    const Shorts three = err2 + err, five = err4 + err;
    const Shorts a = (err4 + three) >> 4, b = three >> 4, d = five >> 4;
    g.right[c][j] = a;
    g.next1[c][j] = g.next2[c][j] + b;
    g.next2[c][j] = g.next3[c][j] + d;
    g.next3[c][j] = err - a - b - d;
    return qs >> shift;
}

inline bool narrowOutOfRange(Shorts range) {
    int32_t any = 0;
    for (int k = 0; k < kShortCount; ++k) any |= range[k];
    return (any & ~(kNarrowRange - 1)) != 0;  // some err kNarrowRange or more
}

// Steps s0 ... s0 + 3 of the group; false when an err left the range.
template <int32_t sR, int32_t sG, int32_t sB, RowKind kind, bool edges>
inline bool narrowBlock(NarrowShares& g, const RowGroup& group, uint64_t s0, const ColourCarry& from,
                        const ColourCarry& to, bool keepAlpha) {
    constexpr int32_t shift[3] = {sR, sG, sB};
    uint8_t bytes[16][16];
    loadNarrowBlock<kind, edges>(group, s0, bytes);
    Shorts range = shortsOf(0);
    for (uint32_t i = 0; i < kStepBlock; ++i) {
        const uint64_t s = s0 + i;
        const Shorts active0 = edges ? activeNarrowLanes(group, s, 0) : shortsOf(-1);
        const Shorts active1 = edges ? activeNarrowLanes(group, s, 1) : shortsOf(-1);
        Shorts q[3][kNarrowVectors];
        for (int c = 0; c < 3; ++c) {
            // The group's last row is lane 7 of vector 1; its first takes from `from`.
            const int32_t first = !edges || s < group.width ? from.channel[c][s] : 0;
            to.channel[c][int64_t(s) - 2 * kGroupRows] = g.next1[c][1][kShortCount - 1];
            const Shorts above0 = shiftUp(g.next1[c][1], int16_t(first));
            const Shorts above1 = g.next1[c][0];
            Shorts v[kNarrowVectors];
            widenBytes(bytes[4 * i + uint32_t(c)], v[0], v[1]);
            q[c][1] = narrowStep<edges>(g, c, shift[c], 1, v[1], above1, active1, range);
            q[c][0] = narrowStep<edges>(g, c, shift[c], 0, v[0], above0, active0, range);
        }
        for (int c = 0; c < 3; ++c) narrowToBytes(q[c][0], q[c][1], bytes[4 * i + uint32_t(c)]);
        if (!keepAlpha) std::memset(bytes[4 * i + 3], 255, 16);
    }
    storeNarrowBlock<edges>(group, s0, bytes);
    return !narrowOutOfRange(range);
}

// Every row's shares as the 32-bit ditherer keeps them.
Shares widened(const NarrowShares& n) {
    Shares w;
    for (int c = 0; c < 3; ++c)
        for (uint32_t r = 0; r < kGroupRows; ++r) {
            const uint32_t j = r % kNarrowVectors, k = r / kNarrowVectors;
            const uint32_t wj = r % kGroupVectors, wk = r / kGroupVectors;
            w.right[c][wj][wk] = n.right[c][j][k];
            w.next1[c][wj][wk] = n.next1[c][j][k];
            w.next2[c][wj][wk] = n.next2[c][j][k];
            w.next3[c][wj][wk] = n.next3[c][j][k];
        }
    return w;
}

// Dithers group by group in 16 bits until done or an err leaves the range;
// then `resume` says where the 32-bit ditherer goes on. Returns whether it
// finished.
template <int32_t sR, int32_t sG, int32_t sB, RowKind kind>
bool narrowGroups(BrightnessRows& rows, BitPlane& plane, uint8_t* planeBytes, ColourCarry& from, ColourCarry& to,
                  bool keepAlpha, Resume& resume) {
    RowGroup group;
    for (uint32_t y = 0; y < plane.height; y += kGroupRows) {
        startRowGroup(group, rows, plane, false, y);
        for (uint32_t r = 0; r < kGroupRows; ++r)
            group.out[r] = r < group.rows ? planeBytes + (uint64_t{y} + r) * plane.width * 4 : nullptr;
        const uint64_t steps = groupSteps(group);
        NarrowShares g;
        bool inRange = true;
        for (uint64_t s0 = 0; s0 < steps; s0 += kStepBlock) {
            if (!inRange) {
                resume.y = y;
                resume.s0 = s0;
                resume.shares = widened(g);
                return false;
            }
            inRange = blockInside(group, s0) ? narrowBlock<sR, sG, sB, kind, false>(g, group, s0, from, to, keepAlpha)
                                             : narrowBlock<sR, sG, sB, kind, true>(g, group, s0, from, to, keepAlpha);
        }
        std::swap(from, to);
        if (!inRange) {
            resume.y = y + kGroupRows;  // the next group starts afresh
            return false;
        }
    }
    return true;
}

template <int32_t sR, int32_t sG, int32_t sB, RowKind kind>
void bothWidths(BrightnessRows& rows, BitPlane& plane, uint8_t* planeBytes, ColourCarry& from, ColourCarry& to,
                Alpha alpha) {
    Resume resume;
    if (narrowGroups<sR, sG, sB, kind>(rows, plane, planeBytes, from, to, alpha.keep != 0, resume)) return;
    floydGroups<sR, sG, sB, kind>(rows, plane, planeBytes, from, to, alpha, resume);
}

template <int32_t sR, int32_t sG, int32_t sB>
void byKind(BrightnessRows& rows, BitPlane& plane, uint8_t* planeBytes, ColourCarry& from, ColourCarry& to,
            Alpha alpha) {
    switch (rows.kind) {
        case RowKind::pixels:
            return bothWidths<sR, sG, sB, RowKind::pixels>(rows, plane, planeBytes, from, to, alpha);
        case RowKind::pixelsBackwards:
            return bothWidths<sR, sG, sB, RowKind::pixelsBackwards>(rows, plane, planeBytes, from, to, alpha);
        case RowKind::values:
            return bothWidths<sR, sG, sB, RowKind::values>(rows, plane, planeBytes, from, to, alpha);
    }
}

}  // namespace

void rgbFloydGroups(BrightnessRows& rows, RgbFormat format, bool keepAlpha, BitPlane& plane, uint8_t* planeBytes,
                    ColourCarry& from, ColourCarry& to) {
    const Alpha alpha = keepAlpha ? Alpha{int32_t(0xFF000000u), 0} : Alpha{0, int32_t(0xFF000000u)};
    if (format == RgbFormat::rgb332)
        byKind<5, 5, 6>(rows, plane, planeBytes, from, to, alpha);
    else
        byKind<3, 2, 3>(rows, plane, planeBytes, from, to, alpha);
}
