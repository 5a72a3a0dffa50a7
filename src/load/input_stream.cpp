#include "load/input_stream.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/files.h"
#include "platform/seek.h"

InputStream::~InputStream() { closeInput(*this); }

bool openInput(InputStream& in, const char* path) {
    closeInput(in);
    std::FILE* file = openFile(path, "rb");
    return file != nullptr && attachInput(in, file);
}

bool attachInput(InputStream& in, std::FILE* file) {
    closeInput(in);
    in.file = file;
    // A file read whole gets a buffer of its own size, one of less than a
    // megabyte a small buffer: fresh memory costs a small run more than the
    // extra reads.
    const uint64_t size = fileSize(in.file);
    const size_t bufferSize = size < InputStream::kWholeFileSize ? static_cast<size_t>(size) + 1
                              : size < InputStream::kBufferSize  ? InputStream::kSmallFileBufferSize
                                                                 : InputStream::kBufferSize;
    if (!allocateBuffer(in.storage, bufferSize, false)) {
        closeInput(in);
        errno = ENOMEM;
        return false;
    }
    in.data = in.storage.data;
    // Our own buffer does the buffering; the C library's would copy twice.
    std::setvbuf(in.file, nullptr, _IONBF, 0);
    if (size < InputStream::kWholeFileSize) {
        // Read whole in one go and closed: a stream over memory from here
        // on, which costs a run over many small pictures no more calls.
        const size_t got = std::fread(in.storage.data, 1, static_cast<size_t>(size), in.file);
        const bool failed = std::ferror(in.file) != 0;
        const int error = errno;
        std::fclose(in.file);
        in.file = nullptr;
        if (failed) {
            closeInput(in);
            errno = error;
            return false;
        }
        in.memory = in.storage.data;
        in.len = got;
        in.end = got;
    }
    return true;
}

StreamRead readStreamUpTo(InputStream& in, std::FILE* file, uint64_t length, uint64_t limit) {
    if (!in.readOnce) {
        closeInput(in);
        in.readOnce = true;
        in.end = 0;
    }
    uint64_t held = in.end;
    // One byte past the limit tells that there is more than it allows.
    const uint64_t target = limit != 0 && length > limit ? limit + 1 : length;
    while (held < target) {
        if (held == in.storage.size) {
            // Doubling keeps the cost linear in the length, and growing in
            // place lets the stream take nearly all the memory there is.
            uint64_t room = held < 64 * 1024 ? 64 * 1024 : held * 2;
            if (room > target) room = target;
            // Near the end of the memory, smaller steps may still fit.
            while (!resizeWorkBuffer(in.storage, room)) {
                if (room - held < 1024 * 1024) return StreamRead::outOfMemory;
                room = held + (room - held) / 2;
            }
            in.memory = in.data = in.storage.data;
        }
        const uint64_t want = (target < in.storage.size ? target : in.storage.size) - held;
        const size_t got = std::fread(in.storage.data + held, 1, static_cast<size_t>(want), file);
        held += got;
        in.len = static_cast<size_t>(held);
        in.end = held;
        if (got < want) return std::ferror(file) ? StreamRead::failed : StreamRead::ended;
    }
    if (limit == 0 || held <= limit) return StreamRead::reachedLength;
    // Nothing of a stream refused is kept.
    closeInput(in);
    return StreamRead::beyondLimit;
}

void openMemory(InputStream& in, const uint8_t* bytes, size_t size) {
    closeInput(in);
    in.memory = in.data = bytes;
    in.len = size;
    in.end = size;
}

void closeInput(InputStream& in) {
    if (in.file != nullptr) std::fclose(in.file);
    in.storage.release();
    in.file = nullptr;
    in.data = in.memory = nullptr;
    in.bufferStart = 0;
    in.pos = in.len = 0;
    in.end = UINT64_MAX;
    in.readOnce = false;
}

namespace {

// Reads from the file at the current end of the buffer, noting where the
// file ends so that later reads there cost nothing.
size_t readFile(InputStream& in, void* dst, size_t n, uint64_t at) {
    if (in.file == nullptr || at >= in.end) return 0;
    size_t got = std::fread(dst, 1, n, in.file);
    if (got < n) in.end = at + got;
    return got;
}

}  // namespace

bool refill(InputStream& in) {
    if (in.file == nullptr) return false;  // memory holds everything from the start
    const uint64_t at = in.bufferStart + in.len;
    if (at >= in.end) return false;
    size_t got = readFile(in, in.storage.data, in.storage.size, at);
    if (got == 0) return false;
    in.bufferStart = at;
    in.pos = 0;
    in.len = got;
    return true;
}

size_t readBytes(InputStream& in, void* dst, size_t n) {
    uint8_t* out = static_cast<uint8_t*>(dst);
    size_t done = 0;
    while (done < n) {
        size_t avail = in.len - in.pos;
        if (avail > 0) {
            size_t take = avail < n - done ? avail : n - done;
            std::memcpy(out + done, in.data + in.pos, take);
            in.pos += take;
            done += take;
            continue;
        }
        if (in.file == nullptr) break;
        if (n - done >= in.storage.size) {
            // Large reads bypass the buffer.
            const uint64_t at = in.bufferStart + in.len;
            size_t got = readFile(in, out + done, n - done, at);
            in.bufferStart = at + got;
            in.pos = in.len = 0;
            done += got;
            break;
        }
        if (!refill(in)) break;
    }
    return done;
}

const uint8_t* readRow(InputStream& in, uint8_t* scratch, size_t n) {
    size_t got = 0;
    const uint8_t* row = readSpan(in, scratch, n, got);
    if (got < n) {  // short only when copied into scratch
        std::memset(scratch + got, 0, n - got);
        in.zeroFilled += n - got;
    }
    return row;
}

bool seekTo(InputStream& in, uint64_t offset) {
    if (offset >= in.bufferStart && offset <= in.bufferStart + in.len) {
        in.pos = static_cast<size_t>(offset - in.bufferStart);
        return true;
    }
    if (in.file == nullptr) {
        if (in.memory == nullptr) return false;
        const bool inside = offset <= in.end;
        in.bufferStart = inside ? 0 : offset;  // past the end: nothing more to read
        in.len = inside ? static_cast<size_t>(in.end) : 0;
        in.pos = inside ? static_cast<size_t>(offset) : 0;
        return true;
    }
    if (offset < in.end && !seekFile(in.file, offset)) return false;
    std::clearerr(in.file);
    in.bufferStart = offset;
    in.pos = in.len = 0;
    return true;
}

uint64_t currentPosition(const InputStream& in) { return in.bufferStart + in.pos; }

uint64_t streamLength(const InputStream& in) {
    if (in.end != UINT64_MAX || in.file == nullptr) return in.end;
    return fileSize(in.file);
}
