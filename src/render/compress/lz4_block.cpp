#include "render/compress/lz4_block.h"

#include <lz4.h>
#include <lz4hc.h>

namespace {

constexpr uint64_t kStateAlignment = 64;

}  // namespace

uint64_t lz4Bound(uint64_t size) {
    if (size > static_cast<uint64_t>(LZ4_MAX_INPUT_SIZE)) return UINT64_MAX;
    return static_cast<uint64_t>(LZ4_compressBound(static_cast<int>(size)));
}

uint64_t lz4WorkBytes() { return static_cast<uint64_t>(LZ4_sizeofStateHC()) + kStateAlignment; }

uint64_t lz4Encode(const uint8_t* data, uint64_t size, uint8_t* work, uint8_t* out) {
    const uint64_t bound = lz4Bound(size);
    if (bound == UINT64_MAX) return 0;
    // The state given to the encoder, not taken by it: its memory is counted
    // with the run's, and a failure to have it is the run's to report.
    const uintptr_t at = reinterpret_cast<uintptr_t>(work);
    uint8_t* const state = work + (kStateAlignment - at % kStateAlignment) % kStateAlignment;
    // No data still makes a block (its one token), from an address liblz4 can hold.
    const uint8_t nothing = 0;
    if (size == 0) data = &nothing;
    const int written = LZ4_compress_HC_extStateHC(state, reinterpret_cast<const char*>(data),
                                                   reinterpret_cast<char*>(out), static_cast<int>(size),
                                                   static_cast<int>(bound), LZ4HC_CLEVEL_MAX);
    return written > 0 ? static_cast<uint64_t>(written) : 0;
}
