#include "load/bmp/bmp_loader.h"

#include <algorithm>
#include <cstring>

#include "load/bmp/bit_fields.h"
#include "load/bmp/bmp_headers.h"
#include "load/bmp/direct_rows.h"
#include "load/bmp/indexed_rows.h"
#include "load/bmp/palette.h"
#include "load/bmp/rle8.h"

namespace {

constexpr uint16_t kSignature = 0x4D42;  // "BM"
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint64_t kCorePaletteOffset = 26;

uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t u32(const uint8_t* p) {
    return p[0] | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
int32_t i32(const uint8_t* p) { return static_cast<int32_t>(u32(p)); }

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
// rather than shown as a blank picture, and `why` names it.
bool isDecodable(const BitmapInfoHeader& h, std::string& why) {
    const std::string bits = std::to_string(h.biBitCount) + (h.biBitCount == 1 ? " bit" : " bits") + " per pixel";
    // OS/2's second header gives two of the numbers other meanings.
    constexpr uint32_t kOs2HeaderSize = 64;
    if (h.biSize == kOs2HeaderSize && h.biCompression == 3 && h.biBitCount == 1) {
        why = "OS/2 BMP with Huffman compression";
        return false;
    }
    if (h.biSize == kOs2HeaderSize && h.biCompression == 4 && h.biBitCount == 24) {
        why = "OS/2 BMP with RLE24 compression";
        return false;
    }
    switch (h.biCompression) {
        case kBmpRgb:
            switch (h.biBitCount) {
                case 1: case 4: case 8: case 16: case 24: case 32: return true;
                default: why = "BMP with " + bits; return false;
            }
        case kBmpRle8:
            why = "BMP with RLE8 compression of " + bits;
            return h.biBitCount == 8;
        case kBmpRle4: why = "BMP with RLE4 compression"; return false;
        case kBmpBitFields:
            why = "BMP with bit fields of " + bits;
            return h.biBitCount == 16 || h.biBitCount == 32;
        case 4: why = "BMP with JPEG compression"; return false;
        case 5: why = "BMP with PNG compression"; return false;
        case 6: why = "BMP with alpha bit fields compression"; return false;
        default: why = "BMP with compression " + std::to_string(h.biCompression); return false;
    }
}

// The bytes of a stored row that hold pixels, without its padding.
uint64_t rowPixelBytes(uint32_t width, uint32_t bitCount) { return (uint64_t{width} * bitCount + 7) / 8; }

// Reads the colour table that starts at the stream's position: `count`
// entries of `entrySize` bytes (B G R, then a reserved byte for 4-byte
// entries). Entries cut off by the end of the file stay zero.
void readPalette(InputStream& in, uint32_t count, uint32_t entrySize, Palette& palette) {
    uint8_t raw[256 * 4] = {};
    readBytes(in, raw, size_t{count} * entrySize);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* e = raw + size_t{i} * entrySize;
        palette.rgba[i][0] = e[2];
        palette.rgba[i][1] = e[1];
        palette.rgba[i][2] = e[0];
        palette.rgba[i][3] = entrySize == 4 ? e[3] : 0;
    }
}

uint32_t paletteEntries(const BitmapFileHeader& fh, const BitmapInfoHeader& ih) {
    uint32_t capacity = paletteCapacity(ih.biBitCount);
    if (ih.biSize == kCoreHeaderSize) {
        uint64_t fit = fh.bfOffBits > kCorePaletteOffset ? (fh.bfOffBits - kCorePaletteOffset) / 3 : 0;
        return fit < capacity ? static_cast<uint32_t>(fit) : capacity;
    }
    if (ih.biClrUsed == 0 || ih.biClrUsed > capacity) return capacity;
    return ih.biClrUsed;
}

// Stored row y goes to print row height - 1 - y: the last stored row prints first.
void decodeUncompressed(InputStream& in, const BitmapInfoHeader& h, uint32_t width, uint32_t height,
                        uint64_t stride, uint8_t* rowBuffer, const Palette& palette, uint8_t* pixels) {
    const uint32_t bits = h.biBitCount;
    const bool indexed = bits <= 8;
    for (uint64_t y = 0; y < height; ++y) {
        const uint8_t* row = readRow(in, rowBuffer, static_cast<size_t>(stride));
        uint8_t* out = pixels + (height - 1 - y) * width * 4;
        if (indexed)
            decodeIndexedRow(row, width, bits, palette, out);
        else
            decodeDirectRow(row, width, bits, out);
    }
}

}  // namespace

bool isBmpStart(const uint8_t* bytes, size_t size) { return size >= 2 && bytes[0] == 'B' && bytes[1] == 'M'; }

