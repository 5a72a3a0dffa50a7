// Eight 16-bit integers worked on together, for loops whose values are known
// to stay small: twice the lanes of lanes.h in the same vector. The same
// three ways of building as there (PIXELSIEVE_LANES 2: x86 instructions, 1:
// vector types only, 0: plain arrays).
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/lanes.h"

// Eight lanes of two bytes fill the 16-byte vector, and the loops and the low and high halves
// below rely on that.
constexpr int kShortCount = 8;

#if PIXELSIEVE_LANES >= 1

typedef int16_t Shorts __attribute__((vector_size(16)));

// Adding a scalar to a zero vector spreads it over the lanes.
inline Shorts shortsOf(int16_t value) { return Shorts{} + value; }

#if PIXELSIEVE_LANES == 2
inline __m128i toM128(Shorts a) { return reinterpret_cast<__m128i>(a); }
inline Shorts shortsFromM128(__m128i a) { return reinterpret_cast<Shorts>(a); }
#endif

inline Shorts minShorts(Shorts a, Shorts b) {
#if PIXELSIEVE_LANES == 2
    return shortsFromM128(_mm_min_epi16(toM128(a), toM128(b)));
#else
    // A vector comparison gives -1 in lanes where it holds and 0 elsewhere, so the result serves
    // as a bit mask: with a = 5 and b = 3 the mask is -1, and (3 & -1) | (5 & 0) gives 3.
    const Shorts greater = a > b;
    return (b & greater) | (a & ~greater);
#endif
}

// The lanes moved up by one: lane 0 becomes `first`, the last one falls off.
inline Shorts shiftUp(Shorts a, int16_t first) {
#if PIXELSIEVE_LANES == 2
    // The shift counts bytes, so 2 moves everything up one lane and leaves lane 0 zero for the
    // insert to fill.
    return shortsFromM128(_mm_insert_epi16(_mm_slli_si128(toM128(a), 2), first, 0));
#else
    // Runs from the top down so that each lane is read before it is overwritten; upwards, lane 0
    // would spread over the whole vector.
    for (int k = kShortCount - 1; k > 0; --k) a[k] = a[k - 1];
    a[0] = first;
    return a;
#endif
}

// Bytes 0 ... 7 and 8 ... 15 of `bytes`, each as a lane.
inline void widenBytes(const uint8_t (&bytes)[16], Shorts& low, Shorts& high) {
#if PIXELSIEVE_LANES == 2
    __m128i b;
    // Copied because a byte array need not have the alignment of a vector.
    std::memcpy(&b, bytes, sizeof b);
    // Interleaving with zeros makes zero the upper byte of each lane, so 200 stays 200 instead of
    // turning negative.
    low = shortsFromM128(_mm_unpacklo_epi8(b, _mm_setzero_si128()));
    high = shortsFromM128(_mm_unpackhi_epi8(b, _mm_setzero_si128()));
#else
    int16_t lanes[2 * kShortCount];
    for (int k = 0; k < 2 * kShortCount; ++k) lanes[k] = bytes[k];
    std::memcpy(&low, lanes, sizeof low);
    std::memcpy(&high, lanes + kShortCount, sizeof high);
#endif
}

// The lanes of `low` and then of `high`, each 0 ... 255, as sixteen bytes.
inline void narrowToBytes(Shorts low, Shorts high, uint8_t (&bytes)[16]) {
#if PIXELSIEVE_LANES == 2
    // Saturates, so 300 would become 255, while the casts in the other builds keep the low eight
    // bits and give 44. The builds agree only within 0 ... 255.
    const __m128i b = _mm_packus_epi16(toM128(low), toM128(high));
    std::memcpy(bytes, &b, sizeof b);
#else
    for (int k = 0; k < kShortCount; ++k) {
        bytes[k] = static_cast<uint8_t>(low[k]);
        bytes[k + kShortCount] = static_cast<uint8_t>(high[k]);
    }
#endif
}

#else

struct Shorts {
    int16_t at[kShortCount];
    int16_t operator[](int k) const { return at[k]; }
    int16_t& operator[](int k) { return at[k]; }
};

inline Shorts shortsOf(int16_t value) {
    Shorts r;
    for (int k = 0; k < kShortCount; ++k) r[k] = value;
    return r;
}

// The expression is pasted into the loop and uses its a, b and k. Lanes are computed as int, then
// cut back to 16 bits.
#define PIXELSIEVE_SHORT_OPERATOR(op, expression)                                  \
    inline Shorts operator op(Shorts a, Shorts b) {                                \
        for (int k = 0; k < kShortCount; ++k) a[k] = static_cast<int16_t>(expression); \
        return a;                                                                  \
    }                                                                              \
    inline Shorts operator op(Shorts a, int16_t b) { return a op shortsOf(b); }
// Only these operators exist here; comparisons and ~ work on the vector type alone, so code shared
// by all builds must avoid them.
PIXELSIEVE_SHORT_OPERATOR(+, a[k] + b[k])
PIXELSIEVE_SHORT_OPERATOR(-, a[k] - b[k])
PIXELSIEVE_SHORT_OPERATOR(&, a[k] & b[k])
PIXELSIEVE_SHORT_OPERATOR(|, a[k] | b[k])
PIXELSIEVE_SHORT_OPERATOR(^, a[k] ^ b[k])
PIXELSIEVE_SHORT_OPERATOR(>>, a[k] >> b[k])
PIXELSIEVE_SHORT_OPERATOR(<<, a[k] << b[k])
#undef PIXELSIEVE_SHORT_OPERATOR

inline Shorts minShorts(Shorts a, Shorts b) {
    for (int k = 0; k < kShortCount; ++k) a[k] = a[k] < b[k] ? a[k] : b[k];
    return a;
}

inline Shorts shiftUp(Shorts a, int16_t first) {
    for (int k = kShortCount - 1; k > 0; --k) a[k] = a[k - 1];
    a[0] = first;
    return a;
}

inline void widenBytes(const uint8_t (&bytes)[16], Shorts& low, Shorts& high) {
    low = shortsOf(0);
    high = shortsOf(0);
    for (int k = 0; k < kShortCount; ++k) {
        // Byte 9, for example, lands in high[1].
        low[k] = bytes[k];
        high[k] = bytes[k + kShortCount];
    }
}

inline void narrowToBytes(Shorts low, Shorts high, uint8_t (&bytes)[16]) {
    for (int k = 0; k < kShortCount; ++k) {
        bytes[k] = static_cast<uint8_t>(low[k]);
        bytes[k + kShortCount] = static_cast<uint8_t>(high[k]);
    }
}

#endif
