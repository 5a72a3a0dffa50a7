#include "load/load_picture.h"

#include "load/bmp/bmp_loader.h"
#include "load/input_stream.h"
#include "load/png/png_loader.h"

namespace {

LoadStatus loadFromStream(InputStream& in, const LoadOptions& options, Picture& picture) {
    picture = Picture();
    uint8_t start[kPngSignatureSize] = {};
    const bool png = readBytes(in, start, sizeof start) == sizeof start && isPngSignature(start);
    if (!seekTo(in, 0)) return LoadStatus::damaged;
    return png ? loadPng(in, options, picture) : loadBmp(in, options, picture);
}

}  // namespace

LoadStatus loadPicture(const char* path, const LoadOptions& options, Picture& picture) {
    InputStream in;
    if (!openInput(in, path)) return LoadStatus::cannotOpen;
    return loadFromStream(in, options, picture);
}

LoadStatus loadPictureFromMemory(const uint8_t* bytes, size_t size, const LoadOptions& options, Picture& picture) {
    InputStream in;
    openMemory(in, bytes, size);
    return loadFromStream(in, options, picture);
}
