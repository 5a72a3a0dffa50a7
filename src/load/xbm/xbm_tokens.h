// The C text of an XBM file as tokens: words, numbers (decimal or 0x hex),
// single punctuation bytes; whitespace and comments (/* … */, // …) skipped.
#pragma once

#include <cstdint>
#include <string>

#include "load/input_stream.h"

enum class XbmTokenKind { end, word, number, punctuation };

struct XbmToken {
    XbmTokenKind kind = XbmTokenKind::end;
    std::string word;         // word: its first kLongestWord bytes
    uint64_t value = 0;       // number
    bool tooLong = false;     // number: beyond 64 bits
    int byte = 0;             // punctuation: the byte ('#' starts a "#define")
};

constexpr size_t kLongestWord = 256;

XbmToken nextXbmToken(InputStream& in);

// The token as a refusal shows it: "'static'", "the number 511", "'{'", "the end of the file".
std::string describeXbmToken(const XbmToken& token);

inline bool isPunctuation(const XbmToken& t, int byte) { return t.kind == XbmTokenKind::punctuation && t.byte == byte; }
inline bool isWord(const XbmToken& t, const char* word) { return t.kind == XbmTokenKind::word && t.word == word; }
