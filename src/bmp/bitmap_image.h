// The picture: both BMP headers as read from the file and the decoded pixel
// buffer (4 bytes per pixel, R G B A, rows in the order the file stores
// them). `load` fills it from a BMP file of any supported encoding.
#pragma once

#include <cstdint>

#include "bmp/byte_buffer.h"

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

enum : uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3 };

class BitmapImage {
public:
    BitmapFileHeader fileHeader;
    BitmapInfoHeader infoHeader;
    ByteBuffer pixels;        // 4 * pixelCount bytes, R G B A
    uint32_t pixelCount = 0;  // |biWidth| * |biHeight|

    // Reads the BMP file at `path`. Returns false when the file cannot be
    // opened (the record is then unchanged) or is refused: not a BMP, an
    // encoding that cannot be decoded, or a picture too large for memory.
    bool load(const char* path);

    uint32_t width() const { return magnitude(infoHeader.biWidth); }
    uint32_t height() const { return magnitude(infoHeader.biHeight); }

    // |v| as an unsigned value, exact even for the most negative int32.
    static uint32_t magnitude(int32_t v) {
        return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
    }
};

// Bytes per stored row: width * bitCount bits rounded up to whole 4-byte units.
uint64_t rowStride(uint32_t width, uint32_t bitCount);
