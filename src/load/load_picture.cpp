#include "load/load_picture.h"

#include <cerrno>

#include "load/file_kind.h"
#include "load/font/font_loader.h"
#include "platform/files.h"
#include "platform/memory_budget.h"
#include "load/gif/gif_animation.h"
#include "load/webp/webp_animation.h"

namespace {

// Told by the file's first bytes, never by its name; BMP for anything else.
PictureFormat formatOf(const uint8_t* start, size_t size) {
    if (size >= kPngSignatureSize && isPngSignature(start)) return PictureFormat::png;
    if (isJpegStart(start, size)) return PictureFormat::jpeg;
    if (isGifStart(start, size)) return PictureFormat::gif;
    if (isWebpStart(start, size)) return PictureFormat::webp;
    if (isNetpbmStart(start, size)) return PictureFormat::netpbm;
    if (isXbmStart(start, size)) return PictureFormat::xbm;
    if (isFontStart(start, size)) return PictureFormat::font;
    return PictureFormat::bmp;
}

// A file that starts like one of the formats we read; anything else is
// told apart by its first bytes.
bool mayBeAPicture(const uint8_t* start, size_t size) {
    return formatOf(start, size) != PictureFormat::bmp || isBmpStart(start, size);
}

// The most bytes decoding reads of a file that starts with these bytes, as
// its header declares; UINT64_MAX when its header does not tell.
uint64_t readLengthOf(const uint8_t* start, size_t size) {
    switch (formatOf(start, size)) {
        case PictureFormat::bmp: return bmpReadLength(start, size);
        case PictureFormat::webp: return webpReadLength(start, size);
        default: return UINT64_MAX;
    }
}

// Enough of a stream's start to tell its format and, where the header
// tells it, the length of the file.
constexpr uint64_t kStreamStartBytes = 64;

// Reads a stream that gives its bytes only once (standard input, a FIFO, a
// device) into memory: its first bytes, then, when they start a picture,
// up to the length its header declares, or up to `limit` (0: the memory
// budget) where the header does not tell. More than the limit allows is
// refused as soon as it arrives.
LoadStatus readOnceIntoMemory(std::FILE* file, uint64_t limit, PictureReader& reader) {
    InputStream& in = reader.in;
    closeInput(in);
    if (limit == 0) limit = memoryBudgetBytes();
    errno = 0;
    StreamRead read = readStreamUpTo(in, file, kStreamStartBytes, limit);
    if (read == StreamRead::reachedLength && mayBeAPicture(in.data, in.len))
        read = readStreamUpTo(in, file, readLengthOf(in.data, in.len), limit);
    switch (read) {
        case StreamRead::ended:
        case StreamRead::reachedLength: return LoadStatus::ok;
        case StreamRead::failed:
            reader.problem.systemError = errno != 0 ? errno : EIO;
            closeInput(in);
            return LoadStatus::cannotOpen;
        case StreamRead::beyondLimit: reader.problem.streamLimit = limit; break;
        case StreamRead::outOfMemory: reader.problem.what = "not enough memory to read it"; break;
    }
    closeInput(in);
    return LoadStatus::outOfMemory;
}

LoadStatus readFormatHeader(PictureFormat format, PictureReader& r) {
    switch (format) {
        case PictureFormat::png: return readPngHeader(r.in, r.png, r.header, r.problem);
        case PictureFormat::jpeg: return readJpegHeader(r.in, r.jpeg, r.header, r.problem);
        case PictureFormat::gif: return readGifHeader(r.in, r.gif, r.header, r.problem);
        case PictureFormat::webp: return readWebpHeader(r.in, r.webp, r.header, r.problem);
        case PictureFormat::netpbm: return readNetpbmHeader(r.in, r.netpbm, r.header, r.problem);
        case PictureFormat::xbm: return readXbmHeader(r.in, r.xbm, r.header, r.problem);
        case PictureFormat::font:
            // The glyphs' sizes are known only once the font is opened at its size.
            r.header.format = PictureFormat::font;
            return LoadStatus::ok;
        case PictureFormat::bmp: break;
    }
    return readBmpHeader(r.in, r.bmp, r.header, r.problem);
}

LoadStatus decodeFormat(PictureReader& r, const LoadOptions& options, Picture& picture) {
    switch (r.header.format) {
        case PictureFormat::png: return decodePng(r.png, options, picture, r.problem);
        case PictureFormat::jpeg: return decodeJpeg(r.jpeg, options, picture, r.problem);
        case PictureFormat::gif: return decodeGif(r.gif, options, picture, r.problem);
        case PictureFormat::webp: return decodeWebp(r.webp, options, picture, r.problem);
        case PictureFormat::netpbm: return decodeNetpbm(r.in, r.netpbm, picture, r.problem);
        case PictureFormat::xbm: return decodeXbm(r.in, r.xbm, picture, r.problem);
        case PictureFormat::font:
            r.problem.what = "a font: its glyphs are made into pictures with --format:gfxfont, lvgl, png, c, raw, bin or hex";
            return LoadStatus::unsupported;
        case PictureFormat::bmp: break;
    }
    return decodeBmp(r.in, r.bmp, picture, r.problem);
}

// A file declaring more pixels than its bytes could plausibly hold is a
// decompression bomb: a few bytes must not make a run take gigabytes and
// minutes. Honest pictures stay far below 65536 pixels a byte (a blank
// PNG compresses to about 1000 a byte).
constexpr uint64_t kMostPixelsUnchecked = uint64_t{1} << 24;
constexpr uint64_t kMostPixelsPerByte = 65536;
// The most screen pixels the frames of an animation may compose in all.
constexpr uint64_t kMostFramePixels = uint64_t{1} << 32;

std::string sizeWords(const PictureHeader& h) { return std::to_string(h.width) + " x " + std::to_string(h.height); }

bool isBomb(uint64_t pixels, uint64_t fileBytes) {
    if (pixels <= kMostPixelsUnchecked || fileBytes >= (uint64_t{1} << 47)) return false;
    return pixels > fileBytes * kMostPixelsPerByte;
}

LoadStatus readHeader(PictureReader& reader) {
    reader.header = PictureHeader();
    reader.problem = LoadProblem();
    reader.framesDecoded = 0;
    uint8_t start[kFileKindBytes] = {};
    const size_t got = readBytes(reader.in, start, sizeof start);
    if (!seekTo(reader.in, 0)) return LoadStatus::damaged;
    const LoadStatus status = readFormatHeader(formatOf(start, got), reader);
    if (status == LoadStatus::notAPicture) reader.problem.what = describeFileKind(start, got);
    // Pixels are counted in 32 bits everywhere after loading, whatever the format.
    const PictureHeader& h = reader.header;
    if (status != LoadStatus::ok) return status;
    if (h.pixelCount() > UINT32_MAX) {
        reader.problem.what = sizeWords(h) + " pixels, more than 4294967295 in all";
        return LoadStatus::tooLarge;
    }
    // Checked here, once for every format, before anything is allocated.
    const uint64_t fileBytes = streamLength(reader.in);
    if (isBomb(h.pixelCount(), fileBytes)) {
        reader.problem.what = sizeWords(h) + " pixels in a file of " + std::to_string(fileBytes) +
                              " bytes, more than " + std::to_string(kMostPixelsPerByte) + " pixels a byte";
        return LoadStatus::tooLarge;
    }
    return LoadStatus::ok;
}

LoadStatus loadFrom(PictureReader& reader, LoadStatus opened, const LoadOptions& options, Picture& picture) {
    if (opened != LoadStatus::ok) return opened;
    const uint64_t need = decodePeakBytes(reader);
    if (need == UINT64_MAX || (options.memoryBudget != 0 && need > options.memoryBudget)) return LoadStatus::tooLarge;
    if (!allocatePicture(reader.header, picture)) return LoadStatus::outOfMemory;
    return decodePicture(reader, options, picture);
}

struct InputFormat {
    const char* name;
    const char* kinds;  // for --help
};

// Every format a picture is read from.
const InputFormat kInputFormats[] = {
    {"BMP", "1/4/8-bit palette, RLE8, 16/24/32-bit, bit fields; every header size"},
    {"PNG", "every colour type and bit depth, interlaced or not; transparency laid over the background"},
    {"JPEG", "baseline and progressive, colour and grey, turned upright by its EXIF orientation"},
    {"GIF", "the first frame (every frame with --frames), transparency laid over the background"},
    {"WebP", "lossy and lossless, with alpha; the first frame of an animation (every one with --frames)"},
    {"PBM/PGM/PPM", "P1 to P6, plain and binary, maximum 1 to 65535"},
    {"XBM", "X bitmaps as C source, hex or decimal bytes"},
    {"fonts", "TrueType, OpenType, a collection's first face (at --font-size), BDF and PCF"},
};

}  // namespace

