/*
 * Gives the pictures of a set their index macros and display times as C text. The functions walk
 * the sources in the same order, and within a source frame by frame with the tiles of a frame
 * together, so the k-th name, line and delay belong to the same picture. setIndexLines relies on
 * this when it pairs its running number with the list from setIndexNames.
 */
#include "render/set_index.h"

#include <unordered_map>
#include <unordered_set>

#include "load/font/font_loader.h"
#include "render/names.h"

namespace {

// After MACRO_IDX_ an identifier may start with a digit, and a leading '_'
// would make "__", which C++ keeps for itself.
std::string baseIndexName(const std::string& id) {
    const size_t start = id.find_first_not_of('_');
    return start == std::string::npos ? std::string("PICTURE") : macroName(id.substr(start));
}

// A tile count of 0 means the picture is not cut up, and counts as one.
uint64_t picturesOf(const SetSource& source) {
    return uint64_t{source.frames} * (source.tiles == 0 ? 1 : source.tiles);
}

// A font's glyph is named by its code point: DEJAVUSANS_U0041.
std::string nameOf(const std::string& stem, const SetSource& source, uint64_t pictures, uint64_t j) {
    // erase(1, 1) drops the second character of the code point's name, the '+' that no identifier
    // may hold.
    if (j < source.codePoints.size()) return stem + "_" + codePointName(source.codePoints[j]).erase(1, 1);
    return pictures == 1 ? stem : stem + "_" + std::to_string(j);
}

}  // namespace

uint64_t setSourcePictures(const std::vector<SetSource>& sources) {
    uint64_t count = 0;
    for (const SetSource& s : sources) count += picturesOf(s);
    return count;
}

std::vector<std::string> setIndexNames(const std::vector<SetSource>& sources) {
    std::vector<std::string> names;
    std::unordered_set<std::string> taken;
    std::unordered_map<std::string, uint64_t> met;  // files of each identifier so far
    for (const SetSource& source : sources) {
        const std::string base = baseIndexName(source.id);
        const uint64_t pictures = picturesOf(source);
        // A reference, so the count carries on at the next file of the same identifier.
        uint64_t& count = met[base];
        for (;;) {
            ++count;
            const std::string stem = count == 1 ? base : base + "_" + std::to_string(count);
            bool free = true;
            // All names of a file are tried before one is taken. After a three-frame WALK took
            // WALK_0 to WALK_2, a single picture WALK finds WALK_2 taken and becomes WALK_3.
            for (uint64_t j = 0; j < pictures && free; ++j) free = taken.count(nameOf(stem, source, pictures, j)) == 0;
            if (!free) continue;
            for (uint64_t j = 0; j < pictures; ++j) {
                names.push_back(nameOf(stem, source, pictures, j));
                taken.insert(names.back());
            }
            break;
        }
    }
    return names;
}

std::string setIndexLines(const std::vector<SetSource>& sources, const std::string& macro) {
    const std::vector<std::string> names = setIndexNames(sources);
    std::string text;
    uint64_t k = 0;
    for (const SetSource& source : sources) {
        const uint64_t tiles = source.tiles == 0 ? 1 : source.tiles;
        const uint64_t pictures = picturesOf(source);
        for (uint64_t j = 0; j < pictures; ++j, ++k) {
            const std::string number = std::to_string(k);
            text += "// " + number + ": " + source.file;
            // With 4 tiles, j = 5 is tile 1 of the source's second frame, firstFrame + 1.
            if (source.animated) text += " frame " + std::to_string(source.firstFrame + j / tiles);
            if (source.tiles != 0) text += " tile " + std::to_string(j % tiles);
            if (j < source.codePoints.size()) text += " " + codePointName(source.codePoints[j]);
            text += "\n#define " + macro + "_IDX_" + names[k] + " " + number + "\n";
        }
    }
    return text;
}

std::string setDelayList(const std::vector<SetSource>& sources) {
    std::string text = "{";
    for (const SetSource& source : sources) {
        const uint64_t tiles = source.tiles == 0 ? 1 : source.tiles;
        const uint64_t pictures = picturesOf(source);
        for (uint64_t j = 0; j < pictures; ++j) {
            const uint64_t frame = j / tiles;
            // A length of 1 means only the brace is there, so no comma yet.
            text += text.size() == 1 ? " " : ", ";
            // A frame without a delay of its own is listed as 0.
            text += std::to_string(frame < source.delays.size() ? source.delays[frame] : 0);
        }
    }
    return text + " }";
}
