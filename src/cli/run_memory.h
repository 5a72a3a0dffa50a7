// What a whole run will hold at its peak, told from the picture's header
// before any pixel is decoded, so that a run that cannot fit is refused
// before it touches its memory.
#pragma once

#include <cstdint>
#include <vector>

#include "load/load_picture.h"
#include "prepare/bit_plane.h"
#include "prepare/display_fit.h"
#include "prepare/prepare_options.h"
#include "render/render_options.h"
#include "render/renderers.h"

// Bytes of the program itself besides its buffers (code, libraries, stack,
// small allocations), counted into every run.
constexpr uint64_t kProgramBytes = uint64_t{8} << 20;

// Up to this need a run does not look the limits up: every system this
// program runs on has that much to give, and a failed allocation is still
// reported as a refusal.
constexpr uint64_t kSmallRunBytes = uint64_t{16} << 20;

// The most the run holds at once: decoding (pixels, read buffer, decoder),
// fitting the display when `fit` is given (the decoded pixels, the canvas
// and the averaging rows), preparing (pixels, plane, working rows) and
// rendering (plane and text, the text in the pixels' memory when it fits
// there), plus kProgramBytes. UINT64_MAX when that cannot be held.
uint64_t runPeakBytes(const PictureReader& reader, const PrepareOptions& prepare, const Renderer& renderer,
                      const RenderOptions& render, const DisplayFit* fit = nullptr);

// What loading and preparing one picture (or one frame) holds at its peak:
// decoding, fitting when `fit` is given, and preparing, with what decoding
// keeps between frames when every frame is read, without the program
// itself. UINT64_MAX when that cannot be held.
uint64_t picturePeakBytes(const PictureReader& reader, const PrepareOptions& prepare, const DisplayFit* fit);

// What each picture of a set costs besides its plane's bytes: its plane's
// record in the run's list, and its size in the lists that planning,
// preparing and rendering make of them. A sheet cut into a million tiles
// holds a million of each.
constexpr uint64_t kBytesPerSetPicture = sizeof(BitPlane) + 3 * sizeof(PlaneSize);

// What a set form of its own (a c header, an LVGL file) takes for each
// picture while it says which picture is which: the index name, its place
// among the names taken, and the comment and macro lines as their text
// grows, once to size the text and once to write it. A bound, measured
// with a sheet cut into a million tiles.
constexpr uint64_t kBytesPerIndexedPicture = 512;

// The most a run over several pictures holds at once: the largest picture's
// loading and preparing, the planes of all pictures (kept until the text is
// made; in one block when `oneBlock`) with kBytesPerSetPicture each, the
// `textBytes` of the output, and kProgramBytes. A plane holds `planeBytes`
// bytes a pixel.
uint64_t setPeakBytes(uint64_t largestPicturePeak, const std::vector<PlaneSize>& planes, uint64_t textBytes,
                      bool oneBlock, uint32_t planeBytes = 1);
