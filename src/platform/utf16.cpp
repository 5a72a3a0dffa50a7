/*
 * Converts between UTF-16 and UTF-8 by way of single code points. One direction joins surrogate
 * pairs and hands each value to appendUtf8, which has no failure result; the other has decodeOne
 * check each byte sequence and gives up at the first bad one, so a caller gets the whole text or
 * none of it. Both let a lone surrogate through, which is why appendUtf8 and decodeOne do not test
 * for one.
 */
#include "platform/utf16.h"

#include <cstdint>

namespace {

bool isHighSurrogate(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

void appendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one character at text[i]; returns its length in bytes, 0 when the
// bytes there are not a well-formed sequence.
size_t decodeOne(const unsigned char* text, size_t length, size_t i, uint32_t& c) {
    const unsigned char lead = text[i];
    size_t count;
    uint32_t min;
    if (lead < 0x80) {
        c = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        count = 2;
        min = 0x80;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 3;
        min = 0x800;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 4;
        min = 0x10000;
        c = lead & 0x07;
    } else {
        return 0;
    }
    // The caller keeps i below length, so this subtraction cannot wrap, and the loop below stays
    // within the text.
    if (length - i < count) return 0;
    for (size_t k = 1; k < count; ++k) {
        const unsigned char b = text[i + k];
        if ((b & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b & 0x3F);
    }
    // E0 80 AF would decode to 0x2F, below its minimum of 0x800, and is refused as overlong; the
    // upper bound matters for the lead F4, which can reach 0x13FFFF.
    if (c < min || c > 0x10FFFF) return 0;
    return count;
}

}  // namespace

std::string utf8FromUtf16(const char16_t* text, size_t length) {
    std::string out;
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        uint32_t c = text[i];
        if (isHighSurrogate(c) && i + 1 < length && isLowSurrogate(text[i + 1])) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (uint32_t{text[i + 1]} - 0xDC00);
            ++i;
        }
        appendUtf8(out, c);
    }
    return out;
}

bool utf16FromUtf8(const char* text, size_t length, std::u16string& out) {
    out.clear();
    out.reserve(length);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    for (size_t i = 0; i < length;) {
        uint32_t c = 0;
        const size_t n = decodeOne(bytes, length, i, c);
        if (n == 0) {
            out.clear();
            return false;
        }
        i += n;
        if (c >= 0x10000) {
            // 0x1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give D83D and its lower
            // ten, 0x200, give DE00.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
            continue;
        }
        // A lone surrogate is taken; a pair spelt as two three-byte halves is
        // not, so that every name has exactly one spelling. (A high half at
        // the end of `out` can only have come from a three-byte sequence.)
        if (isLowSurrogate(c) && !out.empty() && isHighSurrogate(out.back())) {
            // For example, ED A0 BD ED B8 80 spells D83D DE00, which is accepted only as F0 9F 98
            // 80.
            out.clear();
            return false;
        }
        out += static_cast<char16_t>(c);
    }
    return true;
}
