// Loading a picture of any format we read, chosen by the file's first bytes,
// in two steps: the header first, which tells what the picture will be and
// what decoding it will take, then the pixels, into memory the caller has
// judged affordable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "load/bmp/bmp_loader.h"
#include "load/gif/gif_loader.h"
#include "load/input_stream.h"
#include "load/jpeg/jpeg_loader.h"
#include "load/netpbm/netpbm_loader.h"
#include "load/picture.h"
#include "load/png/png_loader.h"
#include "load/webp/webp_loader.h"
#include "load/xbm/xbm_loader.h"

// An open picture file whose header has been read.
struct PictureReader {
    InputStream in;
    PictureHeader header;
    BmpReader bmp;  // for PictureFormat::bmp
    PngReader png;  // for PictureFormat::png
    JpegReader jpeg;  // for PictureFormat::jpeg
    GifReader gif;  // for PictureFormat::gif
    WebpReader webp;  // for PictureFormat::webp
    NetpbmReader netpbm;  // for PictureFormat::netpbm
    XbmReader xbm;        // for PictureFormat::xbm
    LoadProblem problem;  // what went wrong, or what decoding had to make up
    uint32_t framesDecoded = 0;  // by decodeNextFrame
    // Set by countFrames: whether the file has more than one frame, and the
    // display time of each counted frame in milliseconds (0 for a still).
    bool animated = false;
    std::vector<uint16_t> frameDelays;
};

// The formats pictures are read from, for messages: "BMP and PNG".
std::string readableFormats();

// One line per format read, for --help.
std::string inputFormatHelpLines();

// True for "-", the name of standard input.
bool isStandardInputPath(const char* path);

// Opens `path` (UTF-8; "-" for standard input) and reads its picture's
// header. Standard input, a FIFO, a device, anything that is no regular
// file is read once, into memory: up to the length its header declares, or
// up to `streamLimit` bytes (0: the memory budget), more being refused
// (outOfMemory, with problem.streamLimit); one that does not start like a
// picture is refused after its first bytes.
LoadStatus openPicture(const char* path, PictureReader& reader, uint64_t streamLimit = 0);

// The same for a file already in memory (tests, the fuzz target); the bytes
// must outlive the reader.
LoadStatus openPictureInMemory(const uint8_t* bytes, size_t size, PictureReader& reader);

// Bytes that decoding the reader's picture holds at its peak: the pixels,
// the read buffer and the decoder's own working memory, as the system
// counts them; UINT64_MAX when that cannot be held.
uint64_t decodePeakBytes(const PictureReader& reader);

// Before allocatePicture: asks for the picture decoded at 1/denominator of
// its size (1, 2, 4 or 8), which saves most of the decoding of a large
// photo that will be shrunk anyway, and sizes reader.header as it will be
// decoded (upright). False, with nothing changed, for a format that cannot
// (all but JPEG) or another denominator.
bool reducePicture(PictureReader& reader, uint32_t denominator);

// Sizes `picture` by the header and gives it zeroed pixels (none for an
// empty picture). Returns false when the memory cannot be had.
bool allocatePicture(const PictureHeader& header, Picture& picture);

// Decodes the pixels into `picture`, which allocatePicture has prepared,
// and closes the file.
LoadStatus decodePicture(PictureReader& reader, const LoadOptions& options, Picture& picture);

// For a run over every frame: counts the frames of the opened picture into
// reader.header.frames without decoding pixel data (1 for every format but
// GIF and WebP, and for a still WebP), and makes decodePeakBytes count what
// decoding every frame holds (a GIF's running screen, and the copy of it
// that disposal to the previous screen needs; the WebP animation decoder's
// canvases). A GIF whose data ends where a record would start, after at
// least one whole frame, has the frames before its end; one that ends or
// breaks inside a record is refused. Refused: frames that cannot be counted
// (damaged, with the reason in reader.problem).
// Frames after `lastFrame` (counted from 0) are neither counted nor
// decoded. Sets reader.animated and reader.frameDelays: a GIF frame's delay
// times 10, a WebP frame's duration, at most 65535; one 0 for a still.
LoadStatus countFrames(PictureReader& reader, uint64_t lastFrame = UINT64_MAX);

// For a run over every frame, after countFrames: the bytes decoding keeps
// held from one frame to the next, while each frame is prepared and
// rendered (the read buffer, a GIF's screens and decoder, the WebP
// animation decoder's canvases and the file's copy); 0 for a picture of
// one frame. The later stages of such a run hold this besides their own.
uint64_t framesHeldBytes(const PictureReader& reader);

// Decodes the next frame (0, 1, 2 ... in order, after countFrames) into
// `picture`, which allocatePicture(reader.header, picture) has prepared for
// that frame: the picture after the frame is drawn, laid over
// options.background. For a picture of one frame this is decodePicture;
// a frame of several writes every pixel, so its memory need not be zeroed.
// Closes the file after the last frame, or when refused; a call after
// that is refused (outOfMemory, as for a closed file).
LoadStatus decodeNextFrame(PictureReader& reader, const LoadOptions& options, Picture& picture);

// All of it in one go, refusing (tooLarge) a picture whose decoding would
// hold more than options.memoryBudget bytes.
LoadStatus loadPicture(const char* path, const LoadOptions& options, Picture& picture);
LoadStatus loadPictureFromMemory(const uint8_t* bytes, size_t size, const LoadOptions& options, Picture& picture);
