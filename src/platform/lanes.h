// Four 32-bit integers worked on together, for the loops of the preparing
// stage. With GCC and Clang this is the compilers' own vector type, which
// becomes vector instructions on every processor they build for (on x86 the
// brightness of four pixels is one multiply-add of 16-bit pieces); other
// compilers get a plain array with the same operations.
#pragma once

#include <cstdint>
#include <cstring>

constexpr int kLaneCount = 4;

// 2: vector types and x86 instructions, 1: vector types only, 0: plain
// arrays. Chosen by the compiler and processor; can be set to build and test
// the other ways.
#if !defined(PIXELSIEVE_LANES)
#if defined(__GNUC__) && defined(__SSE2__)
#define PIXELSIEVE_LANES 2
#elif defined(__GNUC__)
#define PIXELSIEVE_LANES 1
#else
#define PIXELSIEVE_LANES 0
#endif
#endif

// For the bodies of the ditherers' loops: past a certain size of a source
// file compilers stop inlining by their own estimate, and a call in the
// loop costs more than the step it makes.
#if defined(__GNUC__)
#define PIXELSIEVE_STEP inline __attribute__((always_inline))
#else
#define PIXELSIEVE_STEP inline
#endif

#if PIXELSIEVE_LANES >= 1

typedef int32_t Lanes __attribute__((vector_size(16)));

#if PIXELSIEVE_LANES == 2
#include <emmintrin.h>

inline __m128i toM128(Lanes a) { return reinterpret_cast<__m128i>(a); }
inline Lanes fromM128(__m128i a) { return reinterpret_cast<Lanes>(a); }
#endif

#if defined(__clang__) || __GNUC__ >= 12
#define PIXELSIEVE_SHUFFLE(type, a, b, ...) __builtin_shufflevector(a, b, __VA_ARGS__)
#else
#define PIXELSIEVE_SHUFFLE(type, a, b, ...) __builtin_shuffle(a, b, type{__VA_ARGS__})
#endif

inline Lanes lanesOf(int32_t value) { return Lanes{} + value; }

// The lanes moved up by one: lane 0 becomes `first`, the last one falls off.
inline Lanes shiftUp(Lanes a, int32_t first) {
#if PIXELSIEVE_LANES == 2
    return fromM128(_mm_slli_si128(toM128(a), 4)) | Lanes{first, 0, 0, 0};
#else
    return PIXELSIEVE_SHUFFLE(Lanes, a, lanesOf(first), 4, 0, 1, 2);
#endif
}

// The lanes moved up by one, lane 0 taking the last lane of `below`.
inline Lanes shiftUp(Lanes a, Lanes below) {
#if PIXELSIEVE_LANES == 2
    return fromM128(_mm_or_si128(_mm_slli_si128(toM128(a), 4), _mm_srli_si128(toM128(below), 12)));
#else
    return PIXELSIEVE_SHUFFLE(Lanes, a, below, 7, 0, 1, 2);
#endif
}

// The lanes moved up by two: lanes 0 and 1 become `first` and `second`.
inline Lanes shiftUpTwo(Lanes a, int32_t first, int32_t second) {
#if PIXELSIEVE_LANES == 2
    return fromM128(_mm_slli_si128(toM128(a), 8)) | Lanes{first, second, 0, 0};
#else
    return PIXELSIEVE_SHUFFLE(Lanes, a, (Lanes{first, second, 0, 0}), 4, 5, 0, 1);
#endif
}

// The lanes moved up by two, lanes 0 and 1 taking the last two of `below`.
inline Lanes shiftUpTwo(Lanes a, Lanes below) {
#if PIXELSIEVE_LANES == 2
    return fromM128(_mm_or_si128(_mm_slli_si128(toM128(a), 8), _mm_srli_si128(toM128(below), 8)));
#else
    return PIXELSIEVE_SHUFFLE(Lanes, a, below, 6, 7, 0, 1);
#endif
}

// The lanes in reverse order.
inline Lanes reversed(Lanes a) { return PIXELSIEVE_SHUFFLE(Lanes, a, a, 3, 2, 1, 0); }

// Rows become columns: m[i][k] and m[k][i] swap places.
inline void transpose(Lanes (&m)[4]) {
    const Lanes t0 = PIXELSIEVE_SHUFFLE(Lanes, m[0], m[1], 0, 4, 1, 5);
    const Lanes t1 = PIXELSIEVE_SHUFFLE(Lanes, m[2], m[3], 0, 4, 1, 5);
    const Lanes t2 = PIXELSIEVE_SHUFFLE(Lanes, m[0], m[1], 2, 6, 3, 7);
    const Lanes t3 = PIXELSIEVE_SHUFFLE(Lanes, m[2], m[3], 2, 6, 3, 7);
    m[0] = PIXELSIEVE_SHUFFLE(Lanes, t0, t1, 0, 1, 4, 5);
    m[1] = PIXELSIEVE_SHUFFLE(Lanes, t0, t1, 2, 3, 6, 7);
    m[2] = PIXELSIEVE_SHUFFLE(Lanes, t2, t3, 0, 1, 4, 5);
    m[3] = PIXELSIEVE_SHUFFLE(Lanes, t2, t3, 2, 3, 6, 7);
}

