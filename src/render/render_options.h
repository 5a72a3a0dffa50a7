// What the renderers need to know beyond the plane.
#pragma once

#include <cstdint>
#include <string>

#include "prepare/prepare_options.h"
#include "render/compress/lvgl_compression.h"

// How the byte formats pack the plane into bytes.
enum class ByteLayout {
    rows,     // each row left to right, bit 7 = leftmost pixel
    rowsLsb,  // each row left to right, bit 0 = leftmost pixel
    pages,    // pages of 8 rows, one byte per column, bit 0 = top row
    pagesMsb, // pages of 8 rows, one byte per column, bit 7 = top row
};

// What the lvgl format writes for: the LVGL version and the colour format.
enum class LvglVersion { v9, v8 };
enum class LvglColour {
    i1,  // indexed, a palette of black (index 0) and white (index 1)
    a1,  // an alpha mask, 1 = drawn in the style's recolour (LVGL 8 only)
};

struct RenderOptions {
    bool prefix = false;              // "0b" / "0x" before every row (bin, hex)
    bool invert = false;              // the plane is inverted: 1 = dark (for the header's comment)
    ByteLayout layout = ByteLayout::rows;
    std::string name;                 // the C identifier of the c and xbm formats
    std::string sourceName;           // the input file's name as given, for the header's comment
    uint32_t levels = 0;              // the plane holds this many grey levels (4 or 16); 0 for bits
    ColourPalette colours = ColourPalette::none;  // the plane holds e-paper colours (black, white, this)
    LvglVersion lvglVersion = LvglVersion::v9;
    LvglColour lvglColour = LvglColour::i1;
    LvglCompression compression = LvglCompression::none;  // lvgl: how the image data is compressed
    uint32_t scale = 1;               // png: every pixel scale x scale times (1 ... kMaxScale)
};

constexpr uint32_t kMaxScale = 64;
