/*
 * Builds both literal tables at compile time, so writing a byte is only a copy.
 */
#include "render/source_text.h"

namespace {

constexpr HexLiterals makeHexLiterals(const char* digits) {
    // Zeroed first: the last two bytes of each slot stay NUL.
    HexLiterals literals{};
    for (int b = 0; b < 256; ++b) {
        char* t = literals.text[b];
        t[0] = '0';
        t[1] = 'x';
        t[2] = digits[b >> 4];
        t[3] = digits[b & 15];
        t[4] = ',';
        t[5] = ' ';
    }
    return literals;
}

}  // namespace

constexpr HexLiterals kUpperHexLiterals = makeHexLiterals("0123456789ABCDEF");
constexpr HexLiterals kLowerHexLiterals = makeHexLiterals("0123456789abcdef");
