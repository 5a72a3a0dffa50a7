// The pictures of a run: every input file, with --frames every frame of an
// animation, with --tiles every tile, each made into its plane. The files'
// headers are all read first, so that the whole run's memory is known
// before any pixel is decoded; then each file is decoded and prepared in
// turn, with its loading lines on the console.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/run_options.h"
#include "load/load_picture.h"
#include "platform/byte_buffer.h"
#include "prepare/bit_plane.h"
#include "prepare/display_fit.h"

// A status for "go on" where the steps below return an exit status.
constexpr int kGoOn = -1;

// Most pictures one run makes: each costs a little bookkeeping besides its
// bytes, and a sheet cut into single pixels should be refused, not tried.
constexpr uint64_t kMostPictures = 1000000;

// One input file, as its header tells.
struct RunInput {
    const char* path = nullptr;
    PictureHeader header;   // the file's own size; frames counted with --frames
    bool fitting = false;   // fitted to the display (--size)
    DisplayFit fit;
    PlaneSize plane;        // of each picture it gives: the whole plane, or one tile
    uint64_t pictures = 1;  // frames times tiles
    uint32_t firstFrame = 0;  // frames before it are decoded (they make the ones after) but give no picture
    bool animated = false;    // the file has several frames
    std::vector<uint16_t> delays;  // of its frames in the set, in milliseconds
    uint64_t peakBytes = 0; // loading and preparing one frame
    ByteBuffer bytes;       // a small file's or a stream's bytes, kept from the first reading for the second
    uint64_t length = 0;    // of them
};

struct RunPictures {
    std::vector<RunInput> inputs;
    PictureReader first;           // the first file stays open: standard input can be read only once
    ByteBuffer planeMemory;        // one block for every plane of a set (see planesInOneBlock)
    uint64_t planeMemoryUsed = 0;
    std::vector<BitPlane> planes;  // every picture's, in order
    ByteBuffer spare;              // the last picture's pixel memory, free for the text
    uint64_t keptBytes = 0;        // the memory of every input's kept bytes
};

// Most memory the kept bytes of small files may take; beyond it a file is
// opened again when its turn comes.
constexpr uint64_t kMostKeptBytes = uint64_t{64} << 20;

// Whether the planes of the run share one block of memory: a set, whose
// planes (or tiles) are known from the headers. Many small planes each of
// its own would cost as many first touches of fresh memory.
bool planesInOneBlock(const std::vector<PlaneSize>& planned);

// Refuses an input (status 1): its red line and its reason.
int refuseInput(const char* path, const std::string& reason);
int refuseLoading(const char* path, LoadStatus status, const LoadProblem& problem);

// Ends a run whose memory cannot be had (status 1).
int outOfMemory(const char* subject, const std::string& reason);

// Reads every input's header (and counts its frames with --frames) and
// works out its pictures. Returns kGoOn, or the exit status of a refusal,
// which it has reported.
int readInputs(const std::vector<const char*>& paths, const RunOptions& options, const PrepareOptions& prepare,
               RunPictures& run);

// The size of every plane the run will make, in order.
std::vector<PlaneSize> plannedPlanes(const RunPictures& run);

// The run's files as a set's index names and delays tell them.
std::vector<SetSource> setSourcesOf(const RunPictures& run, const RunOptions& options);

// Decodes, fits and prepares every input's pictures into run.planes, as
// `planned` (plannedPlanes) sizes them, showing each file's loading lines,
// and the converting line before the last file's pictures are prepared.
// Returns kGoOn, or the exit status of a refusal, which it has reported.
int makePlanes(const RunOptions& options, const PrepareOptions& prepare, const std::vector<PlaneSize>& planned,
               RunPictures& run);
