#include "cli/run_pictures.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "cli/console.h"
#include "cli/reasons.h"
#include "cli/run_memory.h"
#include "prepare/fitting.h"
#include "prepare/tiles.h"
#include "render/names.h"
#include "render/result_text.h"

namespace {

// Compared word for word by scripts and the end-to-end tests.
const char kInputInvalid[] = " => Input File \"%s\" invalid!";
const char kOutOfMemory[] = " => Not enough memory!";

int refuse(const char* path, const std::string& reason) {
    reportFailure(kInputInvalid, path, path, reason);
    return 1;
}

int refuseLoad(const char* path, LoadStatus status, const LoadProblem& problem) {
    if (status == LoadStatus::outOfMemory) return outOfMemory(path, loadReason(status, problem));
    return refuse(path, loadReason(status, problem));
}

// Opens `path` and reads its header (and frames), sized for decoding as
// the display asks.
LoadStatus openInput(const char* path, const RunOptions& options, const PrepareOptions& prepare,
                     PictureReader& reader, RunInput& input) {
    LoadStatus status;
    if (input.bytes.data != nullptr)
        status = openPictureInMemory(input.bytes.data, static_cast<size_t>(input.length), reader);
    else
        status = openPicture(path, reader);  // a stream within the memory budget
    if (status == LoadStatus::ok && options.frames) status = countFrames(reader, options.lastFrame);
    if (status != LoadStatus::ok) return status;
    input.path = path;
    input.header = reader.header;
    input.fitting = options.displayWidth != 0;
    if (input.fitting) {
        const PictureHeader& h = reader.header;
        input.fit = displayFitFor(h.width, h.height, options.displayWidth, options.displayHeight, options.fit, prepare);
        // A photo shrunk a lot need not be decoded whole (JPEG only).
        reducePicture(reader, reductionFor(h.width, h.height, input.fit.at));
    }
    return LoadStatus::ok;
}

// What a file said before and says now must agree: the run's memory was
// judged by the first reading.
bool sameHeader(const PictureHeader& a, const PictureHeader& b) {
    return a.format == b.format && a.width == b.width && a.height == b.height && a.frames == b.frames;
}

std::string sizeText(uint32_t width, uint32_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// Works out what `input` will make; kGoOn or the status of its refusal.
int planInput(const RunOptions& options, const PrepareOptions& prepare, const PictureReader& reader,
              RunInput& input) {
    const uint32_t width = input.fitting ? input.fit.canvasWidth : input.header.width;
    const uint32_t height = input.fitting ? input.fit.canvasHeight : input.header.height;
    const PlaneSize whole = planeSizeFor(width, height, prepare);
    input.plane = whole;
    input.animated = reader.animated;
    // A range of frames is taken from each animation; a still picture is its one frame.
    input.firstFrame = reader.animated ? options.firstFrame : 0;
    if (input.firstFrame >= input.header.frames)
        return refuse(input.path, "--frames starts at frame " + std::to_string(input.firstFrame) + ", and the file has " +
                                      std::to_string(input.header.frames) + " frames, 0 to " +
                                      std::to_string(input.header.frames - 1));
    input.pictures = input.header.frames - input.firstFrame;
    if (options.frames)
        input.delays.assign(reader.frameDelays.begin() + std::min<size_t>(input.firstFrame, reader.frameDelays.size()),
                            reader.frameDelays.end());
    if (options.tileWidth != 0) {
        if (!dividesIntoTiles(whole, options.tileWidth, options.tileHeight))
            return refuse(input.path, sizeText(whole.width, whole.height) + " pixels as printed do not divide into " +
                                          sizeText(options.tileWidth, options.tileHeight) + " tiles");
        input.plane.width = options.tileWidth;
        input.plane.height = options.tileHeight;
        input.pictures *= tileCount(whole, options.tileWidth, options.tileHeight);
    }
    input.peakBytes = picturePeakBytes(reader, prepare, input.fitting ? &input.fit : nullptr);
    return kGoOn;
}

// The console's lines for a loaded file: its own size and the remarks on
// it, word for word.
void showDimension(const PictureHeader& header) {
    const uint64_t pixelCount = header.pixelCount();
    say("Dimension: %u x %u", header.width, header.height);
    if (pixelCount == 1)
        say(" ... too stupid \n to set a Pixel whithout an\n 1Pixel Pic, hm?");
    else if (pixelCount > 100000)
        say(" ... Uff! Thats a\n big screen o.O");
}

// Decodes the next frame of `input` into `picture`; kGoOn or the status
// of its refusal.
int decodeFrame(const RunOptions& options, const RunInput& input, PictureReader& reader, ByteBuffer& spare,
                Picture& picture) {
    const uint64_t bytes = reader.header.pixelCount() * 4;
    if (options.frames && bytes != 0 && spare.size == bytes) {
        // The frame before's pixels, already touched: cheaper than fresh
        // memory for every frame of an animation.
        picture.width = reader.header.width;
        picture.height = reader.header.height;
        picture.pixels = std::move(spare);
        // An animation's frame covers every pixel; a picture of one frame
        // is decoded into zeroed memory.
        if (reader.header.frames == 1) std::memset(picture.pixels.data, 0, picture.pixels.size);
    } else if (!allocatePicture(reader.header, picture)) {
        return outOfMemory(input.path, "not enough memory for the pixels");
    }
    LoadOptions loadOptions;
    loadOptions.background = options.background;
    loadOptions.keepAlpha = keepsAlpha(options.prepare.rgb, options.prepare.mask);
    const LoadStatus loaded = options.frames ? decodeNextFrame(reader, loadOptions, picture)
                                             : decodePicture(reader, loadOptions, picture);
    if (loaded != LoadStatus::ok) return refuseLoad(input.path, loaded, reader.problem);
    if (reader.problem.cutShort) {
        // The core fills what is missing with black and goes on; --strict does not.
        printReason(input.path, loadReason(loaded, reader.problem));
        reader.problem.cutShort = false;
        if (options.strict) {
            say("\n");
            return 2;
        }
    }
    return kGoOn;
}

int fitFrame(const RunOptions& options, const RunInput& input, Picture& picture) {
    if (!input.fitting) return kGoOn;
    Picture canvas;
    if (!fitPicture(picture, input.fit.canvasWidth, input.fit.canvasHeight, input.fit.at, options.background, canvas,
                    keepsAlpha(options.prepare.rgb, options.prepare.mask)))
        return outOfMemory(input.path, "not enough memory to fit the display");
    picture = std::move(canvas);
    return kGoOn;
}

// Makes the frame's plane, or its tiles, and adds them to the run. The
// pixels' memory is kept for the text.
int prepareFrame(const RunOptions& options, const PrepareOptions& prepare, const RunInput& input, Picture& picture,
                 RunPictures& run) {
    BitPlane plane;
    // Built in place in the set's block, where it was planned; tiles are
    // cut into it from a plane of their own.
    const uint64_t count = picture.pixelCount() * planeBytesPerPixel(prepare);
    uint8_t* block = nullptr;
    if (count != 0 && run.planeMemory.size - run.planeMemoryUsed >= count) {
        block = run.planeMemory.data + run.planeMemoryUsed;
        run.planeMemoryUsed += count;
        if (options.tileWidth == 0) plane.bits = borrowBytes(block, static_cast<size_t>(count));
    }
    if (!buildPlane(picture, prepare, plane)) return outOfMemory(input.path, "not enough memory for the plane");
    if (options.tileWidth != 0) {
        if (!cutTiles(plane, options.tileWidth, options.tileHeight, run.planes, block))
            return outOfMemory(input.path, "not enough memory for the tiles");
    } else {
        run.planes.push_back(std::move(plane));
    }
    run.spare = std::move(picture.pixels);
    return kGoOn;
}

}  // namespace

int refuseInput(const char* path, const std::string& reason) { return refuse(path, reason); }

int refuseLoading(const char* path, LoadStatus status, const LoadProblem& problem) {
    return refuseLoad(path, status, problem);
}

int outOfMemory(const char* subject, const std::string& reason) {
    reportFailure(kOutOfMemory, "", subject, reason);
    say("\n");
    return 1;
}

int readInputs(const std::vector<const char*>& paths, const RunOptions& options, const PrepareOptions& prepare,
               RunPictures& run) {
    uint64_t pictures = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        RunInput input;
        PictureReader other;
        PictureReader& reader = i == 0 ? run.first : other;
        const LoadStatus status = openInput(paths[i], options, prepare, reader, input);
        if (status != LoadStatus::ok) return refuseLoad(paths[i], status, reader.problem);
        const int planned = planInput(options, prepare, reader, input);
        if (planned != kGoOn) return planned;
        // A small file read whole stays in memory for its second reading,
        // and so does a stream, which cannot be read a second time.
        const InputStream& in = reader.in;
        const uint64_t footprint = bufferFootprint(in.storage.size);
        const bool small = in.file == nullptr && in.memory == in.storage.data && in.memory != nullptr &&
                           run.keptBytes + footprint <= kMostKeptBytes;
        if (i > 0 && (in.readOnce || small)) {
            input.length = in.end;
            input.bytes = std::move(reader.in.storage);
            run.keptBytes += footprint;
        }
        pictures += input.pictures;
        if (pictures > kMostPictures)
            return refuse(paths[i], "more than " + std::to_string(kMostPictures) + " pictures in one run");
        run.inputs.push_back(std::move(input));
    }
    // Pictures without pixels give no tiles. A run left with no picture at
    // all is refused: no format holds an empty set (a C table of none does
    // not compile), and an empty file would hide the mistake from a build.
    if (pictures == 0) {
        const RunInput& first = run.inputs.front();
        const std::string why = options.tileWidth == 0 ? "no picture to write"
                                                       : "no pixels to cut into " +
                                                             sizeText(options.tileWidth, options.tileHeight) +
                                                             " tiles: no picture to write";
        return refuse(first.path, why);
    }
    return kGoOn;
}

