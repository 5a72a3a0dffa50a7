/*
 * Connects giflib to an InputStream and decodes a GIF's first frame. readGifHeader opens the
 * decoder and fills in the picture's header; decodeGif then draws with that decoder into pixels
 * the caller has sized from the header. The GifReader owns the decoder, which is closed when the
 * reader is destroyed or a header is read again.
 */
#include "load/gif/gif_loader.h"

#include <cstring>
#include <string>

#include <gif_lib.h>

#include "load/background.h"
#include "load/gif/gif_frames.h"

namespace {

// The decoder, its LZW tables and colour tables, and the row of one frame
// (at most 65535 pixels of a byte).
constexpr uint64_t kDecoderBytes = 64 * 1024 + 65536;

// giflib asks for exactly `length` bytes; fewer means the file ended.
int readFromStream(GifFileType* gif, GifByteType* dst, int length) {
    // A negative length would turn into a huge count when cast to size_t.
    if (length <= 0) return 0;
    InputStream& in = *static_cast<InputStream*>(gif->UserData);
    return static_cast<int>(readBytes(in, dst, static_cast<size_t>(length)));
}

void close(GifReader& gif) {
    if (gif.file == nullptr) return;
    int error = 0;
    DGifCloseFile(gif.file, &error);
    // Cleared so that a second close, such as the destructor's, does nothing.
    gif.file = nullptr;
}

}  // namespace

bool isGifStart(const uint8_t* bytes, size_t size) {
    return size >= 6 && (std::memcmp(bytes, "GIF87a", 6) == 0 || std::memcmp(bytes, "GIF89a", 6) == 0);
}

GifReader::~GifReader() { close(*this); }

LoadStatus readGifHeader(InputStream& in, GifReader& gif, PictureHeader& header, LoadProblem& problem) {
    // countGifFrames calls this again on the same reader after rewinding, so the used decoder has
    // to go first.
    close(gif);
    gif.framesDrawn = 0;
    int error = 0;
    gif.file = DGifOpen(&in, readFromStream, &error);
    if (gif.file == nullptr) return gifFailure(error, problem);
    if (gif.file->SWidth <= 0 || gif.file->SHeight <= 0) {
        problem.what = "damaged GIF: a logical screen of " + std::to_string(gif.file->SWidth) + " x " +
                       std::to_string(gif.file->SHeight) + " pixels";
        return LoadStatus::damaged;
    }
    header.format = PictureFormat::gif;
    header.width = static_cast<uint32_t>(gif.file->SWidth);
    header.height = static_cast<uint32_t>(gif.file->SHeight);
    header.decodeWorkBytes = kDecoderBytes;
    return LoadStatus::ok;
}

LoadStatus decodeGif(GifReader& gif, const LoadOptions& options, Picture& picture, LoadProblem& problem) {
    if (gif.file == nullptr) return LoadStatus::outOfMemory;
    const uint64_t count = picture.pixelCount();
    if (picture.pixels.size < count * 4) return LoadStatus::outOfMemory;
    GifFrame frame;
    LoadStatus status = readFrameDescription(gif.file, frame, problem);
    if (status != LoadStatus::ok) return status;
    // The canvas starts transparent: the caller's zeroed pixels.
    status = drawFrame(gif.file, frame, picture.pixels.data, picture.width, picture.height, false, problem);
    if (status != LoadStatus::ok) return status;
    // Counted only on success; decodeNextGifFrame relies on it to refuse a call after the only
    // frame.
    ++gif.framesDrawn;
    // Blending in place is possible here because no later frame is drawn on this canvas.
    if (!options.keepAlpha) layOverBackground(picture.pixels.data, count, options.background);
    return LoadStatus::ok;
}