// The lanes, each 0 or 1, to four bytes at `out`.
inline void storeBits(Lanes a, uint8_t* out) {
#if PIXELSIEVE_LANES == 2
    const __m128i shorts = _mm_packs_epi32(toM128(a), toM128(a));
    const __m128i bytes = _mm_packs_epi16(shorts, shorts);
    std::memcpy(out, &bytes, 4);
#else
    typedef uint8_t Bytes4 __attribute__((vector_size(4)));
    const Bytes4 bytes = __builtin_convertvector(a, Bytes4);
    std::memcpy(out, &bytes, sizeof bytes);
#endif
}

// The lanes of `a` and then of `b`, each 0 or 1, to eight bytes at `out`.
inline void storeBits(Lanes a, Lanes b, uint8_t* out) {
#if PIXELSIEVE_LANES == 2
    const __m128i shorts = _mm_packs_epi32(toM128(a), toM128(b));
    const __m128i bytes = _mm_packs_epi16(shorts, shorts);
    std::memcpy(out, &bytes, 8);
#else
    storeBits(a, out);
    storeBits(b, out + 4);
#endif
}

// The lanes of a, b, c and d, each 0 or 1, to sixteen bytes at `out`.
inline void storeBits(Lanes a, Lanes b, Lanes c, Lanes d, uint8_t* out) {
#if PIXELSIEVE_LANES == 2
    const __m128i bytes =
        _mm_packs_epi16(_mm_packs_epi32(toM128(a), toM128(b)), _mm_packs_epi32(toM128(c), toM128(d)));
    std::memcpy(out, &bytes, 16);
#else
    storeBits(a, b, out);
    storeBits(c, d, out + 8);
#endif
}

// Four steps of decisions (lanes of -1 for light, 0 for dark; one lane
// per row) as four bytes per row: bits[4 k + i] is lane k of light[i] as 1
// or 0, each flipped when `flip` is 1.
inline void bitsByLane(const Lanes (&light)[4], int32_t flip, uint8_t (&bits)[16]) {
#if PIXELSIEVE_LANES == 2
    // Bytes in step order: light[0] lanes 0-3, light[1] lanes 0-3, ...
    const __m128i bytes = _mm_packs_epi16(_mm_packs_epi32(toM128(light[0]), toM128(light[1])),
                                          _mm_packs_epi32(toM128(light[2]), toM128(light[3])));
    __m128i turned = _mm_xor_si128(_mm_and_si128(bytes, _mm_set1_epi8(1)), _mm_set1_epi8(static_cast<char>(flip)));
    // Two rounds of interleaving the first half with the second turn the 4 x 4 bytes over.
    for (int round = 0; round < 2; ++round) turned = _mm_unpacklo_epi8(turned, _mm_srli_si128(turned, 8));
    std::memcpy(bits, &turned, sizeof bits);
#else
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 4; ++i) bits[4 * k + i] = static_cast<uint8_t>((light[i][k] & 1) ^ flip);
#endif
}

// The same for lanes of small values (0 ... 127): bytes[4 k + i] is lane k
// of values[i], XOR `flip`.
inline void valuesByLane(const Lanes (&values)[4], int32_t flip, uint8_t (&bytes)[16]) {
#if PIXELSIEVE_LANES == 2
    const __m128i packed = _mm_packs_epi16(_mm_packs_epi32(toM128(values[0]), toM128(values[1])),
                                           _mm_packs_epi32(toM128(values[2]), toM128(values[3])));
    __m128i turned = _mm_xor_si128(packed, _mm_set1_epi8(static_cast<char>(flip)));
    for (int round = 0; round < 2; ++round) turned = _mm_unpacklo_epi8(turned, _mm_srli_si128(turned, 8));
    std::memcpy(bytes, &turned, sizeof bytes);
#else
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 4; ++i) bytes[4 * k + i] = static_cast<uint8_t>(values[i][k] ^ flip);
#endif
}

