/*
 * Reads a WebP's size from its first bytes and decodes a still picture, or an animation's first
 * frame, straight into the caller's pixels. readWebpHeader must come first: it fills the
 * WebpReader with the stream, the lengths and the flags that the other functions rely on.
 * webpFileBytes then makes the whole file available as one block, since the library is given all
 * of it at once. decodeWebp passes that block to decodeInto, by way of decodeFirstFrame for an
 * animation, and lays the background last.
 */
#include "load/webp/webp_loader.h"

#include <cstring>
#include <string>

#include <webp/decode.h>
#include <webp/demux.h>

#include "load/background.h"

namespace {

// Enough of the start for the RIFF header and the first chunk's header.
constexpr size_t kStartBytes = 64;
constexpr size_t kRiffHeaderBytes = 12;
// The decoder's fixed structures and tables.
constexpr uint64_t kDecoderBytes = 256 * 1024;

// Lowest byte first: 1F 03 00 is 0x31F, or 799.
uint32_t le24(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16; }
uint32_t le32(const uint8_t* p) { return le24(p) | uint32_t{p[3]} << 24; }

// Also called with a status chosen here, when a check of our own fails. The default takes in
// VP8_STATUS_INVALID_PARAM, which decodeInto passes when the library's configuration cannot be set
// up.
LoadStatus failure(VP8StatusCode status, LoadProblem& problem) {
    switch (status) {
        case VP8_STATUS_OUT_OF_MEMORY:
            problem.what = "not enough memory to decode the WebP";
            return LoadStatus::outOfMemory;
        case VP8_STATUS_NOT_ENOUGH_DATA: problem.what = "WebP data ends early"; return LoadStatus::damaged;
        case VP8_STATUS_UNSUPPORTED_FEATURE:
            problem.what = "WebP with a feature that is not decoded";
            return LoadStatus::unsupported;
        case VP8_STATUS_BITSTREAM_ERROR: problem.what = "damaged WebP: bad image data"; return LoadStatus::damaged;
        default: problem.what = "damaged WebP: bad chunk headers"; return LoadStatus::damaged;
    }
}

// What the library holds besides the file: a lossless picture is decoded
// whole as 4-byte pixels with a cache of rows; a lossy one keeps a few rows
// of macroblocks, and its alpha plane whole.
uint64_t decoderBytes(uint32_t width, uint32_t height, bool lossless, bool alpha) {
    const uint64_t pixels = uint64_t{width} * height;
    // For 1000 x 500 pixels: 262144 + 2000000 + 128000 bytes lossless; lossy, 262144 + 64000, and
    // 1000000 more with alpha.
    if (lossless) return kDecoderBytes + pixels * 4 + uint64_t{width} * 4 * 32;
    return kDecoderBytes + uint64_t{width} * 64 + (alpha ? pixels * 2 : 0);
}

// Decodes one picture (a file, or an animation frame's bitstream) into the
// canvas at (left, top), non-premultiplied R G B A.
LoadStatus decodeInto(const uint8_t* data, size_t size, Picture& canvas, uint32_t left, uint32_t top,
                      uint32_t width, uint32_t height, LoadProblem& problem) {
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) return failure(VP8_STATUS_INVALID_PARAM, problem);
    const VP8StatusCode features = WebPGetFeatures(data, size, &config.input);
    if (features != VP8_STATUS_OK) return failure(features, problem);
    if (uint32_t(config.input.width) != width || uint32_t(config.input.height) != height) {
        problem.what = "damaged WebP: a picture of another size than its canvas";
        return LoadStatus::damaged;
    }
    const uint64_t stride = uint64_t{canvas.width} * 4;
    config.output.colorspace = MODE_RGBA;
    config.output.is_external_memory = 1;
    // The stride is the canvas's, not the frame's, so that rows fall under each other. On a canvas
    // 100 wide (stride 400), a frame at left 10, top 2 starts at byte 840.
    config.output.u.RGBA.rgba = canvas.pixels.data + uint64_t{top} * stride + uint64_t{left} * 4;
    config.output.u.RGBA.stride = static_cast<int>(stride);
    // The last row ends at the frame's right edge: 20 x 5 pixels on that canvas span 4 * 400 + 80
    // = 1680 bytes. Five full strides could reach past the end of the pixels.
    config.output.u.RGBA.size = static_cast<size_t>(stride * (height - 1) + uint64_t{width} * 4);
    const VP8StatusCode status = WebPDecode(data, size, &config);
    // Frees only what the library allocated; the canvas is external memory and stays.
    WebPFreeDecBuffer(&config.output);
    return status == VP8_STATUS_OK ? LoadStatus::ok : failure(status, problem);
}

