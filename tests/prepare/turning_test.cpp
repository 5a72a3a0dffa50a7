// Turning: the mirror first, then the clockwise rotation, on a 3 x 2
// picture whose six pixels can all be told apart.
#include <gtest/gtest.h>

#include <string>

#include "prepare/test_pictures.h"

namespace {

// Pixel i of  0 1 2  is white in run k when bit k of i is set; the three
//             3 4 5
// planes together name the picture pixel each turned pixel shows.
std::string turnedIndices(Flip flip, uint32_t rotate, Dither dither) {
    std::string names;
    for (int bit = 0; bit < 3; ++bit) {
        Pixels pixels{3, 2, {}};
        for (int i = 0; i < 6; ++i) {
            const uint8_t level = (i >> bit) & 1 ? 255 : 0;
            pixels.rgba.insert(pixels.rgba.end(), {level, level, level, 255});
        }
        PrepareOptions o;
        o.flip = flip;
        o.rotate = rotate;
        o.dither = dither;
        const std::string plane = prepared(pixels, o);
        if (bit == 0) {
            names = plane;
            continue;
        }
        for (size_t p = plane.find(':') + 1; p < plane.size(); ++p)
            if (plane[p] != '/') names[p] = char(names[p] + ((plane[p] - '0') << bit));
    }
    return names;
}

struct Case {
    Flip flip;
    uint32_t rotate;
    const char* expected;  // WxH: the picture pixel shown, row by row
};

TEST(Turning, EveryMirrorAndRotation) {
    const Case cases[] = {
        {Flip::none, 0, "3x2:012/345"},         {Flip::none, 90, "2x3:30/41/52"},
        {Flip::none, 180, "3x2:543/210"},       {Flip::none, 270, "2x3:25/14/03"},
        {Flip::horizontal, 0, "3x2:210/543"},   {Flip::horizontal, 90, "2x3:52/41/30"},
        {Flip::horizontal, 180, "3x2:345/012"}, {Flip::horizontal, 270, "2x3:03/14/25"},
        {Flip::vertical, 0, "3x2:345/012"},     {Flip::vertical, 90, "2x3:03/14/25"},
        {Flip::vertical, 180, "3x2:210/543"},   {Flip::vertical, 270, "2x3:52/41/30"},
    };
    for (const Case& c : cases)
        for (Dither dither : {Dither::none, Dither::floyd})  // decided then turned, or turned then decided
            EXPECT_EQ(turnedIndices(c.flip, c.rotate, dither), c.expected)
                << "flip " << int(c.flip) << " rotate " << c.rotate << " dither " << int(dither);
}

// The picture's own size stays in the record; the plane is the turned size,
// also for pictures with no pixels.
TEST(Turning, EmptyPicturesTurnTheirSize) {
    PrepareOptions o;
    o.rotate = 90;
    EXPECT_EQ(prepared(Pixels{5, 0, {}}, o), "0x5:");
    o.dither = Dither::atkinson;
    EXPECT_EQ(prepared(Pixels{0, 3, {}}, o), "3x0:");
}

}  // namespace
