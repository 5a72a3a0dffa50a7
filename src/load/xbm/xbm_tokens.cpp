/*
 * Splits a byte stream into the few C tokens an XBM needs: words, numbers and single punctuation
 * bytes, with spaces and comments skipped. nextXbmToken reads one byte to choose the kind, then
 * peeks ahead, so the byte that ends a token stays in the stream for the next call. Malformed and
 * oversized numbers come back as marked tokens and not as errors, which leaves the decision to the
 * parser. mayStartXbm works apart from this, on a plain block of a file's first bytes.
 */
#include "load/xbm/xbm_tokens.h"

#include <cstdio>
#include <cstring>

namespace {

// Leaves the byte in place. After a result other than -1, in.data[in.pos] is valid, and callers
// rely on that when they step over it.
int peekByte(InputStream& in) {
    if (in.pos == in.len && !refill(in)) return -1;
    return in.data[in.pos];
}

bool isSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(int c) { return c >= '0' && c <= '9'; }
// Setting bit 0x20 folds capitals onto small letters. The end mark -1 stays -1, so it ends a word.
bool isWordByte(int c) { return c == '_' || isDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }

int hexDigit(int c) {
    if (isDigit(c)) return c - '0';
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') return (c | 0x20) - 'a' + 10;
    return -1;
}

// After a '/' has been read: skips the comment it starts, if it starts
// one. Returns false when the '/' is a byte of its own.
bool skipComment(InputStream& in) {
    const int next = peekByte(in);
    if (next == '/') {
        for (int c = readByte(in); c != -1 && c != '\n'; c = readByte(in)) {
        }
        return true;
    }
    if (next != '*') return false;
    ++in.pos;
    for (int c = readByte(in), previous = 0; c != -1; previous = c, c = readByte(in))
        if (previous == '*' && c == '/') break;
    return true;
}

void readNumber(InputStream& in, int first, XbmToken& token) {
    token.word.push_back(static_cast<char>(first));
    // Call this only after a peek has found a byte. Text beyond kLongestWord is consumed but not
    // stored, so a long token stays one token and memory stays bounded.
    auto take = [&] {
        const int c = in.data[in.pos++];
        if (token.word.size() < kLongestWord) token.word.push_back(static_cast<char>(c));
        return c;
    };
    uint64_t base = 10;
    token.value = static_cast<uint64_t>(first - '0');
    bool digits = true;
    if (first == '0' && (peekByte(in) | 0x20) == 'x') {
        take();
        base = 16;
        digits = false;  // "0x" alone is no number
    } else if (first == '0') {
        base = 8;
    }
    // A digit the base does not have ends the loop: "010" gives 8, while "08" stops at the 8 and
    // is marked malformed below.
    for (int d = hexDigit(peekByte(in)); d >= 0 && uint64_t(d) < base; d = hexDigit(peekByte(in))) {
        take();
        digits = true;
        // Tested before multiplying, as the product may wrap. 18446744073709551615 still fits;
        // with a final 6 the limit drops to 1844674407370955160 and tooLong is set. From then on
        // the value means nothing.
        if (token.value > (UINT64_MAX - uint64_t(d)) / base) token.tooLong = true;
        token.value = token.value * base + uint64_t(d);
    }
    // The suffixes C allows on an integer: u, l, ll and their mixes.
    for (int n = 0; n < 3 && ((peekByte(in) | 0x20) == 'u' || (peekByte(in) | 0x20) == 'l'); ++n) take();
    // Anything that continues the token makes it no number: "08", "0x1g", "12ab".
    bool malformed = !digits;
    while (isWordByte(peekByte(in))) {
        take();
        malformed = true;
    }
    if (malformed) token.kind = XbmTokenKind::malformedNumber;
}

}  // namespace

XbmToken nextXbmToken(InputStream& in) {
    XbmToken token;
    for (;;) {
        const int c = readByte(in);
        if (c == -1) return token;
        if (isSpace(c)) continue;
        // A '/' that starts no comment falls through and becomes punctuation.
        if (c == '/' && skipComment(in)) continue;
        // Digits must be tested before words, because isWordByte accepts them too.
        if (isDigit(c)) {
            token.kind = XbmTokenKind::number;
            readNumber(in, c, token);
            // The text is kept for malformed numbers alone, where the message quotes it.
            if (token.kind == XbmTokenKind::number) token.word.clear();
        } else if (isWordByte(c)) {
            token.kind = XbmTokenKind::word;
            token.word.push_back(static_cast<char>(c));
            for (int n = peekByte(in); isWordByte(n); n = peekByte(in)) {
                ++in.pos;
                if (token.word.size() < kLongestWord) token.word.push_back(static_cast<char>(n));
            }
        } else {
            token.kind = XbmTokenKind::punctuation;
            token.byte = c;
        }
        return token;
    }
}

std::string describeXbmToken(const XbmToken& token) {
    char text[32];
    switch (token.kind) {
        case XbmTokenKind::end: return "the end of the file";
        case XbmTokenKind::word: return "'" + token.word + "'";
        case XbmTokenKind::malformedNumber: return "the malformed number '" + token.word + "'";
        case XbmTokenKind::number:
            if (token.tooLong) return "a number beyond 64 bits";
            return "the number " + std::to_string(token.value);
        case XbmTokenKind::punctuation:
            // Printable ASCII is shown as it is, anything else in hex, so a control byte 1 reads
            // "byte 0x01".
            if (token.byte >= 0x20 && token.byte < 0x7F) return std::string("'") + static_cast<char>(token.byte) + "'";
            std::snprintf(text, sizeof text, "byte 0x%02X", static_cast<unsigned>(token.byte));
            return text;
    }
    return std::string();
}

// Answers true whenever the bytes end before the question is settled, so a short first block does
// not rule a file out.
bool mayStartXbm(const uint8_t* start, size_t size) {
    static const char kDefine[] = "#define";
    size_t i = 0;
    while (i < size) {
        const uint8_t c = start[i];
        if (isSpace(c)) {
            ++i;
        } else if (c == '/' && i + 1 < size && start[i + 1] == '/') {
            while (i < size && start[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < size && start[i + 1] == '*') {
            size_t j = i + 2;
            while (j + 1 < size && !(start[j] == '*' && start[j + 1] == '/')) ++j;
            if (j + 1 >= size) return true;  // the bytes end inside the comment
            i = j + 2;
        } else if (c == '/' && i + 1 == size) {
            return true;  // a comment may start where the bytes end
        } else {
            break;
        }
    }
    // Compares as many bytes as are left, at most 7: "#def" at the end of the block passes, and so
    // does a block of nothing but spaces.
    const size_t n = size - i < sizeof kDefine - 1 ? size - i : sizeof kDefine - 1;
    return std::memcmp(start + i, kDefine, n) == 0;
}
