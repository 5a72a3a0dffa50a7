// The C identifier made from the input path, and the name shown in a header.
#include "render/names.h"

#include <gtest/gtest.h>

namespace {

TEST(Names, IdentifierFromThePath) {
    struct Case { const char* path; const char* identifier; };
    for (const Case& c : {Case{"my-logo 2.png", "my_logo_2"}, Case{"128x64.bmp", "_128x64"},
                          Case{"pics/logo.bmp", "logo"}, Case{"C:\\art\\Logo.v2.bmp", "Logo_v2"},
                          Case{"dir.d/noext", "noext"}, Case{"_ok_9.bmp", "_ok_9"},
                          Case{"caf\xC3\xA9.bmp", "img_caf_"}, Case{"a/.bmp", "_"}}) {
        EXPECT_EQ(identifierFromPath(c.path), c.identifier) << c.path;
    }
}

// A few names for each rule; the whole list is cmake/PixelSieveNames.cmake.
TEST(Names, UnsafeIdentifiers) {
    struct Case { const char* identifier; bool unsafe; };
    for (const Case& c : {// keywords of C, of C23, of C++ up to C++23 and its alternative tokens
                          Case{"int", true}, Case{"static", true}, Case{"for", true}, Case{"restrict", true},
                          Case{"bool", true}, Case{"true", true}, Case{"constexpr", true}, Case{"typeof_unqual", true},
                          Case{"class", true}, Case{"new", true}, Case{"co_await", true}, Case{"char8_t", true},
                          Case{"and", true}, Case{"xor_eq", true}, Case{"not_eq", true},
                          // types and macros of <stdint.h>, C23's widths among them
                          Case{"uint8_t", true}, Case{"int_fast64_t", true}, Case{"uintmax_t", true},
                          Case{"INT8_MAX", true}, Case{"SIZE_MAX", true}, Case{"UINT16_C", true},
                          Case{"INT_LEAST32_WIDTH", true}, Case{"WINT_MIN", true},
                          // the header's PROGMEM, the program's main
                          Case{"PROGMEM", true}, Case{"main", true},
                          // what the outputs define for themselves: table types, their guards, include guards
                          Case{"pixelsieve_picture", true}, Case{"pixelsieve_colour_picture", true},
                          Case{"PIXELSIEVE_PICTURE_DEFINED", true}, Case{"PIXELSIEVE_COLOUR_PICTURE_DEFINED", true},
                          Case{"PIXELSIEVE_LOGO_H", true}, Case{"PIXELSIEVE_ICONS_0_H", true},
                          Case{"LV_ATTRIBUTE_LARGE_CONST", true},
                          // names C and C++ keep for themselves
                          Case{"_WIN32", true}, Case{"_Bool", true}, Case{"_BitInt", true}, Case{"a__b", true},
                          Case{"x__", true}, Case{"__", true},
                          // macros that would be <stdint.h>'s: INT8_WIDTH, UINT8_WIDTH, SIZE_WIDTH, UINTPTR_WIDTH
                          Case{"int8", true}, Case{"uint8", true}, Case{"Size", true}, Case{"uintptr", true},
                          // fine: other case, prefixes and suffixes, '_' before a digit or lower case
                          Case{"Int", false}, Case{"INT", false}, Case{"integer", false}, Case{"int8_", false},
                          Case{"int128", false}, Case{"size_max", false}, Case{"Main", false},
                          Case{"progmem", false}, Case{"final", false}, Case{"_128x64", false},
                          Case{"_logo", false}, Case{"_", false}, Case{"a_b_", false}, Case{"logo", false},
                          Case{"Pixelsieve_picture", false}, Case{"pixelsieve_logo_h", false},
                          Case{"PIXELSIEVE_H", false}, Case{"PIXELSIEVE_LOGO_HX", false},
                          Case{"PIXELSIEVE_logo_H", false}, Case{"pixelsieve", false}}) {
        EXPECT_EQ(isUnsafeIdentifier(c.identifier), c.unsafe) << c.identifier;
    }
}

TEST(Names, UnsafeDefaultNamesGetAPrefix) {
    struct Case { const char* path; const char* identifier; };
    for (const Case& c : {Case{"int.png", "img_int"}, Case{"pics/class.bmp", "img_class"},
                          Case{"_WIN32.bmp", "img_WIN32"}, Case{"a__b.png", "img_a_b"},
                          Case{"__x___y__.bmp", "img_x_y_"}, Case{"--.bmp", "img_"},
                          Case{"uint8_t.bmp", "img_uint8_t"}, Case{"int8.bmp", "img_int8"},
                          Case{"size.bmp", "img_size"}, Case{"main.c.bmp", "main_c"},
                          Case{"my logo.png", "my_logo"}, Case{"_Bool 2.bmp", "img_Bool_2"},
                          Case{"pixelsieve_picture.png", "img_pixelsieve_picture"},
                          Case{"PIXELSIEVE_LOGO_H.bmp", "img_PIXELSIEVE_LOGO_H"}}) {
        const std::string identifier = identifierFromPath(c.path);
        EXPECT_EQ(identifier, c.identifier) << c.path;
        EXPECT_FALSE(isUnsafeIdentifier(identifier)) << c.path;
    }
}

TEST(Names, DisplayedFileName) {
    EXPECT_EQ(displayFileName("pics/sub\\my logo.png"), "my logo.png");
    EXPECT_EQ(displayFileName("caf\xC3\xA9\t.bmp"), "caf???.bmp");
    EXPECT_EQ(displayFileName("~{}.bmp"), "~{}.bmp");
}

}  // namespace
