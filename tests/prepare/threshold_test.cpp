// The threshold: light when the brightness v exceeds t = 1000 N, with
// v = 1000 (R + G + B) or, with luma, 897 R + 1761 G + 342 B.
#include <gtest/gtest.h>

#include "prepare/test_pictures.h"

namespace {

struct Case {
    uint32_t threshold;
    bool luma;
    uint8_t r, g, b;
    bool light;
};

TEST(Threshold, LightWhenTheBrightnessExceedsIt) {
    const Case cases[] = {
        {0, false, 0, 0, 0, false},          {0, false, 1, 0, 0, true},
        {382, false, 127, 127, 128, false},  {382, false, 128, 127, 128, true},
        {764, false, 255, 255, 254, false},  {764, false, 255, 255, 255, true},
        {765, false, 255, 255, 255, false},  // nothing is light
        {382, false, 0, 255, 0, false},      // pure green: 255000
        {382, true, 0, 255, 0, true},        // ... with luma 449055
        {382, true, 255, 0, 0, false},       // red: 228735
        {382, true, 0, 0, 255, false},       // blue: 87210
        {449, true, 0, 255, 0, true},        // 449055 > 449000
        {450, true, 0, 255, 0, false},
        {764, true, 255, 255, 254, true},    // 764658 > 764000
        {765, true, 255, 255, 255, false},
        {0, true, 0, 0, 1, true},            // 342 > 0
        {303, true, 0, 154, 93, false},      // exactly 303000
        {326, true, 0, 149, 186, true},      // 326001
    };
    for (const Case& c : cases)
        for (bool invert : {false, true}) {
            Pixels pixel{1, 1, {c.r, c.g, c.b, 255}};
            PrepareOptions o;
            o.threshold = c.threshold;
            o.luma = c.luma;
            o.invert = invert;
            EXPECT_EQ(prepared(pixel, o), (c.light != invert) ? "1x1:1" : "1x1:0")
                << c.threshold << (c.luma ? " luma " : " ") << int(c.r) << "," << int(c.g) << "," << int(c.b);
        }
}

}  // namespace
