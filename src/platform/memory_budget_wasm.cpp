// In the browser the run's memory is the WebAssembly heap: what it may still
// grow to, and what it holds free, since an earlier run's memory stays in the
// heap (a WebAssembly memory never shrinks) but is free for the next one.
// There are no containers or process limits.
#include <emscripten/heap.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>

#include "platform/memory_budget.h"

uint64_t memoryBudgetBytes(const MemorySources&) {
    const uint64_t most = emscripten_get_heap_max();
    const uint64_t top = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(sbrk(0)));
    const uint64_t freeInHeap = static_cast<uint64_t>(mallinfo().fordblks);
    const uint64_t held = top > freeInHeap ? top - freeInHeap : 0;
    return tighterLimit(most > held ? most - held : 1, memoryBudgetCap());
}

uint64_t cgroupMemoryLimit(const MemorySources&) { return 0; }

uint64_t availableMemory(const MemorySources&) { return 0; }
