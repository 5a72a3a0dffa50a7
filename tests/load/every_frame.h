// Every frame of a picture decoded as a run over the frames does it:
// countFrames, then decodeNextFrame into a fresh picture per frame.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "load/load_picture.h"

struct FrameRun {
    LoadStatus status = LoadStatus::ok;  // of opening, counting, or the first frame refused
    std::string what;                    // the loader's phrase
    uint32_t counted = 0;                // reader.header.frames after countFrames
    std::vector<Picture> frames;         // those decoded before any refusal
};

inline FrameRun decodeEveryFrame(PictureReader& reader, LoadStatus opened, uint8_t background) {
    FrameRun run;
    run.status = opened == LoadStatus::ok ? countFrames(reader) : opened;
    if (run.status == LoadStatus::ok) run.counted = reader.header.frames;
    LoadOptions options;
    options.background = background;
    for (uint32_t i = 0; i < run.counted && run.status == LoadStatus::ok; ++i) {
        Picture picture;
        run.status = allocatePicture(reader.header, picture) ? decodeNextFrame(reader, options, picture)
                                                             : LoadStatus::outOfMemory;
        if (run.status == LoadStatus::ok) run.frames.push_back(std::move(picture));
    }
    run.what = reader.problem.what;
    return run;
}

inline FrameRun everyFrameInMemory(const std::vector<uint8_t>& bytes, uint8_t background = 255) {
    PictureReader reader;
    return decodeEveryFrame(reader, openPictureInMemory(bytes.data(), bytes.size(), reader), background);
}

inline FrameRun everyFrameOfFile(const std::string& path, uint8_t background = 255) {
    PictureReader reader;
    return decodeEveryFrame(reader, openPicture(path.c_str(), reader), background);
}