uint64_t bmpReadLength(const uint8_t* start, size_t size) {
    uint8_t raw[14 + 108] = {};
    std::memcpy(raw, start, size < sizeof raw ? size : sizeof raw);
    const BitmapFileHeader file = parseFileHeader(raw);
    const BitmapInfoHeader h = parseInfoHeader(raw + 14);
    if (h.biCompression == kBmpRle8) return UINT64_MAX;
    // The fixed reads of the headers, and the largest palette after them.
    const uint64_t paletteStart = h.biSize == kCoreHeaderSize ? kCorePaletteOffset : 14 + uint64_t{h.biSize};
    const uint64_t headers = std::max<uint64_t>(sizeof raw, paletteStart + 256 * 4);
    const uint64_t width = magnitude(h.biWidth), height = magnitude(h.biHeight);
    // Beyond 32 bits of pixels the header is refused: nothing after it is read.
    if (width * height > UINT32_MAX) return headers;
    return std::max(headers, uint64_t{file.bfOffBits} + rowStride(static_cast<uint32_t>(width), h.biBitCount) * height);
}

LoadStatus readBmpHeader(InputStream& in, BmpReader& bmp, PictureHeader& header, LoadProblem& problem) {
    uint8_t raw[108] = {};
    readBytes(in, raw, 14);
    bmp.file = parseFileHeader(raw);
    if (bmp.file.bfType != kSignature) return LoadStatus::notAPicture;  // the caller tells what it is

    // Files shorter than the two headers are fine: missing bytes read as zero.
    std::memset(raw, 0, sizeof raw);
    readBytes(in, raw, sizeof raw);
    const BitmapInfoHeader& h = bmp.info = parseInfoHeader(raw);
    if (!isDecodable(h, problem.what)) return LoadStatus::unsupported;
    problem.what.clear();

    const bool core = h.biSize == kCoreHeaderSize;
    if (!seekTo(in, core ? kCorePaletteOffset : 14 + uint64_t{h.biSize})) return LoadStatus::damaged;
    bmp.palette = Palette();
    readPalette(in, paletteEntries(bmp.file, h), core ? 3 : 4, bmp.palette);

    header.format = PictureFormat::bmp;
    header.width = magnitude(h.biWidth);
    header.height = magnitude(h.biHeight);
    bmp.stride = rowStride(header.width, h.biBitCount);
    // RLE8 reads straight from the stream; the others one stored row at a
    // time, and 16-bit bit fields through a table of every possible pixel.
    header.decodeWorkBytes = 0;
    if (header.pixelCount() > 0 && h.biCompression != kBmpRle8) {
        header.decodeWorkBytes = bufferFootprint(bmp.stride);
        if (h.biCompression == kBmpBitFields) header.decodeWorkBytes += bitFieldsWorkBytes(h);
    }
    return LoadStatus::ok;
}

LoadStatus decodeBmp(InputStream& in, const BmpReader& bmp, Picture& picture, LoadProblem& problem) {
    const BitmapInfoHeader& h = bmp.info;
    const uint32_t w = magnitude(h.biWidth);
    const uint32_t ht = magnitude(h.biHeight);
    const uint64_t count = uint64_t{w} * ht;
    if (count == 0) return LoadStatus::ok;  // nothing to decode
    if (picture.pixels.size < count * 4) return LoadStatus::outOfMemory;
    const uint64_t stride = bmp.stride;
    const Palette& palette = bmp.palette;
    ByteBuffer rowBuffer;
    if (h.biCompression != kBmpRle8 && !allocateBuffer(rowBuffer, stride, false)) return LoadStatus::outOfMemory;

    if (!seekTo(in, bmp.file.bfOffBits)) {
        problem.what = "the pixel data's offset cannot be reached";
        return LoadStatus::damaged;
    }
    in.zeroFilled = 0;
    bool cutShort = false;
    switch (h.biCompression) {
        case kBmpRgb:
            decodeUncompressed(in, h, w, ht, stride, rowBuffer.data, palette, picture.pixels.data);
            break;
        case kBmpRle8:
            cutShort = !decodeRle8(in, w, ht, palette, picture.pixels.data);
            break;
        case kBmpBitFields:
            decodeBitFields(in, h, stride, rowBuffer.data, picture.pixels.data);
            break;
        default:
            return LoadStatus::unsupported;
    }
    if (h.biCompression != kBmpRle8) {
        // Writers often leave out the padding of the last row; that is no loss.
        const uint64_t lastPadding = stride - rowPixelBytes(w, h.biBitCount);
        if (in.zeroFilled > lastPadding) {
            cutShort = true;
            const uint64_t rowsRead = ht - (in.zeroFilled - lastPadding + stride - 1) / stride;
            problem.what = "pixel data ends early, after " + std::to_string(rowsRead) + " of " + std::to_string(ht) +
                           " rows; the rest reads as black";
        }
    } else if (cutShort) {
        problem.what = "RLE8 pixel data ends early; the rest reads as black";
    }
    problem.cutShort = cutShort;
    return LoadStatus::ok;
}
