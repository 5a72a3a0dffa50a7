/*
 * Writes LVGL pictures as C source with compressed data. The first line tells the compressed
 * sizes, so every picture is compressed before any text is written. All of it happens in the one
 * buffer of the ResultText, which the caller has sized with the matching size function: image data
 * and encoder memory lie at the front, compressed data behind them, and the text then overwrites
 * the front. layoutOf plans this from upper bounds, both for the size and for the encoding, and a
 * single picture and a set share the path, told apart by `set`. UINT64_MAX stands for a size that
 * cannot be had.
 */
#include "render/lvgl_compressed.h"

#include <algorithm>
#include <cstring>

#include "render/compress/lvgl_compression.h"
#include "render/lvgl_image.h"
#include "render/names.h"
#include "render/source_text.h"

namespace {

constexpr uint64_t kBytesPerLine = 16;
// Has to match the spaces that putLine writes.
constexpr uint64_t kIndentLength = 4;
// The longest number the first line can show.
constexpr uint64_t kMostDigits = 20;

// Bytes of the map's lines for `length` bytes of compressed data (its header
// first, on a line of its own): four spaces, the literals, the last one
// without its space, a line feed.
uint64_t dataLinesLength(uint64_t length) {
    // With 6 bytes a literal, a full line takes 4 + 96 = 100 bytes; 20 bytes of data make one such
    // line and one of 4 + 24 = 28. The line feed needs no byte of its own, as it replaces the last
    // space.
    auto lines = [](uint64_t count) {
        const uint64_t whole = count / kBytesPerLine, rest = count % kBytesPerLine;
        return whole * (kIndentLength + kHexLiteralLength * kBytesPerLine) +
               (rest == 0 ? 0 : kIndentLength + kHexLiteralLength * rest);
    };
    // `length` must be at least the header's, or the unsigned subtraction wraps.
    return kIndentLength + kHexLiteralLength * kCompressedHeaderBytes + lines(length - kCompressedHeaderBytes);
}

uint8_t* putLine(const uint8_t* bytes, uint64_t count, uint8_t* out) {
    out = putText("    ", out);
    out = putHexLiterals(kUpperHexLiterals, bytes, count, out);
    // Overwrites the space after the last comma.
    out[-1] = '\n';
    return out;
}

uint8_t* putDataLines(const uint8_t* data, uint64_t length, uint8_t* out) {
    out = putLine(data, kCompressedHeaderBytes, out);
    // Starts after the header, so the lines of 16 are counted from the first byte of the
    // compressed stream, as dataLinesLength counts them.
    for (uint64_t at = kCompressedHeaderBytes; at < length; at += kBytesPerLine)
        out = putLine(data + at, std::min(kBytesPerLine, length - at), out);
    return out;
}

// What the first line adds: ", RLE, 1234 of 5678 bytes".
std::string sizesWords(LvglCompression method, uint64_t compressed, uint64_t uncompressed) {
    return std::string(", ") + compressionName(method) + ", " + std::to_string(compressed) + " of " +
           std::to_string(uncompressed) + " bytes";
}

// What one picture needs to be compressed: its image data's bytes, the most they
// compress to, and the encoder's working memory.
struct PictureWork {
    uint64_t data = 0, bound = 0, encoder = 0;
};

// A bound of UINT64_MAX tells that the method cannot take this much data; layoutOf and
// compressedLvglSizeProblem both test for it.
PictureWork workOf(const PlaneSize& plane, const RenderOptions& options) {
    PictureWork w;
    const LvglColourFormat format = lvglColourFormat(options);
    w.data = lvglDataSize(plane, options);
    w.bound = compressedBound(options.compression, w.data, format);
    w.encoder = compressionWorkBytes(options.compression, w.data, format);
    return w;
}

// The pictures' texts and working memory, in the text's memory: first the
// text's room, which holds one picture's image data and the encoder's memory
// while the pictures are compressed (the text is written after), then every
// picture's compressed data. Fewer fresh pages, and the text's pages are
// already at hand when it is written.
struct Layout {
    uint64_t text = 0, compressed = 0, data = 0, encoder = 0;
    // The front serves two uses in turn, so it has the size of the larger: text 500, data 700 and
    // encoder 100 need 800. The compressed data starts right after it, out of reach of both.
    uint64_t scratch() const { return std::max(text, sizeSum(data, encoder)); }
    uint64_t total() const { return sizeSum(scratch(), compressed); }
};

std::string identifierOf(const RenderOptions& options, size_t k, bool set) {
    return set ? setMemberName(options.name, k) : options.name;
}

// Reads planes[0] when `set` is false, so that path needs a picture.
std::string picturesWords(const std::vector<PlaneSize>& planes, bool set) {
    return set ? std::to_string(planes.size()) + " pictures" : pixelsWords(planes[0].width, planes[0].height);
}

Layout layoutOf(const std::vector<PlaneSize>& planes, const RenderOptions& options, bool set) {
    Layout l;
    // The real sizes are not known yet. The largest 64-bit number has 20 digits, so the line
    // finally written has no longer numbers than this one.
    const std::string most(kMostDigits, '9');
    l.text = lvglFileHead(picturesWords(planes, set), options, ", RLE, " + most + " of " + most + " bytes").size();
    // planes.size() - 1 counts the line feeds between the pictures.
    if (set)
        l.text = sizeSum(l.text, lvglSetHeadLines(planes.size(), options).size() +
                                     lvglSetTail(planes.size(), options).size() + planes.size() - 1);
    for (size_t k = 0; k < planes.size(); ++k) {
        const PictureWork w = workOf(planes[k], options);
        // Leaves before the bound enters the line arithmetic, where it would overflow.
        if (w.bound == UINT64_MAX) return Layout{UINT64_MAX, 0, 0, 0};
        const std::string identifier = identifierOf(options, k, set);
        const uint64_t frame =
            lvglMapOpening(identifier).size() + lvglDescriptor(planes[k], options, identifier).size();
        l.text = sizeSum(l.text, sizeSum(frame, dataLinesLength(w.bound)));
        l.compressed = sizeSum(l.compressed, w.bound);
        // The pictures are compressed one after another in the same memory, so the largest need is
        // enough: 300 and 500 bytes take 500. Their compressed data is all kept until the text is
        // written, hence the sum above.
        l.data = std::max(l.data, w.data);
        l.encoder = std::max(l.encoder, w.encoder);
    }
    return l;
}

uint64_t sizeOf(const std::vector<PlaneSize>& planes, const RenderOptions& options, bool set) {
    if (planes.empty()) return UINT64_MAX;
    return layoutOf(planes, options, set).total();
}

bool encodePictures(const std::vector<const BitPlane*>& planes, const RenderOptions& options, bool set,
                    ResultText& text) {
    // On entry text.length is the room in the buffer, on return the length of the text. It is set
    // to 0 at once, so every failure below returns a length of 0.
    const uint64_t room = text.length;
    text.length = 0;
    if (text.bytes.data != nullptr) text.bytes.data[0] = '\0';
    std::vector<PlaneSize> sizes;
    for (const BitPlane* p : planes) sizes.push_back(PlaneSize{p->width, p->height});
    const Layout l = layoutOf(sizes, options, set);
    // The plan is made anew and held against the room, which catches a buffer sized for other
    // pictures or options before anything is written to it.
    if (sizes.empty() || l.total() == UINT64_MAX || l.total() > room) return false;

    // Every picture compressed first: the first line tells their sizes.
    uint8_t* const compressed = text.bytes.data + l.scratch();
    uint8_t* const data = text.bytes.data;
    // Placed after the largest picture's data, so it stays clear of the data of each one.
    uint8_t* const encoder = data + l.data;
    std::vector<uint64_t> lengths;
    uint64_t at = 0, compressedSum = 0, uncompressedSum = 0;
    const LvglColourFormat format = lvglColourFormat(options);
    for (const BitPlane* p : planes) {
        const uint64_t size = lvglDataSize(PlaneSize{p->width, p->height}, options);
        writeLvglData(*p, options, data);
        // The results are laid end to end without gaps; `lengths` is what finds them again.
        const uint64_t length = compressImageData(options.compression, format, data, size, encoder, compressed + at);
        // A length of 0 is the compressor's failure.
        if (length == 0) return false;
        lengths.push_back(length);
        at += length;
        // The told size leaves out the header, though `at` and `lengths` include it, since the
        // header is written into the map too.
        compressedSum += length - kCompressedHeaderBytes;
        uncompressedSum += size;
    }

    // From here the image data and encoder memory are overwritten. The compressed data survives
    // because the text is at most l.text bytes, and scratch() is no less.
    uint8_t* out = text.bytes.data;
    out = putText(lvglFileHead(picturesWords(sizes, set), options,
                               sizesWords(options.compression, compressedSum, uncompressedSum)),
                  out);
    if (set) out = putText(lvglSetHeadLines(planes.size(), options), out);
    // Walks the compressed data again in the order it was stored.
    at = 0;
    for (size_t k = 0; k < planes.size(); ++k) {
        const std::string identifier = identifierOf(options, k, set);
        if (k > 0) *out++ = '\n';
        out = putText(lvglMapOpening(identifier), out);
        out = putDataLines(compressed + at, lengths[k], out);
        out = putText(lvglDescriptor(sizes[k], options, identifier), out);
        at += lengths[k];
    }
    if (set) out = putText(lvglSetTail(planes.size(), options), out);
    // The closing zero byte is not part of the length.
    text.length = static_cast<uint64_t>(out - text.bytes.data);
    *out = '\0';
    return true;
}

}  // namespace

