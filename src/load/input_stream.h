// Buffered binary input from a file or from memory: bulk reads, absolute
// seeks, position queries. Reads past the end deliver fewer bytes (or none);
// offsets are 64-bit so files larger than 2 GiB seek correctly everywhere.
// Once the end of a file has been seen, nothing more is asked of the system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/byte_buffer.h"

struct InputStream {
    // Large enough that most rows lie wholly inside it and need no copy.
    static constexpr size_t kBufferSize = 1024 * 1024;
    // A file smaller than this is read whole when it is opened.
    static constexpr uint64_t kWholeFileSize = 64 * 1024;
    // The buffer of a file between the two: the pixels' memory is most of a
    // small run's fresh memory, and a buffer the file's size would nearly
    // double it, for rows that are read once.
    static constexpr size_t kSmallFileBufferSize = 16 * 1024;

    std::FILE* file = nullptr;      // null for a stream over memory
    const uint8_t* memory = nullptr;  // the bytes of a stream over memory
    ByteBuffer storage;             // the read buffer of a file stream
    const uint8_t* data = nullptr;  // the bytes at bufferStart: storage, or the memory itself
    uint64_t bufferStart = 0;       // stream offset of data[0]
    size_t pos = 0;                 // next unread byte in data
    size_t len = 0;                 // valid bytes in data
    uint64_t end = UINT64_MAX;      // the stream's length, once known
    uint64_t zeroFilled = 0;        // bytes readRow made up past the end of the file
    bool readOnce = false;          // read from a stream that gives its bytes only once (a pipe, a device)

    InputStream() = default;
    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;
    ~InputStream();
};

// Returns false when the file cannot be opened (or no buffer be had, or
// a small file, which is read whole at once, cannot be read).
bool openInput(InputStream& in, const char* path);

// The same for a file already open, which the stream then owns.
bool attachInput(InputStream& in, std::FILE* file);

// How reading a stream into memory ended.
enum class StreamRead { ended, reachedLength, beyondLimit, failed, outOfMemory };

// Pictures are read with seeks, and a pipe or a device has none, nor can it
// be read a second time: such a stream is read into the stream's own memory
// (readOnce). Reads on from `file` after what the stream already holds,
// until the file ends (ended) or the stream holds `length` bytes
// (reachedLength). With a `limit` (0: none), more than `limit` bytes in all
// are refused (beyondLimit) as soon as they arrive; the memory grows by
// doubling as the bytes come, never past what is needed. The file stays
// open; errno tells why reading failed.
StreamRead readStreamUpTo(InputStream& in, std::FILE* file, uint64_t length, uint64_t limit);

// A stream over `size` bytes of memory that outlive it; nothing is copied.
void openMemory(InputStream& in, const uint8_t* bytes, size_t size);

void closeInput(InputStream& in);

// Reads up to n bytes; returns how many arrived (fewer only at end of file).
size_t readBytes(InputStream& in, void* dst, size_t n);

// The next `n` bytes: a view into the stream's buffer when they lie there
// whole, otherwise copied into `scratch` (room for n bytes). `got` tells how
// many arrived (fewer only at end of file).
inline const uint8_t* readSpan(InputStream& in, uint8_t* scratch, size_t n, size_t& got) {
    if (in.len - in.pos >= n) {
        const uint8_t* span = in.data + in.pos;
        in.pos += n;
        got = n;
        return span;
    }
    got = readBytes(in, scratch, n);
    return scratch;
}

// As readSpan, with the bytes missing at the end of the file read as zero
// (and counted in zeroFilled).
const uint8_t* readRow(InputStream& in, uint8_t* scratch, size_t n);

// Moves to an absolute offset; beyond the end of the file later reads
// simply deliver nothing. Returns false if the offset cannot be reached.
bool seekTo(InputStream& in, uint64_t offset);

uint64_t currentPosition(const InputStream& in);

// The stream's length in bytes: a file's size, or what memory holds;
// UINT64_MAX when it cannot be told.
uint64_t streamLength(const InputStream& in);

// Refills the buffer from the current position; returns false at end of file.
bool refill(InputStream& in);

// One byte, or -1 at end of file.
inline int readByte(InputStream& in) {
    if (in.pos == in.len && !refill(in)) return -1;
    return in.data[in.pos++];
}
