// Pieces of the source-code formats (c, xbm): bytes as hexadecimal C
// literals from a table, and plain text copied into the output.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

// Every byte value as a literal followed by a comma and a space: "0xA5, ",
// in 8-byte slots so that one literal is one 8-byte copy.
struct HexLiterals {
    char text[256][8];
};

extern const HexLiterals kUpperHexLiterals;  // "0xA5, "
extern const HexLiterals kLowerHexLiterals;  // "0xa5, "

constexpr uint64_t kHexLiteralLength = 6;

inline uint8_t* putHexLiteral(const HexLiterals& literals, uint8_t byte, uint8_t* out) {
    std::memcpy(out, literals.text[byte], kHexLiteralLength);
    return out + kHexLiteralLength;
}

// The literals of `count` bytes from `bytes`, eight at a time where it can.
// Writes two bytes past the last literal: the caller writes them again later
// (so they must lie inside the output and hold nothing still to be read).
inline uint8_t* putHexLiterals(const HexLiterals& literals, const uint8_t* bytes, uint64_t count, uint8_t* out) {
    uint64_t j = 0;
    for (; j + 8 <= count; j += 8) {
        uint8_t group[8];  // read all eight before writing: the text may reach where they were
        std::memcpy(group, bytes + j, 8);
        for (int k = 0; k < 8; ++k, out += kHexLiteralLength) std::memcpy(out, literals.text[group[k]], 8);
    }
    for (; j < count; ++j, out += kHexLiteralLength) std::memcpy(out, literals.text[bytes[j]], 8);
    return out;
}

inline uint8_t* putText(const std::string& text, uint8_t* out) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

inline uint8_t* putText(const char* text, uint8_t* out) {
    const size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return out + length;
}

// True when the picture has no pixels (width or height 0).
inline bool hasNoPixels(uint32_t width, uint32_t height) { return uint64_t{width} * height == 0; }
