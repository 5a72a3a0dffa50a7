/*
 * Scans text one byte at a time through the stream's buffer and words the refusals. The scanners
 * peek before they take, so the byte that ends a number or a gap stays for the next reader.
 */
#include "load/netpbm/netpbm_text.h"

#include <cstdio>

void skipCommentLine(InputStream& in) {
    for (;;) {
        const int c = readByte(in);
        // Either byte ends the line. After "\r\n" the '\n' is left over, and skipSpaceAndComments
        // takes it as whitespace.
        if (c == -1 || c == '\n' || c == '\r') return;
    }
}

void skipSpaceAndComments(InputStream& in) {
    for (;;) {
        const int c = peekByte(in);
        if (c == '#') {
            // Stepping on is valid because peekByte has just made sure of a byte here.
            ++in.pos;
            skipCommentLine(in);
        } else if (isNetpbmSpace(c)) {
            ++in.pos;
        } else {
            return;
        }
    }
}

NumberRead readDecimal(InputStream& in, uint64_t& value, int& found) {
    found = peekByte(in);
    if (found == -1) return NumberRead::end;
    // Both early returns leave value as it was.
    if (found < '0' || found > '9') return NumberRead::notDigit;
    value = 0;
    bool tooLong = false;
    for (int c = found; c >= '0' && c <= '9'; c = peekByte(in)) {
        ++in.pos;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tested before multiplying, which could wrap: after 1844674407370955161 the digit 5 still
        // fits 64 bits, and 6 does not.
        if (value > (UINT64_MAX - digit) / 10) tooLong = true;
        value = value * 10 + digit;  // meaningless once tooLong, but keeps reading the digits
    }
    return tooLong ? NumberRead::tooLong : NumberRead::ok;
}

std::string describeByte(int c) {
    if (c >= 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
    char text[16];
    // The mask keeps it to two hex digits, so a tab shows as "byte 0x09".
    std::snprintf(text, sizeof text, "byte 0x%02X", static_cast<unsigned>(c & 0xFF));
    return text;
}

const char* netpbmName(int kind) {
    switch (kind) {
        case 1: case 4: return "PBM";
        case 2: case 5: return "PGM";
        default: return "PPM";
    }
}

std::string dataEndsEarly(int kind, uint64_t row, uint64_t height) {
    return std::string(netpbmName(kind)) + " data ends early at row " + std::to_string(row) + " of " +
           std::to_string(height);
}

std::string sampleAboveMaximum(int kind, uint64_t sample, uint32_t maxval, uint64_t row) {
    return std::string(netpbmName(kind)) + " sample " + std::to_string(sample) + " above the maximum " +
           std::to_string(maxval) + " at row " + std::to_string(row);
}
