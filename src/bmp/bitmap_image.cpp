/*
 * Loads a BMP file into R G B A pixels. Both headers are parsed from raw little-endian bytes, the
 * encoding is checked, and the colour table is read from just behind the info header. Size and
 * memory checks come next, so that nothing large is allocated for a picture that will be refused.
 * Only then does the stream move to the pixel data, where the compression field selects the
 * decoder.
 */
#include "bmp/bitmap_image.h"

#include <cstring>

#include "bmp/bit_fields.h"
#include "bmp/direct_rows.h"
#include "bmp/indexed_rows.h"
#include "bmp/input_stream.h"
#include "bmp/memory_budget.h"
#include "bmp/palette.h"
#include "bmp/rle8.h"

namespace {

constexpr uint16_t kSignature = 0x4D42;  // "BM"
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint64_t kCorePaletteOffset = 26;

uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// The casts to uint32_t come before the shifts because a byte of 0x80 or more shifted left by 24
// would overflow a signed int.
uint32_t u32(const uint8_t* p) {
    return p[0] | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
int32_t i32(const uint8_t* p) { return static_cast<int32_t>(u32(p)); }

// Fields are picked out by file offset rather than copied as a block: the file packs bfSize at
// byte 2, while the struct would normally have padding there.
BitmapFileHeader parseFileHeader(const uint8_t* b) {
    BitmapFileHeader h;
    h.bfType = u16(b);
    h.bfSize = u32(b + 2);
    h.bfReserved1 = u16(b + 6);
    h.bfReserved2 = u16(b + 8);
    h.bfOffBits = u32(b + 10);
    return h;
}

// `b` holds the 108 bytes that follow the file header.
BitmapInfoHeader parseInfoHeader(const uint8_t* b) {
    BitmapInfoHeader h;
    h.biSize = u32(b);
    if (h.biSize == kCoreHeaderSize) {
        // The old core header: 16-bit sizes, no compression, no masks.
        h.biWidth = u16(b + 4);
        // Read as unsigned, so a core picture never has a negative size: bytes FF FF mean 65535,
        // not -1.
        h.biHeight = u16(b + 6);
        h.biPlanes = u16(b + 8);
        h.biBitCount = u16(b + 10);
        return h;
    }
    h.biWidth = i32(b + 4);
    h.biHeight = i32(b + 8);
    h.biPlanes = u16(b + 12);
    h.biBitCount = u16(b + 14);
    h.biCompression = u32(b + 16);
    h.biSizeImage = u32(b + 20);
    h.biXPelsPerMeter = i32(b + 24);
    h.biYPelsPerMeter = i32(b + 28);
    h.biClrUsed = u32(b + 32);
    h.biClrImportant = u32(b + 36);
    h.bV4RedMask = u32(b + 40);
    h.bV4GreenMask = u32(b + 44);
    h.bV4BlueMask = u32(b + 48);
    h.bV4AlphaMask = u32(b + 52);
    h.bV4CSType = u32(b + 56);
    std::memcpy(h.bV4Endpoints, b + 60, sizeof h.bV4Endpoints);
    h.bV4GammaRed = u32(b + 96);
    h.bV4GammaGreen = u32(b + 100);
    h.bV4GammaBlue = u32(b + 104);
    return h;
}

// Encodings the decoders can turn into pixels; anything else is refused
// rather than shown as a blank picture.
bool isDecodable(const BitmapInfoHeader& h) {
    // A core header leaves biCompression at 0 and so is judged as BI_RGB. An encoding accepted
    // here also needs a case in the switch at the end of load, which otherwise returns false.
    switch (h.biCompression) {
        case BI_RGB:
            switch (h.biBitCount) {
                case 1: case 4: case 8: case 16: case 24: case 32: return true;
                default: return false;
            }
        case BI_RLE8: return h.biBitCount == 8;
        case BI_BITFIELDS: return h.biBitCount == 16 || h.biBitCount == 32;
        default: return false;
    }
}

// Reads the colour table that starts at the stream's position: `count`
// entries of `entrySize` bytes (B G R, then a reserved byte for 4-byte
// entries). Entries cut off by the end of the file stay zero.
void readPalette(InputStream& in, uint32_t count, uint32_t entrySize, Palette& palette) {
    // Room for 256 entries of 4 bytes, so count must not exceed 256.
    uint8_t raw[256 * 4] = {};
    readBytes(in, raw, size_t{count} * entrySize);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* e = raw + size_t{i} * entrySize;
        palette.rgba[i][0] = e[2];
        palette.rgba[i][1] = e[1];
        palette.rgba[i][2] = e[0];
        // The fourth byte is kept as alpha just as stored; 3-byte entries get alpha 0.
        palette.rgba[i][3] = entrySize == 4 ? e[3] : 0;
    }
}

// Decides how many colour table entries to read, at most paletteCapacity for the bit depth.
uint32_t paletteEntries(const BitmapFileHeader& fh, const BitmapInfoHeader& ih) {
    uint32_t capacity = paletteCapacity(ih.biBitCount);
    if (ih.biSize == kCoreHeaderSize) {
        // The core header has no colour count, so it is derived from the gap before the pixel
        // data: bfOffBits 74 leaves 48 bytes, which is 16 entries of 3 bytes. An offset of 26 or
        // less gives none, and the test also keeps the subtraction from wrapping.
        uint64_t fit = fh.bfOffBits > kCorePaletteOffset ? (fh.bfOffBits - kCorePaletteOffset) / 3 : 0;
        return fit < capacity ? static_cast<uint32_t>(fit) : capacity;
    }
    // Zero stands for a full table, and larger counts are cut down: with a capacity of 16,
    // biClrUsed 0 or 300 gives 16, while 5 gives 5.
    if (ih.biClrUsed == 0 || ih.biClrUsed > capacity) return capacity;
    return ih.biClrUsed;
}

// Handles BI_RGB at all depths. The indexed decoder gets the whole pixel buffer and the row
// number, the direct one a pointer to its output row.
void decodeUncompressed(InputStream& in, const BitmapInfoHeader& h, uint32_t width, uint32_t height,
                        uint64_t stride, uint8_t* rowBuffer, const Palette& palette, uint8_t* pixels) {
    const uint32_t bits = h.biBitCount;
    const bool indexed = bits <= 8;
    for (uint64_t y = 0; y < height; ++y) {
        const uint8_t* row = readRow(in, rowBuffer, static_cast<size_t>(stride));
        if (indexed)
            decodeIndexedRow(row, y, width, bits, palette, pixels);
        else
            decodeDirectRow(row, width, bits, pixels + y * width * 4);
    }
}

}  // namespace

