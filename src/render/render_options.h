// What the renderers need to know beyond the plane.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "load/font/font_loader.h"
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
    a1,  // an alpha mask, 1 = drawn in the style's recolour
};

// One input file of a set: what the index names and the delays of the c
// and lvgl sets say of its pictures.
struct SetSource {
    std::string file;             // the file's name as the first line shows it
    std::string id;               // made from it as the default name is: "wifi-weak.png" gives "wifi_weak"
    uint32_t firstFrame = 0;      // the number in the file of its first frame in the set
    uint32_t frames = 1;          // its frames in the set
    bool animated = false;        // the file has several frames: each picture says which
    uint64_t tiles = 0;           // tiles each frame is cut into; 0 when not cut
    std::vector<uint16_t> delays; // each frame's display time in milliseconds (0 for a still)
    std::vector<uint32_t> codePoints;  // a font's glyphs: each one's code point, which names it
};

struct RenderOptions {
    bool prefix = false;              // "0b" / "0x" before every row (bin, hex)
    bool invert = false;              // the plane is inverted: 1 = dark (for the header's comment)
    ByteLayout layout = ByteLayout::rows;
    std::string name;                 // the C identifier of the c and xbm formats
    std::string sourceName;           // the input file's name as given, for the header's comment
    uint32_t levels = 0;              // the plane holds this many grey levels (4 or 16); 0 for bits
    ColourPalette colours = ColourPalette::none;  // the plane holds e-paper colours (black, white, this)
    IndexedPalette indexed = IndexedPalette::none;  // the plane holds indices into this palette
    RgbFormat rgb = RgbFormat::none;  // the plane holds a colour display's pixels, written in this format
    bool mask = false;                // with rgb: a mask of the drawn pixels (A >= 128) comes too
    LvglVersion lvglVersion = LvglVersion::v9;
    LvglColour lvglColour = LvglColour::i1;
    LvglCompression compression = LvglCompression::none;  // lvgl: how the image data is compressed
    uint32_t scale = 1;               // png: every pixel scale x scale times (1 ... kMaxScale)
    std::vector<SetSource> sources;   // a set's files in order, for its index names; empty: none
    bool delays = false;              // a set of frames: c and lvgl give every picture's display time
    const FontMetrics* font = nullptr;  // the glyphs are a font's: its metrics, one glyph per plane
};

constexpr uint32_t kMaxScale = 64;
