#include "load/png/png_loader.h"

#include <spng.h>

#include <cstring>
#include <string>

#include "load/background.h"

namespace {

constexpr uint8_t kSignature[kPngSignatureSize] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The largest width and height a PNG header may give.
constexpr uint32_t kLargestSide = 0x7FFFFFFF;

// Metadata the conversion never uses (colour profiles, texts, EXIF) is still
// read and kept by the library; a compressed chunk may inflate to at most
// this much, and all of it together may take at most kMetadataBytes. A small
// file that inflates beyond that is refused instead of filling memory.
constexpr size_t kLargestChunkBytes = size_t{8} << 20;
constexpr size_t kMetadataBytes = size_t{16} << 20;

bool isChunkType(const uint8_t* p) {
    for (int i = 0; i < 4; ++i)
        if (!((p[i] >= 'A' && p[i] <= 'Z') || (p[i] >= 'a' && p[i] <= 'z'))) return false;
    return true;
}

// The library asks for exactly `length` bytes at a time; fewer means the
// file ended. It reads a chunk's length and type as 8 bytes (the first
// chunk together with the signature), so the chunk it is in can be told.
int readFromStream(spng_ctx*, void* user, void* dst, size_t length) {
    PngReader& png = *static_cast<PngReader*>(user);
    const size_t got = readBytes(*png.in, dst, length);
    const uint8_t* bytes = static_cast<const uint8_t*>(dst);
    const size_t typeAt = length == 8 ? 4 : length >= kPngSignatureSize + 8 ? kPngSignatureSize + 4 : 0;
    if (typeAt > 0 && got >= typeAt + 4 && isChunkType(bytes + typeAt)) std::memcpy(png.chunk, bytes + typeAt, 4);
    return got == length ? 0 : SPNG_IO_EOF;
}

// Where in the file the library was when it failed.
enum class Phase { header, beforeImage, image, afterImage };

// The library's error as a status and a phrase that says what is wrong and where.
LoadStatus failure(const PngReader& png, int error, Phase phase, LoadProblem& problem) {
    const std::string chunk = png.chunk[0] != '\0' ? std::string("the ") + png.chunk + " chunk" : "the PNG header";
    std::string& what = problem.what;
    switch (error) {
        case SPNG_EMEM:
            what = "not enough memory to decode the PNG";
            return LoadStatus::outOfMemory;
        case SPNG_EUSER_WIDTH:
        case SPNG_EUSER_HEIGHT:
        case SPNG_EOVERFLOW:
            what = "PNG too large to decode";
            return LoadStatus::tooLarge;
        case SPNG_ESIGNATURE: what = "bad PNG signature"; break;
        case SPNG_EWIDTH: what = "invalid width in the PNG header"; break;
        case SPNG_EHEIGHT: what = "invalid height in the PNG header"; break;
        case SPNG_EBIT_DEPTH: what = "invalid bit depth in the PNG header"; break;
        case SPNG_ECOLOR_TYPE: what = "invalid colour type in the PNG header"; break;
        case SPNG_ECOMPRESSION_METHOD:
        case SPNG_EFILTER_METHOD:
        case SPNG_EINTERLACE_METHOD: what = "invalid method in the PNG header"; break;
        case SPNG_EIHDR_SIZE:
        case SPNG_ENOIHDR: what = "no valid IHDR chunk at the start of the PNG"; break;
        case SPNG_ECHUNK_CRC: what = "bad CRC in " + chunk; break;
        case SPNG_ECHUNK_POS:
        case SPNG_ECHUNK_SIZE:
        case SPNG_ECHUNK_TYPE:
        case SPNG_ECHUNK_STDLEN: what = "PNG chunk out of place or of a wrong size: " + chunk; break;
        case SPNG_ECHUNK_UNKNOWN_CRITICAL: what = "unknown critical PNG chunk"; break;
        case SPNG_ECHUNK_LIMITS: what = "PNG metadata larger than 16 MiB when inflated"; break;
        case SPNG_EPLTE_IDX:
        case SPNG_ENOPLTE:
        case SPNG_ETRNS_NO_PLTE:
        case SPNG_EBKGD_NO_PLTE:
        case SPNG_EHIST_NO_PLTE: what = "PNG palette missing or too short"; break;
        case SPNG_EIDAT_TOO_SHORT: what = "PNG image data ends early"; break;
        case SPNG_EIDAT_STREAM:
        case SPNG_EZLIB: what = "damaged zlib data in the PNG image data"; break;
        case SPNG_EFILTER: what = "invalid row filter in the PNG image data"; break;
        case SPNG_IO_EOF:
        case SPNG_IO_ERROR:
        case SPNG_EIO:
        case SPNG_EOF:
            what = phase == Phase::image        ? "PNG image data ends early"
                   : phase == Phase::afterImage ? "PNG file ends before its IEND chunk"
                                                : "PNG file ends early";
            break;
        default:
            if (error >= SPNG_EDUP_PLTE && error <= SPNG_EDUP_EXIF)
                what = "PNG chunk that may appear once appears twice";
            else
                what = std::string("damaged PNG: ") + spng_strerror(error);
            break;
    }
    return LoadStatus::damaged;
}

unsigned channelsOf(const spng_ihdr& h) {
    switch (h.color_type) {
        case SPNG_COLOR_TYPE_TRUECOLOR: return 3;
        case SPNG_COLOR_TYPE_GRAYSCALE_ALPHA: return 2;
        case SPNG_COLOR_TYPE_TRUECOLOR_ALPHA: return 4;
        default: return 1;  // grey, palette index
    }
}

// The rows the library holds while decoding: the current and the previous
// stored row (each with its filter byte and some slack), and for interlaced
// files one decoded row of 4-byte pixels.
uint64_t workingRowBytes(const spng_ihdr& h) {
    const uint64_t stored = (uint64_t{h.width} * channelsOf(h) * h.bit_depth + 7) / 8 + 1 + 32;
    return 2 * stored + (h.interlace_method != 0 ? uint64_t{h.width} * 4 : 0);
}

// Whether a tRNS colour key can equal any pixel. The library compares 8-bit
// RGB samples with the key's low bytes only; at full precision a key above
// 255 matches nothing.
bool keyCanMatch(const spng_ihdr& h, const spng_trns& key) {
    if (h.color_type != SPNG_COLOR_TYPE_TRUECOLOR || h.bit_depth == 16) return true;
    return key.red <= 255 && key.green <= 255 && key.blue <= 255;
}

}  // namespace

