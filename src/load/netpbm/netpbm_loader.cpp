/*
 * Reading goes in two calls. readNetpbmHeader parses the text header, settles the size limits and
 * leaves the kind, maximum, row size and raster position in NetpbmReader; decodeNetpbm then relies
 * on those values without checking them again. It seeks to the raster, builds the table that maps
 * samples to 8 bits where the kind has samples, and passes the work to the text decoder or to a
 * loop over binary rows. The first failure ends the work and comes back as a status, mostly with a
 * phrase in the LoadProblem.
 */
#include "load/netpbm/netpbm_loader.h"

#include <string>

#include "load/netpbm/netpbm_plain.h"
#include "load/netpbm/netpbm_rows.h"
#include "load/netpbm/netpbm_text.h"

namespace {

// The most a two-byte sample can hold, which is also the widest sample the row decoder reads.
constexpr uint32_t kLargestMaxval = 65535;

// Kinds 1 to 3 are text and 4 to 6 the same three picture types in binary, so kind and kind + 3
// agree in type and channel count.
bool isPlain(int kind) { return kind <= 3; }
bool isBitmap(int kind) { return kind == 1 || kind == 4; }
unsigned channelsOf(int kind) { return kind == 3 || kind == 6 ? 3 : 1; }

// Returns the status as well as setting the phrase, so that a caller can refuse in a single return
// statement.
LoadStatus headerFails(int kind, const std::string& why, LoadProblem& problem) {
    problem.what = std::string(netpbmName(kind)) + " header does not parse: " + why;
    return LoadStatus::damaged;
}

// One header number, after the whitespace or comment that must separate it
// from what came before (`before` names that).
LoadStatus readHeaderNumber(InputStream& in, int kind, const char* before, const char* name, uint64_t& value,
                            LoadProblem& problem) {
    // Only peeked at, so that a '#' is still there for skipSpaceAndComments to recognise as a
    // comment. The check makes the separator compulsory: in "P564 64" the '6' straight after "P5"
    // is refused rather than taken as the width.
    const int next = peekByte(in);
    if (next != '#' && !isNetpbmSpace(next)) {
        if (next == -1) return headerFails(kind, std::string("the file ends before the ") + name, problem);
        return headerFails(kind, describeByte(next) + " after the " + before, problem);
    }
    skipSpaceAndComments(in);
    int found = 0;
    switch (readDecimal(in, value, found)) {
        case NumberRead::ok: return LoadStatus::ok;
        case NumberRead::end: return headerFails(kind, std::string("the file ends before the ") + name, problem);
        case NumberRead::notDigit:
            return headerFails(kind, describeByte(found) + " where the " + name + " should be", problem);
        case NumberRead::tooLong: return headerFails(kind, std::string("the ") + name + " has too many digits", problem);
    }
    return LoadStatus::damaged;
}

// P4 packs eight pixels to a byte and pads the row's last byte: width 10 gives (10 + 7) / 8 = 2
// bytes. Other kinds take one byte per sample up to maximum 255 and two above it: a P6 row of
// width 10 with maximum 1023 takes 10 * 3 * 2 = 60. The width is widened first because the product
// can exceed 32 bits.
uint64_t rowBytesOf(int kind, uint32_t width, uint32_t maxval) {
    if (kind == 4) return (uint64_t{width} + 7) / 8;
    return uint64_t{width} * channelsOf(kind) * (maxval > 255 ? 2 : 1);
}

LoadStatus decodeBinaryRaster(InputStream& in, const NetpbmReader& pnm, const uint8_t* scale, Picture& picture,
                              LoadProblem& problem) {
    ByteBuffer scratch;  // a row that does not lie whole in the read buffer
    if (!allocateBuffer(scratch, pnm.rowBytes, false)) return LoadStatus::outOfMemory;
    const size_t rowBytes = static_cast<size_t>(pnm.rowBytes);
    const uint64_t outStride = uint64_t{picture.width} * 4;
    for (uint32_t y = 0; y < picture.height; ++y) {
        size_t got = 0;
        // Decoding must use the returned pointer and not scratch.data, since scratch is only
        // filled when the row is not whole in the read buffer.
        const uint8_t* row = readSpan(in, scratch.data, rowBytes, got);
        // A partly read row is refused whole, but the rows before it are already in the picture
        // when this returns. Messages count rows from 1, hence y + 1.
        if (got < rowBytes) {
            problem.what = dataEndsEarly(pnm.kind, uint64_t{y} + 1, picture.height);
            return LoadStatus::damaged;
        }
        uint8_t* out = picture.pixels.data + y * outStride;
        // Single bits need neither the range check nor the table, which is not built for this
        // kind.
        if (pnm.kind == 4) {
            decodeBitRow(row, picture.width, out);
            continue;
        }
        uint32_t bad = 0;
        if (!decodeSampleRow(row, picture.width, channelsOf(pnm.kind), pnm.maxval, scale, out, bad)) {
            problem.what = sampleAboveMaximum(pnm.kind, bad, pnm.maxval, uint64_t{y} + 1);
            return LoadStatus::damaged;
        }
    }
    return LoadStatus::ok;
}

}  // namespace

bool isNetpbmStart(const uint8_t* start, size_t size) {
    // The size test comes first because it guards the three reads after it.
    return size >= 3 && start[0] == 'P' && start[1] >= '1' && start[1] <= '6' && isNetpbmSpace(start[2]);
}

