// The C text of an XBM file as tokens: words, numbers (as C writes them:
// decimal, octal after a leading 0, hex after 0x, with an optional u or l
// suffix), single punctuation bytes; whitespace and comments (/* … */,
// // …) skipped wherever they are.
#pragma once

#include <cstdint>
#include <string>

#include "load/input_stream.h"

// malformedNumber: digits that C would not take as a number ("0x", "08", "12ab").
enum class XbmTokenKind { end, word, number, malformedNumber, punctuation };

struct XbmToken {
    XbmTokenKind kind = XbmTokenKind::end;
    std::string word;         // word, malformedNumber: its first kLongestWord bytes
    uint64_t value = 0;       // number
    bool tooLong = false;     // number: beyond 64 bits
    int byte = 0;             // punctuation: the byte ('#' starts a "#define")
};

constexpr size_t kLongestWord = 256;

XbmToken nextXbmToken(InputStream& in);

// True when `start` (the first `size` bytes of a file) may begin an XBM
// file: "#define" after whitespace and comments, or the bytes end before
// anything else comes.
bool mayStartXbm(const uint8_t* start, size_t size);

// The token as a refusal shows it: "'static'", "the number 511", "the
// malformed number '0x'", "'{'", "the end of the file".
std::string describeXbmToken(const XbmToken& token);

inline bool isPunctuation(const XbmToken& t, int byte) { return t.kind == XbmTokenKind::punctuation && t.byte == byte; }
inline bool isWord(const XbmToken& t, const char* word) { return t.kind == XbmTokenKind::word && t.word == word; }
