// What a c or lvgl set says of each picture besides its bytes: where it
// comes from ("// 3: walk.gif frame 3") with a macro for its index
// ("#define ICONS_IDX_WALK_3 3"), and with frames its display time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/render_options.h"

// The pictures the sources give, frames times tiles each.
uint64_t setSourcePictures(const std::vector<SetSource>& sources);

// Each picture's index name, without the MACRO_IDX_ in front: the file's
// identifier in upper case without leading '_' ("PICTURE" when nothing is
// left); "_j" after it for each of the pictures of a file that gives
// several, j from 0; "_2", "_3" ... before that for the second, third file
// of one identifier. A name a picture before has taken is never given again:
// the file's count goes on until all its names are free.
std::vector<std::string> setIndexNames(const std::vector<SetSource>& sources);

// For each picture k, "// k: FILE[ frame f][ tile t]\n#define MACRO_IDX_ID k\n";
// empty without sources.
std::string setIndexLines(const std::vector<SetSource>& sources, const std::string& macro);

// "{ d0, d1, ... }": each picture's display time in milliseconds (a tile
// takes its frame's).
std::string setDelayList(const std::vector<SetSource>& sources);
