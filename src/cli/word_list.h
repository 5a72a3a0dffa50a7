// Lists of words as the user reads them in reasons and advice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// "a", "a or b", "a, b or c".
std::string wordList(const std::vector<const char*>& words);

// The formats that take any of the planes `kinds` (kTakes... bits), in
// table order: "c, raw or png".
std::string formatsTaking(uint8_t kinds);

// `text` with every line longer than `width` broken between words; the
// lines it continues on start where the first line's description does
// (after its first gap of two spaces), or under its first word.
std::string wrapLines(const std::string& text, size_t width);
