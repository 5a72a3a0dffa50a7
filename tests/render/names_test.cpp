// The C identifier made from the input path, and the name shown in a header.
#include "render/names.h"

#include <gtest/gtest.h>

namespace {

TEST(Names, IdentifierFromThePath) {
    struct Case { const char* path; const char* identifier; };
    for (const Case& c : {Case{"my-logo 2.png", "my_logo_2"}, Case{"128x64.bmp", "_128x64"},
                          Case{"pics/logo.bmp", "logo"}, Case{"C:\\art\\Logo.v2.bmp", "Logo_v2"},
                          Case{"dir.d/noext", "noext"}, Case{"_ok_9.bmp", "_ok_9"},
                          Case{"caf\xC3\xA9.bmp", "caf__"}, Case{"a/.bmp", "_"}}) {
        EXPECT_EQ(identifierFromPath(c.path), c.identifier) << c.path;
    }
}

TEST(Names, DisplayedFileName) {
    EXPECT_EQ(displayFileName("pics/sub\\my logo.png"), "my logo.png");
    EXPECT_EQ(displayFileName("caf\xC3\xA9\t.bmp"), "caf???.bmp");
    EXPECT_EQ(displayFileName("~{}.bmp"), "~{}.bmp");
}

}  // namespace