std::vector<PlaneSize> plannedPlanes(const RunPictures& run) {
    std::vector<PlaneSize> planes;
    uint64_t count = 0;
    for (const RunInput& input : run.inputs) count += input.pictures;
    planes.reserve(static_cast<size_t>(count));  // at most kMostPictures
    for (const RunInput& input : run.inputs) planes.insert(planes.end(), input.pictures, input.plane);
    return planes;
}

bool planesInOneBlock(const std::vector<PlaneSize>& planned) { return planned.size() > 1; }

int makePlanes(const RunOptions& options, const PrepareOptions& prepare, const std::vector<PlaneSize>& planned,
               RunPictures& run) {
    if (planesInOneBlock(planned)) {
        uint64_t bytes = 0;
        for (const PlaneSize& p : planned) bytes = sizeSum(bytes, sizeProduct(p.width, p.height));
        bytes = sizeProduct(bytes, planeBytesPerPixel(prepare));
        if (!allocateBuffer(run.planeMemory, bytes, false))
            return outOfMemory(run.inputs[0].path, "not enough memory for the planes");
    }
    run.planes.reserve(planned.size());
    for (size_t i = 0; i < run.inputs.size(); ++i) {
        RunInput& input = run.inputs[i];
        // `again` holds the bytes `other` reads until the file is done.
        RunInput again;
        PictureReader other;
        PictureReader& reader = i == 0 ? run.first : other;
        if (i > 0) {
            say("\nTry loading image");
            again.bytes = std::move(input.bytes);
            again.length = input.length;
            const LoadStatus status = openInput(input.path, options, prepare, reader, again);
            if (status != LoadStatus::ok) return refuseLoad(input.path, status, reader.problem);
            if (!sameHeader(again.header, input.header)) return refuse(input.path, "the file changed while it was read");
        }
        const bool last = i + 1 == run.inputs.size();
        for (uint32_t frame = 0; frame < input.header.frames; ++frame) {
            Picture picture;
            int step = decodeFrame(options, input, reader, run.spare, picture);
            if (step != kGoOn) return step;
            if (frame == 0) say(" => Image loaded\n");
            // Frames before the range only make the ones after it.
            const bool wanted = frame >= input.firstFrame;
            if (wanted && (step = fitFrame(options, input, picture)) != kGoOn) return step;
            if (frame == 0) {
                showDimension(input.header);
                if (last) say("\nStart converting to %s 1-Bit data", options.invert ? "inverted" : "normal");
            }
            if (!wanted) {
                run.spare = std::move(picture.pixels);
                continue;
            }
            if ((step = prepareFrame(options, prepare, input, picture, run)) != kGoOn) return step;
        }
    }
    return kGoOn;
}

std::vector<SetSource> setSourcesOf(const RunPictures& run, const RunOptions& options) {
    std::vector<SetSource> sources;
    for (const RunInput& input : run.inputs) {
        SetSource source;
        const bool standardInput = isStandardInputPath(input.path);
        source.file = standardInput ? "standard input" : displayFileName(input.path);
        source.id = standardInput ? "picture" : identifierFromPath(input.path);
        source.firstFrame = input.firstFrame;
        source.frames = input.header.frames - input.firstFrame;
        source.animated = input.animated;
        source.tiles = options.tileWidth == 0 ? 0 : input.pictures / source.frames;
        source.delays = input.delays;
        sources.push_back(std::move(source));
    }
    return sources;
}
