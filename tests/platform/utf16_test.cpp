// Names between UTF-8 and UTF-16 exactly, or not at all.
#include "platform/utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A refused text is reported as a failure but doesn't stop the test; the caller then compares
// whatever out was left holding.
std::u16string toUtf16(const std::string& text) {
    std::u16string out;
    EXPECT_TRUE(utf16FromUtf8(text.data(), text.size(), out)) << text;
    return out;
}

TEST(Utf16, NamesRoundTripUnchanged) {
    struct Case { const char* utf8; std::u16string utf16; };
    for (const Case& c : {Case{"Omega.bmp", u"Omega.bmp"}, Case{"\u03A9mega.txt", u"\u03A9mega.txt"},
                          Case{"\u65E5\u672C.bmp", u"\u65E5\u672C.bmp"},
                          Case{"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC.bmp",
                               u"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC.bmp"},
                          // Fullwidth dots and backslash stay what they are: never "..\".
                          Case{"\uFF0E\uFF0E\uFF3Cx.txt", u"\uFF0E\uFF0E\uFF3Cx.txt"},
                          Case{"\U0001F600.bmp", u"\U0001F600.bmp"}, Case{"", u""}}) {
        EXPECT_EQ(toUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(utf8FromUtf16(c.utf16.data(), c.utf16.size()), c.utf8);
    }
}

TEST(Utf16, LoneSurrogatesOfWindowsNamesComeBackUnchanged) {
    // A high half followed by a letter, a low half alone, and the last high half at the end of the
    // name: none has a partner.
    for (std::u16string name : {std::u16string(u"a") + char16_t(0xD800) + u"b", std::u16string(1, char16_t(0xDC00)),
                                std::u16string(1, char16_t(0xDBFF))}) {
        const std::string utf8 = utf8FromUtf16(name.data(), name.size());
        // The decoder has to accept the encoded form of a lone half, though it refuses a pair
        // written as two such halves below.
        EXPECT_EQ(toUtf16(utf8), name);
    }
}

TEST(Utf16, BytesThatAreNotUtf8AreRefused) {
    // In order: a continuation byte without a lead, a sequence cut short, "/" spelt too long in
    // two and three bytes, U+110000 just past the last code point, a five-byte form, and a byte
    // UTF-8 never uses.
    for (const char* bad : {"\x80", "a\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80",
                            "\xFF", "\xED\xA0\xBD\xED\xB8\x80" /* a pair spelt as two halves */}) {
        // Starts non-empty, so the last check shows that a refusal clears it.
        std::u16string out = u"x";
        EXPECT_FALSE(utf16FromUtf8(bad, std::char_traits<char>::length(bad), out)) << bad;
        EXPECT_TRUE(out.empty());
    }
}

}  // namespace