// Weighed sums w0 R + w1 G + w2 B of four R G B A pixels (16 bytes), for
// weights of 0 ... 32767.
template <int16_t w0, int16_t w1, int16_t w2>
inline Lanes weighedPixels(const uint8_t* rgba) {
    typedef uint8_t Bytes16 __attribute__((vector_size(16)));
    Bytes16 bytes;
    std::memcpy(&bytes, rgba, sizeof bytes);
#if PIXELSIEVE_LANES == 2
    typedef int16_t Shorts __attribute__((vector_size(16)));
    // Pairs of 16-bit products added into 32 bits: R w0 + G w1 and B w2 per pixel.
    const Bytes16 zero = {};
    const Shorts low = reinterpret_cast<Shorts>(
        PIXELSIEVE_SHUFFLE(Bytes16, bytes, zero, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
    const Shorts high = reinterpret_cast<Shorts>(
        PIXELSIEVE_SHUFFLE(Bytes16, bytes, zero, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31));
    const Shorts weights = {w0, w1, w2, 0, w0, w1, w2, 0};
    const Lanes first = fromM128(_mm_madd_epi16(reinterpret_cast<__m128i>(low), reinterpret_cast<__m128i>(weights)));
    const Lanes second = fromM128(_mm_madd_epi16(reinterpret_cast<__m128i>(high), reinterpret_cast<__m128i>(weights)));
    return PIXELSIEVE_SHUFFLE(Lanes, first, second, 0, 2, 4, 6) + PIXELSIEVE_SHUFFLE(Lanes, first, second, 1, 3, 5, 7);
#else
    const Lanes r = {bytes[0], bytes[4], bytes[8], bytes[12]};
    const Lanes g = {bytes[1], bytes[5], bytes[9], bytes[13]};
    const Lanes b = {bytes[2], bytes[6], bytes[10], bytes[14]};
    return r * w0 + g * w1 + b * w2;
#endif
}

// trunc(n m) of each lane in single precision, for |n| < 2^24 (each lane
// converts exactly).
inline Lanes truncatedProduct(Lanes n, float m) {
#if PIXELSIEVE_LANES == 2
    return fromM128(_mm_cvttps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(toM128(n)), _mm_set1_ps(m))));
#else
    Lanes r;
    for (int k = 0; k < kLaneCount; ++k) r[k] = static_cast<int32_t>(static_cast<float>(n[k]) * m);
    return r;
#endif
}

// Each lane held to lo ... hi, for lanes of -32768 ... 32767 and limits of
// 0 ... 32767 (on x86 the 16-bit halves are held apart: a low half holds
// the lane, a high half is 0 or -1 and becomes 0).
inline Lanes clampSmall(Lanes a, int16_t lo, int16_t hi) {
#if PIXELSIEVE_LANES == 2
    return fromM128(_mm_min_epi16(_mm_max_epi16(toM128(a), _mm_set1_epi32(lo)), _mm_set1_epi32(hi)));
#else
    for (int k = 0; k < kLaneCount; ++k) a[k] = a[k] < lo ? lo : a[k] > hi ? hi : a[k];
    return a;
#endif
}

// Each lane times `factor`, for lanes and factor of 0 ... 32767 (on x86 one
// multiply-add of 16-bit halves).
inline Lanes timesSmall(Lanes a, int16_t factor) {
#if PIXELSIEVE_LANES == 2
    return fromM128(_mm_madd_epi16(toM128(a), _mm_set1_epi32(factor)));
#else
    return a * factor;
#endif
}

// A 16 x 16 block of bytes turned over: byte k of output row i is byte i of
// input row k. Four rounds of interleaving rows i and i + 8 do it.
inline void transposeBytes(const uint8_t* const (&in)[16], uint8_t* const (&out)[16]) {
    typedef uint8_t Bytes16 __attribute__((vector_size(16)));
    Bytes16 a[16], b[16];
    for (int i = 0; i < 16; ++i) std::memcpy(&a[i], in[i], 16);
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 8; ++i) {
            b[2 * i] = PIXELSIEVE_SHUFFLE(Bytes16, a[i], a[i + 8], 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
            b[2 * i + 1] =
                PIXELSIEVE_SHUFFLE(Bytes16, a[i], a[i + 8], 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
        }
        for (int i = 0; i < 16; ++i) a[i] = b[i];
    }
    for (int i = 0; i < 16; ++i) std::memcpy(out[i], &a[i], 16);
}

#undef PIXELSIEVE_SHUFFLE

#else

struct Lanes {
    int32_t at[kLaneCount];
    int32_t operator[](int k) const { return at[k]; }
    int32_t& operator[](int k) { return at[k]; }
};

inline Lanes lanesOf(int32_t value) {
    Lanes r;
    for (int k = 0; k < kLaneCount; ++k) r[k] = value;
    return r;
}

#define PIXELSIEVE_LANE_OPERATOR(op, expression)                    \
    inline Lanes operator op(Lanes a, Lanes b) {                    \
        for (int k = 0; k < kLaneCount; ++k) a[k] = (expression);   \
        return a;                                                   \
    }                                                               \
    inline Lanes operator op(Lanes a, int32_t b) { return a op lanesOf(b); }
