// Windows only: the program's UTF-8 text as the wide strings of the system's
// API, and back. Private to the platform's Windows files.
#pragma once

#include <cstring>
#include <string>

#include "platform/utf16.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 code units");

// False (and an empty `out`) when `text` is not UTF-8; nothing is ever replaced.
inline bool wideFromUtf8(const char* text, std::wstring& out) {
    std::u16string units;
    out.clear();
    if (!utf16FromUtf8(text, std::strlen(text), units)) return false;
    out.assign(units.begin(), units.end());
    return true;
}

inline std::string utf8FromWide(const wchar_t* text, size_t length) {
    std::u16string units(text, text + length);
    return utf8FromUtf16(units.data(), units.size());
}
