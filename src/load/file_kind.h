// What a file that is no picture we read looks like, told by its first
// bytes, so that a refusal can name it: "a JPEG picture", "a ZIP archive".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Enough of a file's start to recognise every kind below.
constexpr size_t kFileKindBytes = 16;

// A phrase naming what `start` (the first `size` bytes of a file, fewer
// only when the file is shorter) looks like; empty when nothing is known.
std::string describeFileKind(const uint8_t* start, size_t size);
