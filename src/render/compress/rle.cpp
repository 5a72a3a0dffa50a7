#include "render/compress/rle.h"

#include <cstring>

namespace {

constexpr uint32_t kMostBlocks = 127;  // in one packet of either kind
constexpr uint8_t kCopy = 0x80;
constexpr uint32_t kMostBlockBytes = 8;

uint64_t blockCount(uint64_t size, uint32_t blockBytes) { return (size + blockBytes - 1) / blockBytes; }

// Block i of the data, the last one padded with zeros in `padded`.
struct Blocks {
    const uint8_t* data;
    uint64_t size;
    uint32_t bytes;
    uint64_t count;
    uint8_t last[kMostBlockBytes];

    Blocks(const uint8_t* d, uint64_t s, uint32_t b) : data(d), size(s), bytes(b), count(blockCount(s, b)), last() {
        if (count > 0) std::memcpy(last, data + (count - 1) * bytes, static_cast<size_t>(size - (count - 1) * bytes));
    }
    const uint8_t* at(uint64_t i) const { return i + 1 == count ? last : data + i * bytes; }
    bool same(uint64_t i, uint64_t j) const { return std::memcmp(at(i), at(j), bytes) == 0; }
};

}  // namespace

uint64_t rleBound(uint64_t size, uint32_t blockBytes) {
    const uint64_t blocks = blockCount(size, blockBytes);
    return blocks * blockBytes + (blocks + kMostBlocks - 1) / kMostBlocks;
}

uint64_t rleWorkBytes(uint64_t size, uint32_t blockBytes) { return blockCount(size, blockBytes); }

uint64_t rleEncode(const uint8_t* data, uint64_t size, uint32_t blockBytes, uint8_t* work, uint8_t* out) {
    if (blockBytes == 0 || blockBytes > kMostBlockBytes) return 0;
    const Blocks blocks(data, size, blockBytes);
    const uint64_t n = blocks.count;
    const bool padded = size % blockBytes != 0;
    const int64_t b = blockBytes;

    // cost[i]: the fewest bytes for the first i blocks, kept for the last
    // 128 boundaries (no packet reaches further back). A copy of blocks j..i-1
    // costs cost[j] - j b + 1 + i b, so the best start is the least
    // cost[j] - j b in the window: a queue of starts with rising values (the
    // earliest of equal ones first). A repeat may start anywhere in the run
    // of equal blocks ending at i-1; cost never falls as i grows, so its best
    // start is the earliest one allowed.
    // work[i - 1] is the control byte of the packet that ends at block i.
    uint64_t cost[128];
    uint64_t queue[128];
    size_t head = 0, length = 0;
    uint64_t runStart = 0;
    cost[0] = 0;
    auto keyOf = [&](uint64_t j) { return static_cast<int64_t>(cost[j & 127]) - static_cast<int64_t>(j) * b; };
    for (uint64_t i = 1; i <= n; ++i) {
        const uint64_t j = i - 1;
        while (length > 0 && keyOf(queue[(head + length - 1) & 127]) > keyOf(j)) --length;
        queue[(head + length++) & 127] = j;
        const uint64_t earliest = i > kMostBlocks ? i - kMostBlocks : 0;
        while (queue[head] < earliest) {
            head = (head + 1) & 127;
            --length;
        }
        if (i >= 2 && !blocks.same(i - 1, i - 2)) runStart = i - 1;
        const uint64_t copyStart = queue[head];
        const int64_t copyCost = keyOf(copyStart) + 1 + static_cast<int64_t>(i) * b;
        const uint64_t repeatStart = runStart > earliest ? runStart : earliest;
        const int64_t repeatCost = static_cast<int64_t>(cost[repeatStart & 127]) + 1 + b;
        if ((i < n || !padded) && repeatCost <= copyCost) {
            cost[i & 127] = static_cast<uint64_t>(repeatCost);
            work[i - 1] = static_cast<uint8_t>(i - repeatStart);
        } else {
            cost[i & 127] = static_cast<uint64_t>(copyCost);
            work[i - 1] = static_cast<uint8_t>(kCopy + (i - copyStart));
        }
    }
    // Back from the end, each packet's control byte moved to its first block
    // (nothing before that block is read again), then written front to back.
    for (uint64_t i = n; i > 0;) {
        const uint8_t control = work[i - 1];
        i -= control & 0x7F;
        work[i] = control;
    }
    uint8_t* const start = out;
    for (uint64_t i = 0; i < n;) {
        const uint8_t control = work[i];
        const uint64_t count = control & 0x7F;
        *out++ = control;
        if (control < kCopy) {
            std::memcpy(out, blocks.at(i), blockBytes);
            out += blockBytes;
        } else {
            // Whole blocks straight from the data; the padded last one from its copy.
            const uint64_t whole = i + count == n && padded ? count - 1 : count;
            std::memcpy(out, data + i * blockBytes, static_cast<size_t>(whole * blockBytes));
            out += whole * blockBytes;
            if (whole < count) {
                std::memcpy(out, blocks.last, blockBytes);
                out += blockBytes;
            }
        }
        i += count;
    }
    return static_cast<uint64_t>(out - start);
}
