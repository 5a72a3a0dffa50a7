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
