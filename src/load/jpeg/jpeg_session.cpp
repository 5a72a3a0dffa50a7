/*
 * Runs libjpeg's decompressor over an InputStream and turns its fatal errors and corrupt-data
 * warnings into false returns. createJpegSession hooks up the callbacks, which find the session
 * again through client_data. The guarded calls then go in the library's order: header, dimensions
 * if wanted, start, rows, finish. Each arms the session's one jump buffer anew, since a buffer
 * armed by a function that has returned must not be jumped to.
 */
#include "load/jpeg/jpeg_session.h"

#include <new>

#include <jerror.h>

namespace {

JpegSession& sessionOf(j_common_ptr cinfo) { return *static_cast<JpegSession*>(cinfo->client_data); }

// Keeps the library's message and jumps back into the guarded function.
[[noreturn]] void onError(j_common_ptr cinfo) {
    JpegSession& s = sessionOf(cinfo);
    s.errorCode = cinfo->err->msg_code;
    (*cinfo->err->format_message)(cinfo, s.message);
    std::longjmp(s.jump, 1);
}

// Level -1 is a warning about corrupt data; the rest is tracing.
void onMessage(j_common_ptr cinfo, int level) {
    if (level < 0) onError(cinfo);
}

void silent(j_common_ptr) {}

void initSource(j_decompress_ptr) {}
void termSource(j_decompress_ptr) {}

// Hands the library the stream's buffered bytes as they are, no copy.
boolean fillInput(j_decompress_ptr cinfo) {
    JpegSession& s = sessionOf(reinterpret_cast<j_common_ptr>(cinfo));
    InputStream& in = *s.in;
    if (in.pos == in.len && !refill(in)) {
        s.endedEarly = true;
        ERREXIT(cinfo, JERR_INPUT_EOF);
    }
    // The library now reads straight from the stream's buffer, so that buffer must stay untouched
    // until the next fill. Moving pos to len counts all of it as used, which makes the next call
    // refill.
    s.source.next_input_byte = in.data + in.pos;
    s.source.bytes_in_buffer = in.len - in.pos;
    in.pos = in.len;
    return TRUE;
}

void skipInput(j_decompress_ptr cinfo, long count) {
    if (count <= 0) return;
    jpeg_source_mgr& source = *cinfo->src;
    size_t left = static_cast<size_t>(count);
    // With 300 bytes buffered and 700 to skip, 400 remain after the first turn and come off the
    // next fill. An exact fit leaves the buffer empty, for the library to fill when it needs more.
    while (left > source.bytes_in_buffer) {
        left -= source.bytes_in_buffer;
        source.bytes_in_buffer = 0;
        fillInput(cinfo);  // does not return at the end of the file
    }
    source.next_input_byte += left;
    source.bytes_in_buffer -= left;
}

void onProgress(j_common_ptr cinfo) {
    j_decompress_ptr d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMostJpegScans) {
        sessionOf(cinfo).tooManyScans = true;
        onError(cinfo);
    }
}

void clearFailure(JpegSession& s) {
    s.errorCode = 0;
    s.message[0] = '\0';
}

}  // namespace

JpegSession* createJpegSession(InputStream& in) {
    // The parentheses zero the struct, so both failure flags start false.
    JpegSession* s = new (std::nothrow) JpegSession();
    if (s == nullptr) return nullptr;
    s->in = &in;
    s->cinfo.err = jpeg_std_error(&s->errors);
    s->errors.error_exit = onError;
    s->errors.emit_message = onMessage;
    s->errors.output_message = silent;
    s->cinfo.client_data = s;
    if (setjmp(s->jump) != 0) {
        delete s;  // the library frees what it had taken before it failed
        return nullptr;
    }
    // This call clears cinfo except for err and client_data, so those two are set before it, and
    // src and progress after.
    jpeg_create_decompress(&s->cinfo);
    s->source.init_source = initSource;
    s->source.fill_input_buffer = fillInput;
    s->source.skip_input_data = skipInput;
    s->source.resync_to_restart = jpeg_resync_to_restart;
    s->source.term_source = termSource;
    s->cinfo.src = &s->source;
    s->progress.progress_monitor = onProgress;
    s->cinfo.progress = &s->progress;
    return s;
}

void destroyJpegSession(JpegSession* session) {
    if (session == nullptr) return;
    jpeg_destroy_decompress(&session->cinfo);
    delete session;
}

bool jpegReadHeader(JpegSession& s) {
    clearFailure(s);
    if (setjmp(s.jump) != 0) return false;
    jpeg_save_markers(&s.cinfo, JPEG_APP0 + 1, 0xFFFF);
    // The result needs no check: fillInput delivers bytes or jumps, so the library never suspends.
    // TRUE makes a file with tables but no image an error.
    jpeg_read_header(&s.cinfo, TRUE);
    return true;
}

bool jpegCalcOutputDimensions(JpegSession& s) {
    clearFailure(s);
    if (setjmp(s.jump) != 0) return false;
    jpeg_calc_output_dimensions(&s.cinfo);
    return true;
}

bool jpegStartDecompress(JpegSession& s) {
    clearFailure(s);
    if (setjmp(s.jump) != 0) return false;
    // For a progressive file this reads every scan, so the scan limit can already strike here.
    jpeg_start_decompress(&s.cinfo);
    return true;
}

bool jpegReadScanlines(JpegSession& s, uint8_t** rows, unsigned most, unsigned& got) {
    clearFailure(s);
    if (setjmp(s.jump) != 0) return false;
    // After a failure `got` keeps its old value.
    got = jpeg_read_scanlines(&s.cinfo, rows, most);
    return true;
}

bool jpegFinishDecompress(JpegSession& s) {
    clearFailure(s);
    if (setjmp(s.jump) != 0) return false;
    // The library reports an error here if rows are still unread.
    jpeg_finish_decompress(&s.cinfo);
    return true;
}
