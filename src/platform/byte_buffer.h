// An owned, heap-allocated byte array whose allocation can fail without
// throwing.
//
// Large buffers are mapped straight from the operating system: on Linux in
// 2 MiB-aligned regions marked for transparent huge pages, because first
// touching fresh memory page by page costs far more than the conversion
// itself. Such memory arrives zeroed, so asking for zeroed memory costs
// nothing extra there.
#pragma once

#include <cstddef>
#include <cstdint>

struct ByteBuffer {
    uint8_t* data = nullptr;
    size_t size = 0;

    ByteBuffer() = default;
    ByteBuffer(ByteBuffer&& other) noexcept { *this = static_cast<ByteBuffer&&>(other); }
    ByteBuffer& operator=(ByteBuffer&& other) noexcept;
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;
    ~ByteBuffer() { release(); }

    void release();

    // How the memory was obtained, for release().
    void* mapping = nullptr;
    size_t mappingSize = 0;
    bool borrowed = false;  // part of another buffer's memory: release() only forgets it
};

// A buffer over `size` bytes of memory that another buffer owns and keeps
// for longer. allocateBuffer writes such a buffer in place when it asks for
// the same size, not zeroed: that is how many small pictures share one block.
ByteBuffer borrowBytes(uint8_t* data, size_t size);

// Replaces the buffer's contents with `size` bytes (zeroed when `zeroed`).
// Returns false, leaving the buffer empty, when the memory cannot be had.
// A size of 0 succeeds with no allocation.
bool allocateBuffer(ByteBuffer& buffer, uint64_t size, bool zeroed);

// The memory allocateBuffer takes for `size` bytes, as the system counts it
// (a mapping's whole huge pages and its alignment slack included).
uint64_t bufferFootprint(uint64_t size);

// Bytes all buffers hold now, and the most they held at once since the
// last reset (as bufferFootprint counts them): how the memory a run was
// promised is checked against what it takes.
uint64_t bufferBytesHeld();
uint64_t bufferPeakBytes();
void resetBufferPeak();

// The same from ordinary pages only: for working buffers of a few hundred
// KiB, of which a whole huge page would be mostly waste.
bool allocateWorkBuffer(ByteBuffer& buffer, uint64_t size, bool zeroed);

// Makes a buffer of allocateWorkBuffer (or an empty one) `size` bytes long,
// keeping its bytes; those added are not zeroed. A large buffer grows in
// place where the system can move its pages, so that growing it never
// needs its old and new memory at once. Returns false, leaving the buffer
// as it was, when the memory cannot be had.
bool resizeWorkBuffer(ByteBuffer& buffer, uint64_t size);
