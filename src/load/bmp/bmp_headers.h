// The two BMP headers as read from the file. Known only to the BMP loader
// and its decoders; the rest of the program sees the format-free Picture.
#pragma once

#include <cstdint>

struct BitmapFileHeader {
    uint16_t bfType = 0;
    uint32_t bfSize = 0;
    uint16_t bfReserved1 = 0;
    uint16_t bfReserved2 = 0;
    uint32_t bfOffBits = 0;
};

// The 108 bytes after the file header, in the version-4 header layout,
// whatever size the file declares.
struct BitmapInfoHeader {
    uint32_t biSize = 0;
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    uint16_t biPlanes = 0;
    uint16_t biBitCount = 0;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
    uint32_t bV4RedMask = 0;
    uint32_t bV4GreenMask = 0;
    uint32_t bV4BlueMask = 0;
    uint32_t bV4AlphaMask = 0;
    uint32_t bV4CSType = 0;
    uint8_t bV4Endpoints[36] = {};
    uint32_t bV4GammaRed = 0;
    uint32_t bV4GammaGreen = 0;
    uint32_t bV4GammaBlue = 0;
};

// Compression values of the info header.
enum BmpCompression : uint32_t { kBmpRgb = 0, kBmpRle8 = 1, kBmpRle4 = 2, kBmpBitFields = 3 };

// |v| as an unsigned value, exact even for the most negative int32.
inline uint32_t magnitude(int32_t v) { return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v); }

// Bytes per stored row: width * bitCount bits rounded up to whole 4-byte units.
inline uint64_t rowStride(uint32_t width, uint32_t bitCount) { return (uint64_t{width} * bitCount + 31) / 32 * 4; }
