// libjpeg's decompressor with our own error, source and progress managers.
//
// libjpeg reports a fatal error by calling error_exit, which must not
// return: ours jumps back (longjmp) into the guarded function that made the
// library call. Those functions are plain C-like code holding nothing with a
// destructor, and the jump never leaves them, so no C++ frame is skipped.
// Corrupt-data warnings end decoding the same way: a damaged file is refused,
// not shown with made-up pixels.
#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>

#include "load/input_stream.h"

// A progressive file may have any number of scans, each pass over all of
// its data; more than this many is taken for a damaged (or hostile) file.
constexpr int kMostJpegScans = 500;

struct JpegSession {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    jpeg_source_mgr source;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    InputStream* in;
    // Why the last guarded call failed.
    bool endedEarly;    // the file ended before the picture did
    bool tooManyScans;  // more than kMostJpegScans scans
    int errorCode;      // the library's message code (an error or a warning)
    char message[JMSG_LENGTH_MAX];  // the library's own words for it
};

// A decompressor reading from `in` at its current position; nullptr when
// there is no memory for it.
JpegSession* createJpegSession(InputStream& in);
void destroyJpegSession(JpegSession* session);

// Each returns false when the library failed; the session says why.
// jpeg_read_header, keeping the APP1 markers (EXIF) for the caller.
bool jpegReadHeader(JpegSession& s);
bool jpegCalcOutputDimensions(JpegSession& s);
bool jpegStartDecompress(JpegSession& s);
// Up to `most` rows into `rows`; `got` tells how many came.
bool jpegReadScanlines(JpegSession& s, uint8_t** rows, unsigned most, unsigned& got);
bool jpegFinishDecompress(JpegSession& s);