uint64_t compressedLvglSize(const PlaneSize& plane, const RenderOptions& options) {
    return sizeOf({plane}, options, false);
}

uint64_t compressedLvglSetSize(const std::vector<PlaneSize>& planes, const RenderOptions& options) {
    // An empty set gives UINT64_MAX, and encodeCompressedLvglSet returns false for it.
    return sizeOf(planes, options, true);
}

bool encodeCompressedLvgl(const BitPlane& plane, const RenderOptions& options, ResultText& text) {
    return encodePictures({&plane}, options, false, text);
}

bool encodeCompressedLvglSet(const std::vector<BitPlane>& planes, const RenderOptions& options, ResultText& text) {
    // Pointers let both entries share encodePictures without copying planes; they are used only
    // during the call.
    std::vector<const BitPlane*> pointers;
    for (const BitPlane& p : planes) pointers.push_back(&p);
    return encodePictures(pointers, options, true, text);
}

std::string compressedLvglSizeProblem(const PlaneSize& plane, const RenderOptions& options) {
    // Without compression there is no limit to test, so workOf is not asked.
    if (options.compression == LvglCompression::none || workOf(plane, options).bound != UINT64_MAX)
        return std::string();
    // Only the wording of the limit; the decision rests on compressedBound, so a changed limit
    // there needs new words here.
    const char* most = options.compression == LvglCompression::lz4 ? "about 2 GiB" : "4 GiB";
    return pixelsWords(plane.width, plane.height) + "; " + compressionName(options.compression) +
           " compresses at most " + most + " of image data (fit it with --size:WxH)";
}
