// The options of one run, as set by the command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "load/font/font_loader.h"
#include "prepare/fitting.h"
#include "prepare/prepare_options.h"
#include "render/render_options.h"
#include "render/renderers.h"

// Where the result goes besides the console.
struct OutputTarget {
    enum Kind { none, defaultName, givenPath } kind = none;
    std::string path;  // for givenPath: as the user gave it
};

struct RunOptions {
    bool prefix = false;
    bool invert = false;
    bool noOutput = false;
    bool quiet = false;
    bool strict = false;
    OutputFormat format = OutputFormat::bin;
    ByteLayout layout = ByteLayout::rows;
    std::string name;  // empty: made from the input file's name
    LvglVersion lvglVersion = LvglVersion::v9;  // lvgl only
    LvglColour lvglColour = LvglColour::i1;     // lvgl only
    LvglCompression compression = LvglCompression::none;  // lvgl (LVGL 9) only
    uint32_t scale = 1;                         // png only
    uint8_t background = 255;
    uint32_t displayWidth = 0;  // --size: the picture is fitted to this, after turning; 0 for none
    uint32_t displayHeight = 0;
    FitMode fit = FitMode::contain;
    std::vector<const char*> morePictures;  // the files after the first, in order
    bool frames = false;       // every frame of an animation is a picture
    uint32_t firstFrame = 0;   // --frames:A-B: only these frames of an animation, both included
    uint32_t lastFrame = UINT32_MAX;
    uint32_t tileWidth = 0;    // --tiles: each picture cut into tiles of this size; 0 for none
    uint32_t tileHeight = 0;
    PrepareOptions prepare;  // threshold, luma, dither, flip, rotate, levels, colours (invert is kept above)
    bool thresholdGiven = false;  // --threshold was taken (levels and colours refuse it)
    OutputTarget output;
    std::vector<CodePointRange> chars = defaultCodePoints();  // a font's glyphs, sorted, apart
    bool charsGiven = false;
    uint32_t fontSize = 0;  // --font-size: a scalable font's pixel size; 0 for none
};