// Cleans up on every return of decodeFirstFrame, the iterator before the demuxer it belongs to.
struct Demuxer {
    WebPDemuxer* demux = nullptr;
    WebPIterator frame{};
    bool hasFrame = false;
    ~Demuxer() {
        if (hasFrame) WebPDemuxReleaseIterator(&frame);
        if (demux != nullptr) WebPDemuxDelete(demux);
    }
};

// The animation's first frame on its transparent canvas: a key frame, drawn
// without blending, as the library's animation decoder draws it.
LoadStatus decodeFirstFrame(const uint8_t* data, size_t size, Picture& picture, LoadProblem& problem) {
    const WebPData whole = {data, size};
    Demuxer d;
    d.demux = WebPDemux(&whole);
    if (d.demux == nullptr) {
        problem.what = "damaged WebP: the animation's chunks do not parse";
        return LoadStatus::damaged;
    }
    if (WebPDemuxGetI(d.demux, WEBP_FF_CANVAS_WIDTH) != picture.width ||
        WebPDemuxGetI(d.demux, WEBP_FF_CANVAS_HEIGHT) != picture.height) {
        problem.what = "damaged WebP: a canvas of another size than its header gives";
        return LoadStatus::damaged;
    }
    d.hasFrame = WebPDemuxGetFrame(d.demux, 1, &d.frame) != 0;
    if (!d.hasFrame) {
        problem.what = "damaged WebP: an animation without frames";
        return LoadStatus::damaged;
    }
    const WebPIterator& f = d.frame;
    // decodeInto writes at these offsets without checking them against the canvas. A frame 20 wide
    // at x 90 of a canvas 100 wide gives 110 and is refused; 64-bit sums cannot wrap.
    if (f.x_offset < 0 || f.y_offset < 0 || f.width <= 0 || f.height <= 0 ||
        uint64_t(f.x_offset) + uint64_t(f.width) > picture.width ||
        uint64_t(f.y_offset) + uint64_t(f.height) > picture.height) {
        problem.what = "damaged WebP: a frame outside its canvas";
        return LoadStatus::damaged;
    }
    // The fragment points into `data`, so nothing is copied. Pixels outside the frame are not
    // written and keep what the buffer held.
    return decodeInto(f.fragment.bytes, f.fragment.size, picture, uint32_t(f.x_offset), uint32_t(f.y_offset),
                      uint32_t(f.width), uint32_t(f.height), problem);
}

}  // namespace

bool isWebpStart(const uint8_t* bytes, size_t size) {
    return size >= kRiffHeaderBytes && std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "WEBP", 4) == 0;
}

// The RIFF length leaves out its own 8 bytes of tag and length: a field of 1000 means a file of
// 1008. Adding in 64 bits keeps a field near 2^32 from wrapping.
uint64_t webpReadLength(const uint8_t* start, size_t size) {
    return size < kRiffHeaderBytes ? UINT64_MAX : uint64_t{le32(start + 4)} + 8;
}

