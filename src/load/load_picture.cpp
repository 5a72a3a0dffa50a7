#include "load/load_picture.h"

namespace {

LoadStatus readHeader(PictureReader& reader) {
    reader.header = PictureHeader();
    uint8_t start[kPngSignatureSize] = {};
    const bool png = readBytes(reader.in, start, sizeof start) == sizeof start && isPngSignature(start);
    if (!seekTo(reader.in, 0)) return LoadStatus::damaged;
    return png ? readPngHeader(reader.in, reader.png, reader.header)
               : readBmpHeader(reader.in, reader.bmp, reader.header);
}

LoadStatus loadFrom(PictureReader& reader, LoadStatus opened, const LoadOptions& options, Picture& picture) {
    if (opened != LoadStatus::ok) return opened;
    const uint64_t need = decodePeakBytes(reader);
    if (need == UINT64_MAX || (options.memoryBudget != 0 && need > options.memoryBudget)) return LoadStatus::tooLarge;
    if (!allocatePicture(reader.header, picture)) return LoadStatus::outOfMemory;
    return decodePicture(reader, options, picture);
}

}  // namespace

LoadStatus openPicture(const char* path, PictureReader& reader) {
    if (!openInput(reader.in, path)) return LoadStatus::cannotOpen;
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
    const LoadStatus status = reader.header.format == PictureFormat::png
                                  ? decodePng(reader.png, options, picture)
                                  : decodeBmp(reader.in, reader.bmp, picture);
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