bool isPngSignature(const uint8_t* bytes) { return std::memcmp(bytes, kSignature, kPngSignatureSize) == 0; }

PngReader::~PngReader() {
    if (ctx != nullptr) spng_ctx_free(ctx);
}

LoadStatus readPngHeader(InputStream& in, PngReader& png, PictureHeader& header, LoadProblem& problem) {
    if (png.ctx != nullptr) spng_ctx_free(png.ctx);
    spng_ctx* ctx = png.ctx = spng_ctx_new(0);
    if (ctx == nullptr) return failure(png, SPNG_EMEM, Phase::header, problem);
    // A bad CRC in a critical chunk (IDAT included) is an error; a damaged
    // ancillary chunk is skipped.
    spng_set_crc_action(ctx, SPNG_CRC_ERROR, SPNG_CRC_DISCARD);
    // The library's own size limits are PNG's; the size rules are checked below.
    spng_set_image_limits(ctx, kLargestSide, kLargestSide);
    spng_set_chunk_limits(ctx, kLargestChunkBytes, kMetadataBytes);
    png.in = &in;
    png.chunk[0] = '\0';
    if (int error = spng_set_png_stream(ctx, readFromStream, &png)) return failure(png, error, Phase::header, problem);

    spng_ihdr ihdr{};
    if (int error = spng_get_ihdr(ctx, &ihdr)) return failure(png, error, Phase::header, problem);
    header.format = PictureFormat::png;
    header.width = ihdr.width;
    header.height = ihdr.height;
    // Metadata (at most kMetadataBytes) is not counted: few files have any
    // to speak of, and the library reports memory it cannot have.
    header.decodeWorkBytes = workingRowBytes(ihdr);
    return LoadStatus::ok;
}

LoadStatus decodePng(PngReader& png, const LoadOptions& options, Picture& picture, LoadProblem& problem) {
    spng_ctx* ctx = png.ctx;
    spng_ihdr header{};
    if (int error = spng_get_ihdr(ctx, &header)) return failure(png, error, Phase::header, problem);
    const uint64_t count = uint64_t{header.width} * header.height;
    if (picture.pixels.size < count * 4) return LoadStatus::outOfMemory;

    // Every chunk before the image data, each checked.
    if (int error = spng_decode_chunks(ctx)) return failure(png, error, Phase::beforeImage, problem);
    spng_trns key{};
    const bool hasKey = spng_get_trns(ctx, &key) == 0 && keyCanMatch(header, key);
    const bool transparent = hasKey || header.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA ||
                             header.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;

    if (int error = spng_decode_image(ctx, picture.pixels.data, count * 4, SPNG_FMT_RGBA8,
                                      hasKey ? SPNG_DECODE_TRNS : 0))
        return failure(png, error, Phase::image, problem);
    // The rest of the file up to IEND, each chunk checked.
    if (int error = spng_decode_chunks(ctx)) return failure(png, error, Phase::afterImage, problem);
    if (transparent && !options.keepAlpha) layOverBackground(picture.pixels.data, count, options.background);
    return LoadStatus::ok;
}