LoadStatus readNetpbmHeader(InputStream& in, NetpbmReader& pnm, PictureHeader& header, LoadProblem& problem) {
    uint8_t magic[2] = {};
    if (readBytes(in, magic, 2) < 2 || magic[0] != 'P' || magic[1] < '1' || magic[1] > '6')
        return LoadStatus::notAPicture;  // the caller tells what it is
    // Stored before any number is read, because the messages name the format by it. '5' - '0'
    // gives 5.
    const int kind = pnm.kind = magic[1] - '0';
    const char magicText[] = {'P', static_cast<char>(magic[1]), '\0'};

    // The maximum stays 1 for bitmaps, whose header has no such number.
    uint64_t width = 0, height = 0, maxval = 1;
    if (LoadStatus s = readHeaderNumber(in, kind, magicText, "width", width, problem); s != LoadStatus::ok) return s;
    if (LoadStatus s = readHeaderNumber(in, kind, "width", "height", height, problem); s != LoadStatus::ok) return s;
    const char* last = "height";
    if (!isBitmap(kind)) {
        if (LoadStatus s = readHeaderNumber(in, kind, "height", "maximum", maxval, problem); s != LoadStatus::ok)
            return s;
        last = "maximum";
        // Zero must not get through, as fillSampleScale divides by the maximum, and a larger value
        // would not fit the two bytes of a binary sample.
        if (maxval < 1 || maxval > kLargestMaxval)
            return headerFails(kind, "the maximum " + std::to_string(maxval) + " is not in 1 to 65535", problem);
    }
    // Exactly one whitespace byte ends the header, or a comment with its line.
    const int end = readByte(in);
    // Nothing further may be skipped here: the first byte of a binary raster can have the value of
    // a whitespace byte and still be a sample. End of file is let through, since a picture without
    // pixels needs no raster; otherwise the decoder reports the missing data.
    if (end == '#')
        skipCommentLine(in);
    else if (end != -1 && !isNetpbmSpace(end))
        return headerFails(kind, describeByte(end) + " after the " + last, problem);

    // With the other side 0 there are no pixels to count, but the side must still be a size.
    if (width > UINT32_MAX && height == 0)
        return headerFails(kind, "the width " + std::to_string(width) + " is more than 4294967295", problem);
    if (height > UINT32_MAX && width == 0)
        return headerFails(kind, "the height " + std::to_string(height) + " is more than 4294967295", problem);
    // The sides are tested before the product, so the multiplication only happens with two 32-bit
    // values and cannot overflow 64 bits. 65536 x 65536 is 4294967296, one pixel too many.
    if (width != 0 && height != 0 && (width > UINT32_MAX || height > UINT32_MAX || width * height > UINT32_MAX)) {
        problem.what = std::to_string(width) + " x " + std::to_string(height) + " pixels, more than 4294967295 in all";
        return LoadStatus::tooLarge;
    }
    header.format = PictureFormat::netpbm;
    // The checks above leave both sides within 32 bits, zero sides included, so these casts lose
    // nothing.
    header.width = static_cast<uint32_t>(width);
    header.height = static_cast<uint32_t>(height);
    pnm.maxval = static_cast<uint32_t>(maxval);
    pnm.rowBytes = rowBytesOf(kind, header.width, pnm.maxval);
    // Must be taken right after the header's last byte, since decodeNetpbm seeks here whatever was
    // read from the stream in between.
    pnm.dataOffset = currentPosition(in);
    // A table from sample to 0 … 255 for the grey and colour formats, and a
    // row's room for binary rows that do not lie whole in the read buffer.
    header.decodeWorkBytes = 0;
    if (header.pixelCount() > 0) {
        // One byte for each value from 0 to the maximum: 256 for 255, 65536 for 65535. This has to
        // match what decodeNetpbm allocates.
        if (!isBitmap(kind)) header.decodeWorkBytes += pnm.maxval + 1;
        if (!isPlain(kind)) {
            const uint64_t row = bufferFootprint(pnm.rowBytes);
            // Tested before the addition, where UINT64_MAX would wrap round to a small sum.
            if (row == UINT64_MAX) return LoadStatus::tooLarge;
            header.decodeWorkBytes += row;
        }
    }
    return LoadStatus::ok;
}

LoadStatus decodeNetpbm(InputStream& in, const NetpbmReader& pnm, Picture& picture, LoadProblem& problem) {
    const uint64_t count = picture.pixelCount();
    if (count == 0) return LoadStatus::ok;  // nothing to decode
    // The caller allocates the pixels beforehand. readNetpbmHeader keeps the count within 32 bits,
    // so count * 4 cannot overflow.
    if (picture.pixels.size < count * 4) return LoadStatus::outOfMemory;
    if (!seekTo(in, pnm.dataOffset)) {
        problem.what = "the raster's offset cannot be reached";
        return LoadStatus::damaged;
    }
    ByteBuffer scale;
    // The table is complete before any row is decoded, and both decoders index it with samples
    // they have first checked against the same maximum.
    if (!isBitmap(pnm.kind)) {
        if (!allocateWorkBuffer(scale, uint64_t{pnm.maxval} + 1, false)) return LoadStatus::outOfMemory;
        fillSampleScale(pnm.maxval, scale.data);
    }
    if (isPlain(pnm.kind)) return decodePlainRaster(in, pnm.kind, pnm.maxval, scale.data, picture, problem);
    return decodeBinaryRaster(in, pnm, scale.data, picture, problem);
}
