// Pieces of the source-code formats (c, xbm): bytes as hexadecimal C
// literals from a table, and plain text copied into the output.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

// Every byte value as a literal followed by a comma and a space: "0xA5, ".
struct HexLiterals {
    char text[256][6];
};

extern const HexLiterals kUpperHexLiterals;  // "0xA5, "
extern const HexLiterals kLowerHexLiterals;  // "0xa5, "

constexpr uint64_t kHexLiteralLength = 6;

inline uint8_t* putHexLiteral(const HexLiterals& literals, uint8_t byte, uint8_t* out) {
    std::memcpy(out, literals.text[byte], kHexLiteralLength);
    return out + kHexLiteralLength;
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
