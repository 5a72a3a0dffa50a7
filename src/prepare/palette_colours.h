// The colours of 7-colour (ACeP) and 6-colour (Spectra 6) e-paper panels, by
// index, as compile-time tables for the loops that pick among them.
#pragma once

#include <cstdint>

#include "prepare/prepare_options.h"

// Indices 0 ... kPaletteSlots - 1; the 6-colour palette leaves index 4 unused.
constexpr uint32_t kPaletteSlots = 7;

struct PaletteColour {
    bool used;
    uint8_t r, g, b;   // black (0, 0, 0) where unused
    const char* name;  // as the c header's first line names it
};

inline constexpr PaletteColour kSevenColours[kPaletteSlots] = {
    {true, 0, 0, 0, "black"},   {true, 255, 255, 255, "white"}, {true, 0, 255, 0, "green"},
    {true, 0, 0, 255, "blue"},  {true, 255, 0, 0, "red"},       {true, 255, 255, 0, "yellow"},
    {true, 255, 128, 0, "orange"},
};
inline constexpr PaletteColour kSixColours[kPaletteSlots] = {
    {true, 0, 0, 0, "black"}, {true, 255, 255, 255, "white"}, {true, 255, 255, 0, "yellow"},
    {true, 255, 0, 0, "red"}, {false, 0, 0, 0, ""},           {true, 0, 0, 255, "blue"},
    {true, 0, 255, 0, "green"},
};

template <IndexedPalette palette>
constexpr const PaletteColour& colourAt(uint32_t k) {
    return palette == IndexedPalette::sixColour ? kSixColours[k] : kSevenColours[k];
}