std::string readableFormats() {
    std::string list;
    const size_t n = sizeof kInputFormats / sizeof kInputFormats[0];
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) list += i + 1 == n ? " and " : ", ";
        list += kInputFormats[i].name;
    }
    return list;
}

std::string inputFormatHelpLines() {
    std::string lines;
    for (const InputFormat& f : kInputFormats) {
        std::string name = std::string("  ") + f.name;
        name.resize(16, ' ');
        lines += name + f.kinds + "\n";
    }
    return lines;
}

bool isStandardInputPath(const char* path) { return path[0] == '-' && path[1] == '\0'; }

LoadStatus openPicture(const char* path, PictureReader& reader, uint64_t streamLimit) {
    reader.problem = LoadProblem();
    const bool standardInput = isStandardInputPath(path);
    errno = 0;
    std::FILE* file = standardInput ? binaryStandardInput() : openFile(path, "rb");
    if (file == nullptr) {
        reader.problem.systemError = errno;
        return LoadStatus::cannotOpen;
    }
    if (standardInput || fileSize(file) == UINT64_MAX) {
        // Read once: opened a second time, a FIFO would wait for a writer
        // that never comes, and a device give other bytes.
        const LoadStatus read = readOnceIntoMemory(file, streamLimit, reader);
        if (!standardInput) std::fclose(file);
        return read == LoadStatus::ok ? readHeader(reader) : read;
    }
    if (!attachInput(reader.in, file)) {
        reader.problem.systemError = errno != 0 ? errno : ENOMEM;
        return LoadStatus::cannotOpen;
    }
    return readHeader(reader);
}

