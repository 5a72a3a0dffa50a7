// Floyd-Steinberg and Atkinson over e-paper colours, sixteen turned rows at
// a time (see row_group.h), each channel's error in 32 bits.
//
// Atkinson drops a quarter of every error, so no error exceeds 4 P
// (P = 255000): 32 bits always hold it. Floyd-Steinberg hands on all of it,
// and the part the palette cannot take back (green against blue for
// black/white/red, red against green for black/white/yellow) grows with
// every row of a strongly tinted picture, past what 32 bits hold in a few
// thousand rows. The grouped Floyd-Steinberg therefore stops at the first
// group in which an error leaves the range it works exactly in, and leaves
// that group and the rest to an exact ditherer with wider errors.
#pragma once

#include <cstdint>

#include "prepare/bit_plane.h"
#include "prepare/brightness_rows.h"
#include "prepare/prepare_options.h"
#include "prepare/row_group.h"

// Row of error handed from one group of rows to the next: one row of int32
// per channel, with room on both sides for the steps that run past the
// picture.
struct ColourCarry {
    int32_t* channel[3] = {};
};

// Floyd-Steinberg's carry at step s of a group: the group's last row (lane
// kLaneCount - 1 of the last vector of `next1`) hands what its row below
// gets to `to`, and vector 0 gets its rows above in `firstAbove`: from
// `from` for the group's first row, from the lanes below for the others.
template <bool edges>
inline void carryFloydStep(const RowGroup& group, uint64_t s, const ColourCarry& from, const ColourCarry& to,
                           const Lanes (&next1)[3][kGroupVectors], Lanes (&firstAbove)[3]) {
    for (int c = 0; c < 3; ++c) {
        const int32_t first = !edges || s < group.width ? from.channel[c][s] : 0;
        to.channel[c][int64_t(s) - 2 * kGroupRows] = next1[c][kGroupVectors - 1][kLaneCount - 1];
        firstAbove[c] = shiftUp(next1[c][kGroupVectors - 1], first);
    }
}

// Values per channel row of a ColourCarry for a plane `planeWidth` wide, and
// the offset of x = 0 in it.
uint64_t colourCarryLength(uint32_t planeWidth);
uint64_t colourCarryStart();

// Two carries in colourCarriesBytes of `memory` (zeroed), carries[1] in its
// second half; make... allocates it, false when it cannot be had.
uint64_t colourCarriesBytes(uint32_t planeWidth);
void placeColourCarries(uint32_t planeWidth, uint8_t* memory, ColourCarry (&carries)[2]);
bool makeColourCarries(uint32_t planeWidth, ByteBuffer& memory, ColourCarry (&carries)[2]);

// Fills the plane (0 black, 1 white, 2 the colour) group by group from the
// top. `from` and `to` are zeroed carries. Returns the first row it did not
// decide: plane.height when done, or the first row of the group at which
// the errors left the exact range; `from` then holds what that row gets
// from the row above it (x = 0 ... width - 1).
uint32_t colourFloydGroups(BrightnessRows& rows, ColourPalette palette, BitPlane& plane, ColourCarry& from,
                           ColourCarry& to);

// The same for an indexed palette (each pixel its index).
uint32_t indexedFloydGroups(BrightnessRows& rows, IndexedPalette palette, BitPlane& plane, ColourCarry& from,
                            ColourCarry& to);

// The same for Atkinson, which always finishes: `first` and `second` are
// zeroed carries for the error each group's first two rows get from the
// rows above.
void colourAtkinsonGroups(BrightnessRows& rows, ColourPalette palette, BitPlane& plane, const ColourCarry& first,
                          const ColourCarry& second);

// The same for an indexed palette: its errors, within 4 P, keep every u
// below the 5 P its scores are exact to.
void indexedAtkinsonGroups(BrightnessRows& rows, IndexedPalette palette, BitPlane& plane, const ColourCarry& first,
                           const ColourCarry& second);
