#include "load/load_picture.h"

#include <cerrno>

#include "load/file_kind.h"

namespace {

LoadStatus readHeader(PictureReader& reader) {
    reader.header = PictureHeader();
    reader.problem = LoadProblem();
    uint8_t start[kFileKindBytes] = {};
    const size_t got = readBytes(reader.in, start, sizeof start);
    if (!seekTo(reader.in, 0)) return LoadStatus::damaged;
    const bool png = got >= kPngSignatureSize && isPngSignature(start);
    LoadStatus status;
    if (png)
        status = readPngHeader(reader.in, reader.png, reader.header, reader.problem);
    else if (isNetpbmStart(start, got))
        status = readNetpbmHeader(reader.in, reader.netpbm, reader.header, reader.problem);
    else if (isXbmStart(start, got))
        status = readXbmHeader(reader.in, reader.xbm, reader.header, reader.problem);
    else
        status = readBmpHeader(reader.in, reader.bmp, reader.header, reader.problem);
    if (status == LoadStatus::notAPicture) reader.problem.what = describeFileKind(start, got);
    return status;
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
    {"PBM/PGM/PPM", "P1 to P6, plain and binary, maximum 1 to 65535"},
    {"XBM", "X bitmaps as C source, hex or decimal bytes"},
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

LoadStatus openPicture(const char* path, PictureReader& reader, uint64_t standardInputLimit) {
    reader.problem = LoadProblem();
    if (isStandardInputPath(path)) {
        errno = 0;
        if (!openStandardInput(reader.in, standardInputLimit)) {
            reader.problem.systemError = errno != 0 ? errno : ENOMEM;
            return LoadStatus::cannotOpen;
        }
        return readHeader(reader);
    }
    if (!openInput(reader.in, path)) {
        reader.problem.systemError = errno;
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

bool allocatePicture(const PictureHeader& header, Picture& picture) {
    picture = Picture();
    picture.width = header.width;
    picture.height = header.height;
    // Zeroed, because RLE8 skips and truncated files leave pixels unwritten.
    return header.pixelCount() == 0 || allocateBuffer(picture.pixels, header.pixelCount() * 4, true);
}

LoadStatus decodePicture(PictureReader& reader, const LoadOptions& options, Picture& picture) {
    LoadStatus status;
    switch (reader.header.format) {
        case PictureFormat::png: status = decodePng(reader.png, options, picture, reader.problem); break;
        case PictureFormat::netpbm: status = decodeNetpbm(reader.in, reader.netpbm, picture, reader.problem); break;
        case PictureFormat::xbm: status = decodeXbm(reader.in, reader.xbm, picture, reader.problem); break;
        default: status = decodeBmp(reader.in, reader.bmp, picture, reader.problem); break;
    }
    closeInput(reader.in);
    if (status != LoadStatus::ok) picture.pixels.release();  // no half-decoded picture is used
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