// Three pixels of 24 bits are 72 bits: (72 + 31) / 32 is 3 units, so 12 bytes. The 64-bit product
// cannot overflow for any width and a 16-bit depth.
uint64_t rowStride(uint32_t width, uint32_t bitCount) {
    return (uint64_t{width} * bitCount + 31) / 32 * 4;
}

bool BitmapImage::load(const char* path) {
    InputStream in;
    if (!openInput(in, path)) return false;

    // Reset only after the file has opened, so that a failed open leaves the old picture in place.
    // A refusal further down leaves the headers parsed so far.
    pixels = ByteBuffer();
    pixelCount = 0;
    fileHeader = BitmapFileHeader();
    infoHeader = BitmapInfoHeader();

    uint8_t raw[108] = {};
    readBytes(in, raw, 14);
    fileHeader = parseFileHeader(raw);
    if (fileHeader.bfType != kSignature) return false;

    // Files shorter than the two headers are fine: missing bytes read as zero.
    std::memset(raw, 0, sizeof raw);
    readBytes(in, raw, sizeof raw);
    infoHeader = parseInfoHeader(raw);
    const BitmapInfoHeader& h = infoHeader;
    if (!isDecodable(h)) return false;

    const bool core = h.biSize == kCoreHeaderSize;
    // The 108-byte read usually ran past the real header, so the stream goes back to the header's
    // end: 26 for a core header, 54 when biSize is 40. The sum is 64-bit because biSize can be any
    // 32-bit value.
    if (!seekTo(in, core ? kCorePaletteOffset : 14 + uint64_t{h.biSize})) return false;
    Palette palette;
    readPalette(in, paletteEntries(fileHeader, h), core ? 3 : 4, palette);

    const uint32_t w = width();
    const uint32_t ht = height();
    const uint64_t count = uint64_t{w} * ht;
    const uint64_t stride = rowStride(w, h.biBitCount);
    // pixelCount is a 32-bit field, so larger products are refused instead of being cut short.
    if (count > UINT32_MAX) return false;
    if (count == 0) return true;  // nothing to decode, nothing to hold
    if (!fitsMemory(w, ht, stride, physicalMemoryBytes())) return false;

    // Zeroed, because RLE8 skips and truncated files leave pixels unwritten.
    if (!allocateBuffer(pixels, count * 4, true)) return false;
    pixelCount = static_cast<uint32_t>(count);
    ByteBuffer rowBuffer;
    // RLE8 has no fixed row length and reads its records straight from the stream, so it needs no
    // row buffer.
    if (h.biCompression != BI_RLE8 && !allocateBuffer(rowBuffer, stride, false)) return false;

    // The pixel data starts where the file header says, which need not be right behind the colour
    // table.
    if (!seekTo(in, fileHeader.bfOffBits)) return false;
    switch (h.biCompression) {
        case BI_RGB:
            decodeUncompressed(in, h, w, ht, stride, rowBuffer.data, palette, pixels.data);
            break;
        case BI_RLE8:
            decodeRle8(in, w, palette, pixels.data, count);
            break;
        case BI_BITFIELDS:
            decodeBitFields(in, h, stride, rowBuffer.data, pixels.data);
            break;
        default:
            return false;
    }
    return true;
}
