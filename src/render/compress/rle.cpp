#include "render/compress/rle.h"

#include <cstring>

namespace {

constexpr uint32_t kMostBlocks = 127;  // in one packet of either kind
constexpr uint8_t kCopy = 0x80;
constexpr uint32_t kMostBlockBytes = 8;

uint64_t blockCount(uint64_t size, uint32_t blockBytes) { return (size + blockBytes - 1) / blockBytes; }

// Block i of the data, the last one padded with zeros in `last`.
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

namespace {

// The packet that ends at each boundary, as its control byte in work[i - 1];
// one pass over the blocks, the block size fixed so that comparing two blocks
// is a load or two, not a call.
template <uint32_t B>
void choosePackets(const Blocks& blocks, bool padded, uint8_t* work) {
    const uint64_t n = blocks.count;
    const uint8_t* const data = blocks.data;
    // cost[i]: the fewest bytes for the first i blocks, kept for the last
    // 128 boundaries (no packet reaches further back). A copy of blocks j..i-1
    // costs cost[j] - j B + 1 + i B, so the best start is the least
    // key = cost[j] - j B in the window: a queue of starts with rising keys
    // (the earliest of equal ones first). A repeat may start anywhere in the
    // run of equal blocks ending at i-1; cost never falls as i grows, so its
    // best start is the earliest one allowed. The queue is kept as groups of
    // consecutive starts of one key (first, last, key): the stretches between
    // equal blocks join it, and leave it, as one group each.
    uint64_t cost[128];
    uint64_t groupFirst[128], groupLast[128];
    int64_t groupKey[128];
    size_t head = 0, groups = 0;
    // The queue's ends, also kept out of memory: each step reads them.
    uint64_t front = 0;
    int64_t frontKey = 0, backKey = 0;
    uint64_t runStart = 0;
    uint64_t previous = 0;  // cost[i - 1]
    cost[0] = 0;
    const uint64_t whole = padded ? n - 1 : n;  // blocks read straight from the data
    const auto push = [&](uint64_t j, int64_t key) {
        if (groups > 0 && backKey > key) {
            do --groups;
            while (groups > 0 && groupKey[(head + groups - 1) & 127] > key);
        }
        const size_t slot = (head + groups) & 127;
        groupFirst[slot] = j;
        groupLast[slot] = j;
        groupKey[slot] = key;
        backKey = key;
        if (groups++ == 0) {
            front = j;
            frontKey = key;
        }
    };
    // Blocks k - 1 and k - 2 differ (2 <= k <= whole).
    const auto differs = [&](uint64_t k) { return std::memcmp(data + (k - 1) * B, data + (k - 2) * B, B) != 0; };
    for (uint64_t i = 1; i <= n;) {
        const uint64_t j = i - 1;
        const int64_t key = static_cast<int64_t>(previous) - static_cast<int64_t>(j * B);
        // Between equal blocks (photos are mostly that) a step follows from
        // the queue's front alone: when block i-1 differs from block i-2, the
        // front is in the window and block i-1's key is above the front's,
        // boundary i ends a copy from the front and its key is the front's
        // plus one, so the next block's key is above the front's too. Those
        // steps run in a loop of their own, exactly as the general step below
        // would take them, until two equal blocks, the end of the window or
        // the padded last block.
        const uint64_t limit = front + kMostBlocks < whole ? front + kMostBlocks : whole;
        if (i >= 2 && i <= limit && key > frontKey && differs(i)) {
            const int64_t after = frontKey + 1;
            push(j, key);
            cost[i & 127] = static_cast<uint64_t>(after + static_cast<int64_t>(i * B));
            work[i - 1] = static_cast<uint8_t>(kCopy + (i - front));
            uint64_t k = i + 1;
            if (k <= limit && differs(k)) {
                push(k - 1, after);
                cost[k & 127] = static_cast<uint64_t>(after + static_cast<int64_t>(k * B));
                work[k - 1] = static_cast<uint8_t>(kCopy + (k - front));
                // From here every block joins the queue's back group.
                for (++k; k <= limit && differs(k); ++k) {
                    cost[k & 127] = static_cast<uint64_t>(after + static_cast<int64_t>(k * B));
                    work[k - 1] = static_cast<uint8_t>(kCopy + (k - front));
                }
                groupLast[(head + groups - 1) & 127] = k - 2;
            }
            previous = static_cast<uint64_t>(after + static_cast<int64_t>((k - 1) * B));
            runStart = k - 2;
            i = k;
            continue;
        }
        push(j, key);
        const uint64_t earliest = i > kMostBlocks ? i - kMostBlocks : 0;
        if (front < earliest) {  // the window moves by one block a step; j stays in it
            if (front == groupLast[head]) {
                head = (head + 1) & 127;
                --groups;
                front = groupFirst[head];
                frontKey = groupKey[head];
            } else {
                ++front;  // the next start of the same group
            }
        }
        if (i >= 2) {
            const bool same = i <= whole ? !differs(i) : blocks.same(i - 1, i - 2);
            if (!same) runStart = i - 1;
        }
        const int64_t copyCost = frontKey + 1 + static_cast<int64_t>(i * B);
        const uint64_t repeatStart = runStart > earliest ? runStart : earliest;
        const int64_t repeatCost =
            static_cast<int64_t>(repeatStart == j ? previous : cost[repeatStart & 127]) + 1 + B;
        const bool repeat = i <= whole && repeatCost <= copyCost;
        previous = static_cast<uint64_t>(repeat ? repeatCost : copyCost);
        cost[i & 127] = previous;
        work[i - 1] = static_cast<uint8_t>(repeat ? i - repeatStart : kCopy + (i - front));
        ++i;
    }
}

}  // namespace

uint64_t rleEncode(const uint8_t* data, uint64_t size, uint32_t blockBytes, uint8_t* work, uint8_t* out) {
    if (blockBytes == 0 || blockBytes > kMostBlockBytes) return 0;
    const Blocks blocks(data, size, blockBytes);
    const uint64_t n = blocks.count;
    const bool padded = size % blockBytes != 0;
    switch (blockBytes) {
        case 1: choosePackets<1>(blocks, padded, work); break;
        case 2: choosePackets<2>(blocks, padded, work); break;
        case 3: choosePackets<3>(blocks, padded, work); break;
        case 4: choosePackets<4>(blocks, padded, work); break;
        case 5: choosePackets<5>(blocks, padded, work); break;
        case 6: choosePackets<6>(blocks, padded, work); break;
        case 7: choosePackets<7>(blocks, padded, work); break;
        default: choosePackets<8>(blocks, padded, work); break;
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
