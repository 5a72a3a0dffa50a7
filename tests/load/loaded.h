// Loading a file given as a string of bytes, keeping what the loader said,
// and showing pictures in forms a test can compare at a glance.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "load/load_picture.h"

struct LoadedText {
    LoadStatus status = LoadStatus::ok;
    std::string what;  // the loader's phrase, from the header or the decoding
    Picture picture;
};

inline LoadedText loadText(const std::string& bytes) {
    LoadedText loaded;
    PictureReader reader;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    loaded.status = openPictureInMemory(data, bytes.size(), reader);
    if (loaded.status == LoadStatus::ok) {
        if (!allocatePicture(reader.header, loaded.picture)) loaded.status = LoadStatus::outOfMemory;
        else loaded.status = decodePicture(reader, LoadOptions(), loaded.picture);
    }
    loaded.what = reader.problem.what;
    return loaded;
}

// Rows of '#' (black), '.' (white) and '?' (anything else, or not opaque), one line each.
inline std::string artOf(const Picture& picture) {
    std::string art;
    for (uint64_t i = 0; i < picture.pixelCount(); ++i) {
        const uint8_t* p = picture.pixels.data + i * 4;
        const bool opaque = p[3] == 255;
        art += opaque && p[0] == 0 && p[1] == 0 && p[2] == 0           ? '#'
               : opaque && p[0] == 255 && p[1] == 255 && p[2] == 255 ? '.'
                                                                     : '?';
        if ((i + 1) % picture.width == 0) art += '\n';
    }
    return art;
}

// R G B of every pixel, after checking that each is opaque (255 in the fourth byte).
inline std::vector<int> rgbOf(const Picture& picture) {
    std::vector<int> rgb;
    for (uint64_t i = 0; i < picture.pixelCount(); ++i) {
        const uint8_t* p = picture.pixels.data + i * 4;
        rgb.insert(rgb.end(), {p[0], p[1], p[2]});
        if (p[3] != 255) rgb.push_back(-1);  // shows up as a difference
    }
    return rgb;
}