PIXELSIEVE_LANE_OPERATOR(+, a[k] + b[k])
PIXELSIEVE_LANE_OPERATOR(-, a[k] - b[k])
PIXELSIEVE_LANE_OPERATOR(*, a[k] * b[k])
PIXELSIEVE_LANE_OPERATOR(&, a[k] & b[k])
PIXELSIEVE_LANE_OPERATOR(|, a[k] | b[k])
PIXELSIEVE_LANE_OPERATOR(^, a[k] ^ b[k])
PIXELSIEVE_LANE_OPERATOR(>>, a[k] >> b[k])
PIXELSIEVE_LANE_OPERATOR(<<, a[k] << b[k])
PIXELSIEVE_LANE_OPERATOR(>, a[k] > b[k] ? -1 : 0)
#undef PIXELSIEVE_LANE_OPERATOR

inline Lanes shiftUp(Lanes a, int32_t first) {
    for (int k = kLaneCount - 1; k > 0; --k) a[k] = a[k - 1];
    a[0] = first;
    return a;
}

inline Lanes shiftUp(Lanes a, Lanes below) { return shiftUp(a, below[kLaneCount - 1]); }

inline Lanes shiftUpTwo(Lanes a, int32_t first, int32_t second) {
    for (int k = kLaneCount - 1; k > 1; --k) a[k] = a[k - 2];
    a[0] = first;
    a[1] = second;
    return a;
}

inline Lanes shiftUpTwo(Lanes a, Lanes below) { return shiftUpTwo(a, below[kLaneCount - 2], below[kLaneCount - 1]); }

inline Lanes reversed(Lanes a) {
    Lanes r;
    for (int k = 0; k < kLaneCount; ++k) r[k] = a[kLaneCount - 1 - k];
    return r;
}

inline void transpose(Lanes (&m)[4]) {
    for (int i = 0; i < 4; ++i)
        for (int k = i + 1; k < 4; ++k) {
            const int32_t t = m[i][k];
            m[i][k] = m[k][i];
            m[k][i] = t;
        }
}

inline void storeBits(Lanes a, uint8_t* out) {
    for (int k = 0; k < kLaneCount; ++k) out[k] = static_cast<uint8_t>(a[k]);
}

inline void storeBits(Lanes a, Lanes b, uint8_t* out) {
    storeBits(a, out);
    storeBits(b, out + kLaneCount);
}

inline void storeBits(Lanes a, Lanes b, Lanes c, Lanes d, uint8_t* out) {
    storeBits(a, b, out);
    storeBits(c, d, out + 2 * kLaneCount);
}

inline void bitsByLane(const Lanes (&light)[4], int32_t flip, uint8_t (&bits)[16]) {
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 4; ++i) bits[4 * k + i] = static_cast<uint8_t>((light[i][k] & 1) ^ flip);
}

inline void valuesByLane(const Lanes (&values)[4], int32_t flip, uint8_t (&bytes)[16]) {
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 4; ++i) bytes[4 * k + i] = static_cast<uint8_t>(values[i][k] ^ flip);
}

template <int16_t w0, int16_t w1, int16_t w2>
inline Lanes weighedPixels(const uint8_t* rgba) {
    Lanes r;
    for (int k = 0; k < kLaneCount; ++k) r[k] = w0 * rgba[4 * k] + w1 * rgba[4 * k + 1] + w2 * rgba[4 * k + 2];
    return r;
}

inline void transposeBytes(const uint8_t* const (&in)[16], uint8_t* const (&out)[16]) {
    for (int i = 0; i < 16; ++i)
        for (int k = 0; k < 16; ++k) out[i][k] = in[k][i];
}

inline Lanes truncatedProduct(Lanes n, float m) {
    Lanes r;
    for (int k = 0; k < kLaneCount; ++k) r[k] = static_cast<int32_t>(static_cast<float>(n[k]) * m);
    return r;
}

inline Lanes clampSmall(Lanes a, int16_t lo, int16_t hi) {
    for (int k = 0; k < kLaneCount; ++k) a[k] = a[k] < lo ? lo : a[k] > hi ? hi : a[k];
    return a;
}

inline Lanes timesSmall(Lanes a, int16_t factor) {
    for (int k = 0; k < kLaneCount; ++k) a[k] *= factor;
    return a;
}

#endif

inline Lanes loadLanes(const int32_t* p) {
    Lanes r;
    std::memcpy(&r, p, sizeof r);
    return r;
}

inline void storeLanes(Lanes a, int32_t* p) { std::memcpy(p, &a, sizeof a); }