LoadStatus readWebpHeader(InputStream& in, WebpReader& webp, PictureHeader& header, LoadProblem& problem) {
    webp = WebpReader();
    webp.in = &in;
    uint8_t start[kStartBytes] = {};
    const size_t got = readBytes(in, start, sizeof start);
    if (!isWebpStart(start, got)) return failure(VP8_STATUS_NOT_ENOUGH_DATA, problem);
    webp.riffLength = uint64_t{le32(start + 4)} + 8;
    const uint64_t fileLength = streamLength(in);
    // Bytes after the RIFF data are ignored. A file that is too short still passes here;
    // webpFileBytes refuses it by comparing the two lengths.
    webp.length = webp.riffLength < fileLength ? webp.riffLength : fileLength;

    uint32_t width = 0, height = 0;
    bool lossless = true;  // an animation's frames may be
    // 30 bytes are the RIFF header (12), the chunk's header (8) and its 10 bytes of flags and
    // canvas size.
    if (got >= 30 && std::memcmp(start + 12, "VP8X", 4) == 0) {
        // The extended format: the canvas is what every decoder shows.
        const uint8_t flags = start[20];
        webp.animated = (flags & 0x02) != 0;
        // An animation counts as transparent whatever its alpha flag says, because its frames need
        // not cover the canvas.
        webp.transparent = webp.animated || (flags & 0x10) != 0;
        // Stored less one, so 799 means 800 and a side of 0 cannot occur.
        width = le24(start + 24) + 1;
        height = le24(start + 27) + 1;
    } else {
        WebPBitstreamFeatures features;
        const VP8StatusCode status = WebPGetFeatures(start, got, &features);
        if (status != VP8_STATUS_OK) return failure(status, problem);
        width = uint32_t(features.width);
        height = uint32_t(features.height);
        webp.transparent = features.has_alpha != 0;
        // Format 2 is lossless. The extended branch leaves `lossless` true, which gives the larger
        // estimate of the two.
        lossless = features.format == 2;
    }
    header.format = PictureFormat::webp;
    header.width = width;
    header.height = height;
    header.decodeWorkBytes =
        (in.memory == nullptr ? webp.length : 0) + decoderBytes(width, height, lossless, webp.transparent);
    return LoadStatus::ok;
}

LoadStatus webpFileBytes(WebpReader& webp, const uint8_t*& data, LoadProblem& problem) {
    if (webp.in == nullptr) return LoadStatus::outOfMemory;
    InputStream& in = *webp.in;
    if (webp.length < webp.riffLength) return failure(VP8_STATUS_NOT_ENOUGH_DATA, problem);
    data = in.memory;
    if (data != nullptr) return LoadStatus::ok;
    if (webp.copy.data == nullptr) {
        if (!allocateBuffer(webp.copy, webp.length, false)) return LoadStatus::outOfMemory;
        // Back to the start, since readWebpHeader has already taken the first bytes.
        if (!seekTo(in, 0) || readBytes(in, webp.copy.data, webp.copy.size) != webp.copy.size) {
            // A partly filled copy must not stay, or the next call would take it for the whole
            // file.
            webp.copy.release();
            return failure(VP8_STATUS_NOT_ENOUGH_DATA, problem);
        }
    }
    data = webp.copy.data;
    return LoadStatus::ok;
}

LoadStatus decodeWebp(WebpReader& webp, const LoadOptions& options, Picture& picture, LoadProblem& problem) {
    if (picture.pixels.size < picture.pixelCount() * 4) return LoadStatus::outOfMemory;
    const uint8_t* data = nullptr;
    const LoadStatus read = webpFileBytes(webp, data, problem);
    if (read != LoadStatus::ok) return read;
    const size_t size = static_cast<size_t>(webp.length);
    const LoadStatus status = webp.animated ? decodeFirstFrame(data, size, picture, problem)
                                            : decodeInto(data, size, picture, 0, 0, picture.width, picture.height, problem);
    // Not before decoding ends, as `data` may point into the copy; given back on failure too.
    webp.copy.release();
    if (status != LoadStatus::ok) return status;
    if (webp.transparent && !options.keepAlpha) layOverBackground(picture.pixels.data, picture.pixelCount(), options.background);
    return LoadStatus::ok;
}
