// The picture as every loader delivers it, whatever the file format:
// width, height and R G B A pixels in print order (the row printed first
// comes first, leftmost pixel first).
//
// The fourth byte of a pixel is never read after loading (brightness is R,
// G and B alone). What it holds depends on the loader: a BMP's 32-bit pixel
// its fourth byte, a bit-fields pixel its alpha mask's value (0 without a
// mask), a palette pixel the palette entry's reserved byte (0 in a 3-byte
// entry), a 16- or 24-bit pixel 255; a PNG, GIF or WebP pixel 255, its
// transparency having been laid over the background; a JPEG, netpbm or XBM
// pixel 255.
#pragma once

#include <cstdint>
#include <string>

#include "platform/byte_buffer.h"

struct Picture {
    uint32_t width = 0;
    uint32_t height = 0;
    ByteBuffer pixels;  // 4 * width * height bytes, R G B A; none for an empty picture

    uint64_t pixelCount() const { return uint64_t{width} * height; }
};

// The file formats pictures are read from.
// A font is no picture: it is known here by its first bytes, and the run
// makes its glyphs into pictures (load/font).
enum class PictureFormat { bmp, png, jpeg, gif, webp, netpbm, xbm, font };

// What a file says its picture will be, read from its header before any
// pixel is decoded: enough to tell what a whole run will need.
struct PictureHeader {
    PictureFormat format = PictureFormat::bmp;
    uint32_t width = 0;
    uint32_t height = 0;
    uint64_t decodeWorkBytes = 0;  // what decoding holds besides the pixels and the read buffer
    uint32_t frames = 1;           // pictures in the file, once countFrames has counted them
    uint64_t heldBetweenFrames = 0;  // of decodeWorkBytes, what decoding every frame keeps from one to the next

    uint64_t pixelCount() const { return uint64_t{width} * height; }
};

// Why a picture could not be loaded.
enum class LoadStatus {
    ok,
    cannotOpen,   // the file cannot be opened
    notAPicture,  // no format we read starts like this
    damaged,      // the file contradicts its own format
    unsupported,  // a valid variant of a format that we do not decode
    tooLarge,     // beyond the size rules (more pixels than 32 bits count), or the memory budget
    outOfMemory,  // memory for decoding could not be had
};

// What the user is told besides the status: set where the problem is
// found, turned into a sentence only by the program's driver.
struct LoadProblem {
    // The cause and where it is, as a phrase: "bad CRC in the IDAT chunk",
    // "BMP with JPEG compression", "a JPEG picture" (for notAPicture: what
    // the file looks like). Empty when the status says all there is.
    std::string what;
    int systemError = 0;    // cannotOpen: the system's error number
    uint64_t streamLimit = 0;  // outOfMemory: a stream longer than this many bytes, the memory there is
    bool cutShort = false;  // loaded, but the pixel data ended early: the rest is black
};

// What a run asks of every loader.
struct LoadOptions {
    uint8_t background = 255;  // transparent pixels are laid over this grey
    bool keepAlpha = false;    // transparency is kept instead (a BMP's fourth byte becomes 255)
    uint64_t memoryBudget = 0;  // for loadPicture: bytes loading may hold; 0 when unknown
};
