// An owned, heap-allocated byte array whose allocation can fail without
// throwing. Large buffers come straight from the operating system, so asking
// for zeroed memory costs nothing extra there; buffers that are fully
// overwritten are requested without zeroing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

struct FreeDeleter {
    void operator()(uint8_t* p) const { std::free(p); }
};

struct ByteBuffer {
    std::unique_ptr<uint8_t[], FreeDeleter> data;
    size_t size = 0;
};

// Replaces the buffer's contents with `size` bytes (zeroed when `zeroed`).
// Returns false, leaving the buffer empty, when the memory cannot be had.
// A size of 0 succeeds with no allocation.
inline bool allocateBuffer(ByteBuffer& buffer, uint64_t size, bool zeroed) {
    buffer.data.reset();
    buffer.size = 0;
    if (size == 0) return true;
    if (size > SIZE_MAX) return false;
    void* p = zeroed ? std::calloc(static_cast<size_t>(size), 1)
                     : std::malloc(static_cast<size_t>(size));
    if (p == nullptr) return false;
    buffer.data.reset(static_cast<uint8_t*>(p));
    buffer.size = static_cast<size_t>(size);
    return true;
}
