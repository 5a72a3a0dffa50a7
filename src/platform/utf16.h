// Conversions between the program's UTF-8 text and the UTF-16 of the
// Windows wide-character API. Nothing is ever replaced by a look-alike or a
// question mark: text that cannot be converted exactly is refused.
//
// Windows names may hold a lone surrogate; such a code unit travels as its
// own three-byte sequence (the generalised UTF-8 known as WTF-8), so every
// name the system hands over comes back to it unchanged.
#pragma once

#include <string>

// UTF-16 code units to UTF-8; lone surrogates become three-byte sequences.
std::string utf8FromUtf16(const char16_t* text, size_t length);

// UTF-8 to UTF-16. Returns false, leaving `out` empty, for bytes that are
// not UTF-8 (stray or missing continuation bytes, overlong forms, values
// beyond U+10FFFF, or a surrogate pair spelt as two three-byte sequences).
bool utf16FromUtf8(const char* text, size_t length, std::u16string& out);
