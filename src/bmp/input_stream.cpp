/*
 * Buffered reading of a file with cheap short seeks. The buffer holds len bytes that start at file
 * offset bufferStart, and pos is the next unread one, so the logical position is bufferStart +
 * pos. The underlying file stands at bufferStart + len, and every function that reads or seeks
 * must keep that true.
 */
#include "bmp/input_stream.h"

#include <cstring>

namespace {

bool seekFile(std::FILE* f, uint64_t offset) {
#ifdef _WIN32
    if (offset > static_cast<uint64_t>(INT64_MAX)) return false;
    return _fseeki64(f, static_cast<long long>(offset), SEEK_SET) == 0;
#else
    // Checked before the cast, since a larger offset would not fit the signed type.
    if (offset > static_cast<uint64_t>(INT64_MAX)) return false;
    return fseeko(f, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

}  // namespace

InputStream::~InputStream() { closeInput(*this); }

bool openInput(InputStream& in, const char* path) {
    // Lets a stream that is already open be used again for another file.
    closeInput(in);
    in.file = std::fopen(path, "rb");
    if (in.file == nullptr) return false;
    if (!allocateBuffer(in.buffer, InputStream::kBufferSize, false)) {
        closeInput(in);
        return false;
    }
    // Our own buffer does the buffering; the C library's would copy twice.
    std::setvbuf(in.file, nullptr, _IONBF, 0);
    return true;
}

// May be called on a stream that is already closed, as the destructor does after an explicit
// close.
void closeInput(InputStream& in) {
    if (in.file != nullptr) std::fclose(in.file);
    in.buffer.release();
    in.file = nullptr;
    in.bufferStart = 0;
    in.pos = in.len = 0;
}

bool refill(InputStream& in) {
    if (in.file == nullptr) return false;
    // Advances by len, not pos, so any unread bytes are skipped; call it only once the buffer is
    // used up.
    in.bufferStart += in.len;
    in.pos = 0;
    in.len = std::fread(in.buffer.data, 1, InputStream::kBufferSize, in.file);
    return in.len > 0;
}

size_t readBytes(InputStream& in, void* dst, size_t n) {
    uint8_t* out = static_cast<uint8_t*>(dst);
    size_t done = 0;
    while (done < n) {
        size_t avail = in.len - in.pos;
        if (avail > 0) {
            size_t take = avail < n - done ? avail : n - done;
            std::memcpy(out + done, in.buffer.data + in.pos, take);
            in.pos += take;
            done += take;
            continue;
        }
        if (in.file == nullptr) break;
        if (n - done >= InputStream::kBufferSize) {
            // Large reads bypass the buffer.
            in.bufferStart += in.len;
            in.pos = in.len = 0;
            // One call is enough: fread comes back short only at the end of the file or on an
            // error.
            size_t got = std::fread(out + done, 1, n - done, in.file);
            in.bufferStart += got;
            done += got;
            break;
        }
        if (!refill(in)) break;
    }
    return done;
}

// scratch must hold n bytes, but the row may lie elsewhere, so callers must use the returned
// pointer.
const uint8_t* readRow(InputStream& in, uint8_t* scratch, size_t n) {
    size_t got = 0;
    const uint8_t* row = readSpan(in, scratch, n, got);
    if (got < n) std::memset(scratch + got, 0, n - got);  // short only when copied into scratch
    return row;
}

bool seekTo(InputStream& in, uint64_t offset) {
    if (in.file == nullptr) return false;
    // A target within the buffer only moves pos. The end itself counts too: pos then equals len,
    // and the next read continues from where the file already stands.
    if (offset >= in.bufferStart && offset <= in.bufferStart + in.len) {
        in.pos = static_cast<size_t>(offset - in.bufferStart);
        return true;
    }
    // On failure the buffer and position stay as they were.
    if (!seekFile(in.file, offset)) return false;
    std::clearerr(in.file);
    in.bufferStart = offset;
    in.pos = in.len = 0;
    return true;
}

uint64_t currentPosition(const InputStream& in) { return in.bufferStart + in.pos; }

