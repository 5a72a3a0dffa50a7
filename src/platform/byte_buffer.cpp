/*
 * Obtains, resizes and frees the memory behind ByteBuffer while counting the bytes held. On Linux,
 * allocateBuffer maps large sizes and passes smaller ones to allocateWorkBuffer, which uses the C
 * heap; elsewhere the heap serves both. The fields mapping and borrowed record the origin, and
 * release() relies on them to undo the right kind of allocation.
 */
#include "platform/byte_buffer.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

uint64_t held = 0;
uint64_t peak = 0;

void hold(uint64_t bytes) {
    held += bytes;
    if (held > peak) peak = held;
}

#if defined(__linux__)
constexpr size_t kHugePage = size_t{2} << 20;
// From this size on a buffer gets its own huge-page region; the rounding up
// to whole huge pages then costs at most a few MiB in all.
constexpr size_t kMapThreshold = size_t{256} << 10;

// Maps `size` bytes rounded up to whole huge pages, at a huge-page boundary.
uint8_t* mapHugePages(size_t size, void*& mapping, size_t& mappingSize) {
    // Leaves room for the rounding and the extra page below, whose sums could otherwise wrap
    // around.
    if (size > SIZE_MAX - 2 * kHugePage) return nullptr;
    const size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
    // The extra huge page guarantees an aligned start: 3 MiB rounds up to 4 MiB and maps 6 MiB.
    mappingSize = rounded + kHugePage;
    mapping = mmap(nullptr, mappingSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) {
        mapping = nullptr;
        return nullptr;
    }
    // Moves the start up to the next 2 MiB boundary, by less than one huge page, so the rounded
    // size still fits in the mapping.
    const uintptr_t start = (reinterpret_cast<uintptr_t>(mapping) + kHugePage - 1) & ~(kHugePage - 1);
    uint8_t* aligned = reinterpret_cast<uint8_t*>(start);
    madvise(aligned, rounded, MADV_HUGEPAGE);  // only a hint: without it pages are just smaller
    return aligned;
}
#endif

}  // namespace

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept {
    if (this != &other) {
        release();
        data = other.data;
        size = other.size;
        mapping = other.mapping;
        mappingSize = other.mappingSize;
        borrowed = other.borrowed;
        // The source must forget the memory, or its destructor would free it a second time.
        other.data = nullptr;
        other.size = 0;
        other.mapping = nullptr;
        other.mappingSize = 0;
        other.borrowed = false;
    }
    return *this;
}

void ByteBuffer::release() {
    // Borrowed memory was not counted in held for this view, and its owner frees it.
    if (borrowed) {
        data = nullptr;
        size = 0;
        borrowed = false;
        return;
    }
    // Takes off exactly what hold() added: the whole mapping or the heap size, and 0 for an empty
    // buffer.
    held -= mapping != nullptr ? mappingSize : size;
#if defined(__linux__)
    if (mapping != nullptr) {
        // Unmapping needs the original address and size; data may point further in because of the
        // alignment.
        munmap(mapping, mappingSize);
    } else {
        std::free(data);
    }
#else
    std::free(data);
#endif
    data = nullptr;
    size = 0;
    mapping = nullptr;
    mappingSize = 0;
}

ByteBuffer borrowBytes(uint8_t* data, size_t size) {
    ByteBuffer view;
    view.data = data;
    view.size = size;
    view.borrowed = true;
    return view;
}

bool allocateBuffer(ByteBuffer& buffer, uint64_t size, bool zeroed) {
    // A matching view stays in place with its present bytes; any other request drops the view and
    // gets memory of its own.
    if (buffer.borrowed && buffer.size == size && size != 0 && !zeroed) return true;
#if defined(__linux__)
    // Freed before the new allocation, so the old and new memory do not add up in the peak.
    buffer.release();
    if (size > SIZE_MAX) return false;
    const size_t n = static_cast<size_t>(size);
    if (n >= kMapThreshold) {
        buffer.data = mapHugePages(n, buffer.mapping, buffer.mappingSize);  // zeroed by the system
        if (buffer.data == nullptr) return false;
        buffer.size = n;
        hold(buffer.mappingSize);
        return true;
    }
#endif
    return allocateWorkBuffer(buffer, size, zeroed);
}

uint64_t bufferFootprint(uint64_t size) {
#if defined(__linux__)
    if (size >= kMapThreshold) {
        if (size > SIZE_MAX - 2 * kHugePage) return UINT64_MAX;
        // Must match the sum in mapHugePages: 256 KiB counts as 2 + 2 = 4 MiB.
        return (size + kHugePage - 1) / kHugePage * kHugePage + kHugePage;
    }
#endif
    return size;
}

bool allocateWorkBuffer(ByteBuffer& buffer, uint64_t size, bool zeroed) {
    buffer.release();
    if (size == 0) return true;
    if (size > SIZE_MAX) return false;
    const size_t n = static_cast<size_t>(size);
    void* p = zeroed ? std::calloc(n, 1) : std::malloc(n);
    if (p == nullptr) return false;
    buffer.data = static_cast<uint8_t*>(p);
    buffer.size = n;
    hold(n);
    return true;
}

bool resizeWorkBuffer(ByteBuffer& buffer, uint64_t size) {
    if (buffer.data == nullptr) return allocateWorkBuffer(buffer, size, false);
    // realloc accepts heap blocks only, so mapped and borrowed memory is refused.
    if (buffer.mapping != nullptr || buffer.borrowed || size == 0 || size > SIZE_MAX) return false;
    // realloc moves a large block's pages instead of copying them (mremap on Linux).
    void* p = std::realloc(buffer.data, static_cast<size_t>(size));
    // A failed realloc leaves the old block valid, so the buffer and the count stay as they are.
    if (p == nullptr) return false;
    // The old size comes off first, so that the peak sees the new size and not the sum of both.
    held -= buffer.size;
    hold(size);
    buffer.data = static_cast<uint8_t*>(p);
    buffer.size = static_cast<size_t>(size);
    return true;
}

uint64_t bufferBytesHeld() { return held; }
uint64_t bufferPeakBytes() { return peak; }
// Starts from what is still held, since live buffers count towards the next peak.
void resetBufferPeak() { peak = held; }