LoadStatus openPictureInMemory(const uint8_t* bytes, size_t size, PictureReader& reader) {
    openMemory(reader.in, bytes, size);
    return readHeader(reader);
}

uint64_t decodePeakBytes(const PictureReader& reader) {
    const PictureHeader& h = reader.header;
    const uint64_t count = h.pixelCount();
    if (count > UINT32_MAX) return UINT64_MAX;
    const uint64_t pixels = count == 0 ? 0 : bufferFootprint(count * 4);
    if (pixels == UINT64_MAX) return UINT64_MAX;
    return pixels + bufferFootprint(reader.in.storage.size) + h.decodeWorkBytes;
}

bool reducePicture(PictureReader& reader, uint32_t denominator) {
    return reader.header.format == PictureFormat::jpeg && reduceJpeg(reader.jpeg, denominator, reader.header);
}

bool allocatePicture(const PictureHeader& header, Picture& picture) {
    picture = Picture();
    picture.width = header.width;
    picture.height = header.height;
    // Zeroed, because RLE8 skips and truncated files leave pixels unwritten.
    return header.pixelCount() == 0 || allocateBuffer(picture.pixels, header.pixelCount() * 4, true);
}

LoadStatus decodePicture(PictureReader& reader, const LoadOptions& options, Picture& picture) {
    const LoadStatus status = decodeFormat(reader, options, picture);
    closeInput(reader.in);
    // A BMP's fourth byte is no alpha (it stays ignored): such pixels are opaque.
    if (status == LoadStatus::ok && options.keepAlpha && reader.header.format == PictureFormat::bmp)
        for (uint64_t i = 0; i < picture.pixelCount(); ++i) picture.pixels.data[4 * i + 3] = 255;
    if (status != LoadStatus::ok) picture.pixels.release();  // no half-decoded picture is used
    return status;
}

LoadStatus countFrames(PictureReader& reader, uint64_t lastFrame) {
    reader.header.frames = 1;
    reader.animated = false;
    reader.frameDelays.assign(1, 0);
    LoadStatus status = LoadStatus::ok;
    switch (reader.header.format) {
        case PictureFormat::gif:
            status = countGifFrames(reader.in, reader.gif, reader.header, lastFrame, reader.frameDelays,
                                    reader.animated, reader.problem);
            break;
        case PictureFormat::webp:
            status = countWebpFrames(reader.webp, reader.header, lastFrame, reader.frameDelays, reader.animated,
                                     reader.problem);
            break;
        default: break;
    }
    if (status != LoadStatus::ok) return status;
    // A still picture is shown for no set time.
    if (!reader.animated) reader.frameDelays.assign(reader.header.frames, 0);
    // Every frame is composed on the whole screen, however small the frame:
    // the work grows with frames times screen, not with the file.
    const PictureHeader& h = reader.header;
    if (h.frames > 1 && h.pixelCount() > kMostFramePixels / h.frames) {
        reader.problem.what = std::to_string(h.frames) + " frames of " + sizeWords(h) + " pixels, more than " +
                              std::to_string(kMostFramePixels) + " pixels in all";
        return LoadStatus::tooLarge;
    }
    return LoadStatus::ok;
}

uint64_t framesHeldBytes(const PictureReader& reader) {
    if (reader.header.frames <= 1) return 0;
    return bufferFootprint(reader.in.storage.size) + reader.header.heldBetweenFrames;
}

LoadStatus decodeNextFrame(PictureReader& reader, const LoadOptions& options, Picture& picture) {
    if (reader.framesDecoded >= reader.header.frames) {
        picture.pixels.release();
        return LoadStatus::outOfMemory;
    }
    if (reader.header.frames == 1) {
        reader.framesDecoded = 1;
        return decodePicture(reader, options, picture);
    }
    LoadStatus status = LoadStatus::outOfMemory;
    if (reader.header.format == PictureFormat::gif)
        status = decodeNextGifFrame(reader.gif, options, picture, reader.problem);
    else if (reader.header.format == PictureFormat::webp)
        status = decodeNextWebpFrame(reader.webp, options, picture, reader.problem);
    ++reader.framesDecoded;
    if (status != LoadStatus::ok) {
        reader.framesDecoded = reader.header.frames;  // nothing more is read
        picture.pixels.release();
    }
    if (reader.framesDecoded == reader.header.frames) closeInput(reader.in);
    return status;
}

LoadStatus loadPicture(const char* path, const LoadOptions& options, Picture& picture) {
    PictureReader reader;
    return loadFrom(reader, openPicture(path, reader), options, picture);
}

LoadStatus loadPictureFromMemory(const uint8_t* bytes, size_t size, const LoadOptions& options, Picture& picture) {
    PictureReader reader;
    return loadFrom(reader, openPictureInMemory(bytes, size, reader), options, picture);
}
