/*
 * Turns a GIF of several frames into a series of full pictures, in two passes over the same
 * stream. The first pass walks the records to count frames and collect delays, then rewinds and
 * opens a new decoder, so that the second can draw one frame per call. Between calls the GifReader
 * carries the running screen, the last frame's disposal and its rectangle. A disposal is carried
 * out at the start of the following call, once the picture showing that frame has been delivered.
 */
#include "load/gif/gif_animation.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <gif_lib.h>

#include "load/background.h"
#include "load/gif/gif_frames.h"

namespace {

// The part of the frame's rectangle that lies on the screen.
GifArea onScreen(const GifFrame& frame, uint32_t width, uint32_t height) {
    // Edges are summed in 64 bits, then cut to the screen. On a screen 100 wide, a frame at left
    // 90 and 30 wide gives left 90, width 10; one at left 120 gives left 100, width 0.
    GifArea area;
    area.left = static_cast<uint32_t>(std::min<int64_t>(frame.left, width));
    area.top = static_cast<uint32_t>(std::min<int64_t>(frame.top, height));
    area.width = static_cast<uint32_t>(std::min<int64_t>(int64_t{frame.left} + frame.width, width) - area.left);
    area.height = static_cast<uint32_t>(std::min<int64_t>(int64_t{frame.top} + frame.height, height) - area.top);
    return area;
}

// Copies the area from one screen to another of the same width.
void copyArea(const uint8_t* from, uint8_t* to, const GifArea& area, uint32_t screenWidth) {
    for (uint32_t y = area.top; y < area.top + area.height; ++y) {
        const uint64_t at = (uint64_t{y} * screenWidth + area.left) * 4;
        std::memcpy(to + at, from + at, uint64_t{area.width} * 4);
    }
}

void clearArea(uint8_t* screen, const GifArea& area, uint32_t screenWidth) {
    for (uint32_t y = area.top; y < area.top + area.height; ++y)
        std::memset(screen + (uint64_t{y} * screenWidth + area.left) * 4, 0, uint64_t{area.width} * 4);
}

LoadStatus giveBackScreens(GifReader& gif, LoadStatus status) {
    gif.screen.release();
    gif.saved.release();
    return status;
}

}  // namespace

LoadStatus countGifFrames(InputStream& in, GifReader& gif, PictureHeader& header, uint64_t lastFrame,
                          std::vector<uint16_t>& delays, bool& animated, LoadProblem& problem) {
    if (gif.file == nullptr || gif.framesDrawn != 0) return LoadStatus::outOfMemory;
    uint32_t frames = 0;
    bool restores = false, more = false;
    int disposal = DISPOSAL_UNSPECIFIED;
    delays.clear();
    for (;;) {
        GifFrame frame;
        GifNext next = GifNext::frame;
        // The first frame must be there; after it the data may end without a trailer.
        LoadStatus status = frames == 0 ? readFrameDescription(gif.file, frame, problem)
                                        : nextFrameDescription(gif.file, frame, next, problem);
        if (status != LoadStatus::ok) return status;
        if (next != GifNext::frame) break;
        // `lastFrame` counts from 0: with 0, the second description found meets 1 > 0, so one
        // frame is counted and `more` still marks the file as animated.
        if (frames > lastFrame) {
            more = true;  // a frame after the last one wanted: not read any further
            break;
        }
        if (frames == UINT32_MAX) {
            problem.what = "damaged GIF: more than 4294967295 frames";
            return LoadStatus::damaged;
        }
        // `disposal` still belongs to the previous frame here, so a restoring frame counts only
        // once another follows it; this must stay ahead of the next line.
        restores = restores || (frames > 0 && disposal == DISPOSE_PREVIOUS);
        disposal = frame.disposal;
        // Hundredths of a second become milliseconds: 7 gives 70, while 7000 would give 70000 and
        // is held at 65535.
        delays.push_back(static_cast<uint16_t>(std::min<int64_t>(int64_t{frame.delay} * 10, UINT16_MAX)));
        ++frames;
        status = skipFrameData(gif.file, problem);
        if (status != LoadStatus::ok) return status;
    }
    animated = frames > 1 || more;
    if (!seekTo(in, 0)) return gifFailure(D_GIF_ERR_READ_FAILED, problem);
    // This sets decodeWorkBytes anew, so the screens can only be added to it afterwards.
    const LoadStatus status = readGifHeader(in, gif, header, problem);
    if (status != LoadStatus::ok) return status;
    gif.frames = frames;
    gif.restores = restores;
    header.frames = frames;
    if (frames > 1) {
        const uint64_t screen = bufferFootprint(header.pixelCount() * 4);
        if (screen == UINT64_MAX) return LoadStatus::tooLarge;
        const uint64_t screens = restores ? 2 * screen : screen;
        header.decodeWorkBytes += screens;
        header.heldBetweenFrames = header.decodeWorkBytes;  // the screens, and the decoder, which stays open
    }
    return LoadStatus::ok;
}

LoadStatus decodeNextGifFrame(GifReader& gif, const LoadOptions& options, Picture& picture, LoadProblem& problem) {
    if (gif.file == nullptr || gif.framesDrawn >= gif.frames) return LoadStatus::outOfMemory;
    if (gif.frames == 1) return decodeGif(gif, options, picture, problem);
    const uint64_t count = picture.pixelCount();
    if (picture.pixels.size < count * 4) return LoadStatus::outOfMemory;
    const uint32_t width = picture.width;
    if (gif.framesDrawn == 0) {
        // The screen starts fully transparent.
        const bool held = allocateBuffer(gif.screen, count * 4, true) &&
                          (!gif.restores || allocateBuffer(gif.saved, count * 4, false));
        if (!held) return giveBackScreens(gif, LoadStatus::outOfMemory);
    } else if (gif.disposal == DISPOSE_BACKGROUND) {
        clearArea(gif.screen.data, gif.drawn, width);
    } else if (gif.disposal == DISPOSE_PREVIOUS && gif.saved.data != nullptr) {
        // Only this rectangle of `saved` is sure to be filled: it was copied there before the
        // frame was drawn.
        copyArea(gif.saved.data, gif.screen.data, gif.drawn, width);
    }

    GifFrame frame;
    LoadStatus status = readFrameDescription(gif.file, frame, problem);
    if (status != LoadStatus::ok) return giveBackScreens(gif, status);
    // The last frame needs no saved copy and no reading to the end of its data, as no frame is
    // drawn after it.
    const bool last = gif.framesDrawn + 1 == gif.frames;
    const GifArea area = onScreen(frame, width, picture.height);
    // Must come before drawFrame, which draws over these pixels.
    if (frame.disposal == DISPOSE_PREVIOUS && !last && gif.saved.data != nullptr)
        copyArea(gif.screen.data, gif.saved.data, area, width);
    status = drawFrame(gif.file, frame, gif.screen.data, width, picture.height, !last, problem);
    if (status != LoadStatus::ok) return giveBackScreens(gif, status);
    gif.disposal = frame.disposal;
    gif.drawn = area;
    ++gif.framesDrawn;

    // The background goes into the picture only; blended into the screen, it would show up under
    // the transparent pixels of later frames.
    if (options.keepAlpha)
        std::memcpy(picture.pixels.data, gif.screen.data, count * 4);
    else
        copyOverBackground(gif.screen.data, picture.pixels.data, count, options.background);
    if (last) giveBackScreens(gif, LoadStatus::ok);
    return LoadStatus::ok;
}
