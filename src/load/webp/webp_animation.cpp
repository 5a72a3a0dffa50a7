/*
 * Delivers an animated WebP one composed frame at a time. countWebpFrames walks the chunks once to
 * learn how many frames to deliver, their delays and the memory they need; decodeNextWebpFrame
 * then hands out one frame a call. Both work on the same WebpReader, whose `framesDrawn` runs up
 * to `frames` while `animation` keeps the library's decoder between calls. When only one frame is
 * wanted, decodeWebp does the work and no animation decoder is made.
 */
#include "load/webp/webp_animation.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <webp/demux.h>

#include "load/background.h"

namespace {

// The animation decoder's and the demuxer's own structures.
constexpr uint64_t kAnimationBytes = 64 * 1024;

LoadStatus damaged(const char* what, LoadProblem& problem) {
    problem.what = std::string("damaged WebP: ") + what;
    return LoadStatus::damaged;
}

// The decoder goes before the copy because it still points into those bytes. Handing the status
// back lets a caller clean up and return in one statement.
LoadStatus finish(WebpReader& webp, LoadStatus status) {
    webp.animation.reset();
    webp.copy.release();
    return status;
}

}  // namespace

void WebpAnimationEnd::operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }

LoadStatus countWebpFrames(WebpReader& webp, PictureHeader& header, uint64_t lastFrame, std::vector<uint16_t>& delays,
                           bool& animated, LoadProblem& problem) {
    webp.frames = 1;
    webp.fileFrames = 1;
    webp.framesDrawn = 0;
    header.frames = 1;
    delays.assign(1, 0);
    animated = false;
    if (!webp.animated) return LoadStatus::ok;
    const uint8_t* data = nullptr;
    const LoadStatus read = webpFileBytes(webp, data, problem);
    if (read != LoadStatus::ok) return read;
    const WebPData whole = {data, static_cast<size_t>(webp.length)};
    WebPDemuxer* demux = WebPDemux(&whole);
    if (demux == nullptr) return damaged("the animation's chunks do not parse", problem);
    const uint32_t fileFrames = WebPDemuxGetI(demux, WEBP_FF_FRAME_COUNT);
    const bool sameCanvas = WebPDemuxGetI(demux, WEBP_FF_CANVAS_WIDTH) == header.width &&
                            WebPDemuxGetI(demux, WEBP_FF_CANVAS_HEIGHT) == header.height;
    // `lastFrame` counts from 0: 4 in a file of 10 frames gives 5, and 20 gives 10. Comparing
    // first keeps the + 1 from wrapping at the largest value.
    const uint32_t frames = lastFrame >= fileFrames ? fileFrames : static_cast<uint32_t>(lastFrame + 1);
    delays.clear();
    if (sameCanvas && frames > 0) {
        WebPIterator at;
        bool found = WebPDemuxGetFrame(demux, 1, &at) != 0;
        for (uint32_t f = 0; found && f < frames; ++f) {
            delays.push_back(static_cast<uint16_t>(std::min(std::max(at.duration, 0), int{UINT16_MAX})));
            // No frame is asked for after the last counted one, so the file's end is not taken for
            // a failure. A real failure empties `delays`, which the size test below refuses.
            found = f + 1 == frames || WebPDemuxNextFrame(&at) != 0;
        }
        WebPDemuxReleaseIterator(&at);
        if (!found) delays.clear();
    }
    WebPDemuxDelete(demux);
    if (!sameCanvas) return damaged("a canvas of another size than its header gives", problem);
    if (fileFrames == 0) return damaged("an animation without frames", problem);
    if (delays.size() != frames) return damaged("the animation's frames do not parse", problem);
    // Judged by the file, not by the count: frame 0 alone of a 10-frame file is still animated.
    animated = fileFrames > 1;
    if (!animated) delays.assign(1, 0);
    webp.frames = frames;
    webp.fileFrames = fileFrames;
    header.frames = frames;
    if (frames > 1) {
        // The decoder's canvas and the previous frame's, 4 bytes a pixel each.
        const uint64_t canvases = 2 * header.pixelCount() * 4;
        // Added, not set, so counting again on the same header would add the canvases again: 40000
        // bytes for 100 x 50 pixels.
        header.decodeWorkBytes += canvases;
        // Between frames: the canvases, the file's copy, and the decoder's
        // structures (a frame's own decoding memory is given back after it).
        header.heldBetweenFrames = canvases + (webp.in->memory == nullptr ? webp.length : 0) + kAnimationBytes;
    }
    return LoadStatus::ok;
}

LoadStatus decodeNextWebpFrame(WebpReader& webp, const LoadOptions& options, Picture& picture, LoadProblem& problem) {
    // After the last frame finish has dropped the decoder; going on would start a new one at the
    // first frame.
    if (webp.framesDrawn >= webp.frames) return LoadStatus::outOfMemory;
    if (webp.frames == 1) {
        ++webp.framesDrawn;
        return decodeWebp(webp, options, picture, problem);
    }
    const uint64_t count = picture.pixelCount();
    if (picture.pixels.size < count * 4) return LoadStatus::outOfMemory;
    if (!webp.animation) {
        const uint8_t* data = nullptr;
        const LoadStatus read = webpFileBytes(webp, data, problem);
        if (read != LoadStatus::ok) return finish(webp, read);
        WebPAnimDecoderOptions settings;
        if (!WebPAnimDecoderOptionsInit(&settings)) return finish(webp, LoadStatus::outOfMemory);
        settings.color_mode = MODE_RGBA;
        settings.use_threads = 0;
        const WebPData whole = {data, static_cast<size_t>(webp.length)};
        webp.animation.reset(WebPAnimDecoderNew(&whole, &settings));
        // The chunks parsed when the frames were counted: what fails now is memory.
        if (!webp.animation) {
            problem.what = "not enough memory to decode the WebP";
            return finish(webp, LoadStatus::outOfMemory);
        }
        WebPAnimInfo info;
        // The decoder sees the whole file, so its count must equal fileFrames even when fewer
        // frames are wanted. Equal canvas sizes make the memcpy below fit.
        if (!WebPAnimDecoderGetInfo(webp.animation.get(), &info) || info.frame_count != webp.fileFrames ||
            info.canvas_width != picture.width || info.canvas_height != picture.height)
            return finish(webp, damaged("the animation's chunks do not parse", problem));
    }
    uint8_t* canvas = nullptr;
    int timestamp = 0;
    if (!WebPAnimDecoderGetNext(webp.animation.get(), &canvas, &timestamp))
        return finish(webp, damaged("bad image data in a frame", problem));
    // The canvas belongs to the decoder, which composes the next frame on it. So it is copied
    // before finish frees it, and the background is laid on the copy only, or later frames would
    // be drawn over grey.
    std::memcpy(picture.pixels.data, canvas, count * 4);
    if (++webp.framesDrawn == webp.frames) finish(webp, LoadStatus::ok);
    if (!options.keepAlpha) layOverBackground(picture.pixels.data, count, options.background);
    return LoadStatus::ok;
}
