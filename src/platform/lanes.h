// Four 32-bit integers worked on together, for loops that advance several
// independent rows at once. With GCC and Clang this is the compilers' own
// vector type, which becomes vector instructions on every processor they
// build for; other compilers get a plain array with the same operations.
#pragma once

#include <cstdint>
#include <cstring>

constexpr int kLaneCount = 4;

#if defined(__GNUC__)

typedef int32_t Lanes __attribute__((vector_size(16)));
typedef uint8_t LaneBytes __attribute__((vector_size(4)));

inline Lanes lanesOf(int32_t value) { return Lanes{} + value; }

// The lanes moved up by one: lane 0 becomes `first`, the last one falls off.
inline Lanes shiftUp(Lanes a, int32_t first) {
#if defined(__has_builtin) && __has_builtin(__builtin_shufflevector)
    return __builtin_shufflevector(a, lanesOf(first), 4, 0, 1, 2);
#else
    return __builtin_shuffle(a, lanesOf(first), Lanes{4, 0, 1, 2});
#endif
}

// The lanes moved up by two: lanes 0 and 1 become `first` and `second`.
inline Lanes shiftUpTwo(Lanes a, int32_t first, int32_t second) {
    const Lanes b = {first, second, 0, 0};
#if defined(__has_builtin) && __has_builtin(__builtin_shufflevector)
    return __builtin_shufflevector(a, b, 4, 5, 0, 1);
#else
    return __builtin_shuffle(a, b, Lanes{4, 5, 0, 1});
#endif
}

// Rows become columns: m[i][k] and m[k][i] swap places.
inline void transpose(Lanes (&m)[4]) {
#if defined(__has_builtin) && __has_builtin(__builtin_shufflevector)
#define PIXELSIEVE_SHUFFLE(a, b, i, j, k, l) __builtin_shufflevector(a, b, i, j, k, l)
#else
#define PIXELSIEVE_SHUFFLE(a, b, i, j, k, l) __builtin_shuffle(a, b, Lanes{i, j, k, l})
#endif
    const Lanes t0 = PIXELSIEVE_SHUFFLE(m[0], m[1], 0, 4, 1, 5);
    const Lanes t1 = PIXELSIEVE_SHUFFLE(m[2], m[3], 0, 4, 1, 5);
    const Lanes t2 = PIXELSIEVE_SHUFFLE(m[0], m[1], 2, 6, 3, 7);
    const Lanes t3 = PIXELSIEVE_SHUFFLE(m[2], m[3], 2, 6, 3, 7);
    m[0] = PIXELSIEVE_SHUFFLE(t0, t1, 0, 1, 4, 5);
    m[1] = PIXELSIEVE_SHUFFLE(t0, t1, 2, 3, 6, 7);
    m[2] = PIXELSIEVE_SHUFFLE(t2, t3, 0, 1, 4, 5);
    m[3] = PIXELSIEVE_SHUFFLE(t2, t3, 2, 3, 6, 7);
#undef PIXELSIEVE_SHUFFLE
}

// Each lane's low byte, to four bytes at `out`.
inline void storeLowBytes(Lanes a, uint8_t* out) {
    const LaneBytes bytes = __builtin_convertvector(a, LaneBytes);
    std::memcpy(out, &bytes, sizeof bytes);
}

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
PIXELSIEVE_LANE_OPERATOR(&, a[k] & b[k])
PIXELSIEVE_LANE_OPERATOR(<<, a[k] << b[k])
PIXELSIEVE_LANE_OPERATOR(>>, a[k] >> b[k])
PIXELSIEVE_LANE_OPERATOR(>, a[k] > b[k] ? -1 : 0)
#undef PIXELSIEVE_LANE_OPERATOR

inline Lanes shiftUp(Lanes a, int32_t first) {
    for (int k = kLaneCount - 1; k > 0; --k) a[k] = a[k - 1];
    a[0] = first;
    return a;
}

inline Lanes shiftUpTwo(Lanes a, int32_t first, int32_t second) {
    for (int k = kLaneCount - 1; k > 1; --k) a[k] = a[k - 2];
    a[0] = first;
    a[1] = second;
    return a;
}

inline void transpose(Lanes (&m)[4]) {
    for (int i = 0; i < 4; ++i)
        for (int k = i + 1; k < 4; ++k) {
            const int32_t t = m[i][k];
            m[i][k] = m[k][i];
            m[k][i] = t;
        }
}

inline void storeLowBytes(Lanes a, uint8_t* out) {
    for (int k = 0; k < kLaneCount; ++k) out[k] = static_cast<uint8_t>(a[k]);
}

#endif

inline Lanes loadLanes(const int32_t* p) {
    Lanes r;
    std::memcpy(&r, p, sizeof r);
    return r;
}

// a / 2^bits for every lane, truncated toward zero as C division is.
template <int bits>
inline Lanes divideByPowerOfTwo(Lanes a) {
    const Lanes negative = a >> 31;  // -1 or 0
    return (a + (negative & ((1 << bits) - 1))) >> bits;
}
