// The orientation tag of a JPEG's EXIF data: how the stored picture must be
// turned to stand upright, as cameras and phones record it.
#pragma once

#include <cstddef>
#include <cstdint>

// The orientation (1 to 8) that an APP1 marker's contents (from "Exif\0\0"
// on) give for the main picture; 1 when they give none, give a value outside
// 1 to 8, or are damaged. Metadata that cannot be read does not make the
// picture unreadable, so every offset is checked and nothing is refused.
unsigned exifOrientation(const uint8_t* data, size_t size);

// True when an APP1 marker's contents are EXIF data ("Exif\0\0"), not XMP
// or another kind that shares the marker.
bool isExifBlock(const uint8_t* data, size_t size);
