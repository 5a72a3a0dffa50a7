#include "render/compress/rle.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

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

// One control byte a block and 64 bytes more (the control bytes of a copy are
// written 64 at a time), then the repeat mask: a bit a block in 64-bit words,
// and a zero word after them.
constexpr uint64_t kControlSlack = 64;
uint64_t maskBytes(uint64_t blocks) { return ((blocks + 63) / 64 + 1) * 8; }

uint64_t rleWorkBytes(uint64_t size, uint32_t blockBytes) {
    const uint64_t blocks = blockCount(size, blockBytes);
    return blocks + kControlSlack + maskBytes(blocks);
}

namespace {

// Block m equals block m - 1; the block size fixed, so a load or two.
template <uint32_t B>
bool sameAsBefore(const uint8_t* block) {
    if constexpr (B == 1 || B == 2 || B == 4 || B == 8) {
        using Word = std::conditional_t<B == 1, uint8_t, std::conditional_t<B == 2, uint16_t,
                                        std::conditional_t<B == 4, uint32_t, uint64_t>>>;
        Word a, b;
        std::memcpy(&a, block, B);
        std::memcpy(&b, block - B, B);
        return a == b;
    } else {
        return std::memcmp(block, block - B, B) == 0;
    }
}

uint64_t loadWord(const uint8_t* bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The repeat mask: bit m set where block m equals block m - 1, for the
// blocks 1 ... whole - 1; every other bit clear. Compared 64 blocks at a
// time into bytes (the compiler makes that a few vector instructions) and
// gathered into a word: each byte is 0 or 1, and the product takes byte t's
// bit to bit t of its top byte.
template <uint32_t B>
void markRepeats(const uint8_t* data, uint64_t whole, uint8_t* mask) {
    uint64_t base = 0;
    for (; base < whole; base += 64) {
        uint8_t same[64];
        if (base > 0 && whole - base >= 64) {
            for (int t = 0; t < 64; ++t) same[t] = sameAsBefore<B>(data + (base + t) * B);
        } else {
            for (uint64_t t = 0; t < 64; ++t)
                same[t] = base + t >= 1 && base + t < whole && sameAsBefore<B>(data + (base + t) * B);
        }
        uint64_t word = 0;
        for (int q = 0; q < 8; ++q) word |= (loadWord(same + 8 * q) * 0x0102040810204080u >> 56) << (8 * q);
        std::memcpy(mask + base / 8, &word, sizeof word);
    }
    std::memset(mask + base / 8, 0, 8);
}

bool repeatsAt(const uint8_t* mask, uint64_t m) { return (mask[m / 8] >> (m % 8) & 1) != 0; }

// The blocks equal to the one before them, from a block on, lowest first:
// the mask's set bits, a word at a time (each next one is a bit cleared and
// counted, not a search from a block).
class RepeatCursor {
public:
    static constexpr uint64_t kNone = UINT64_MAX;

    RepeatCursor(const uint8_t* mask, uint64_t blocks, uint64_t from)
        : mask_(mask), words_((blocks + 63) / 64), index_(from / 64) {
        bits_ = index_ < words_ ? loadWord(mask + 8 * index_) & (~uint64_t{0} << (from % 64)) : 0;
    }
    // The lowest block not passed yet, or kNone.
    uint64_t next() {
        while (bits_ == 0) {
            if (++index_ >= words_) return kNone;
            bits_ = loadWord(mask_ + 8 * index_);
        }
        return 64 * index_ + static_cast<uint64_t>(__builtin_ctzll(bits_));
    }
    void pass() { bits_ &= bits_ - 1; }  // the one next() gave

private:
    const uint8_t* mask_;
    uint64_t words_, index_, bits_;
};

// A copy's control bytes at consecutive boundaries: kRamp[x] == x, held at
// 0xFF (127 blocks) once the front moves with the window; read as putRamp
// below does, 64 bytes at least.
struct Ramp {
    uint8_t at[kCopy + 2 * kMostBlocks + 64];
    constexpr Ramp() : at() {
        for (uint32_t x = 0; x < sizeof at; ++x) at[x] = static_cast<uint8_t>(x < 0xFF ? x : 0xFF);
    }
};
constexpr Ramp kRamp;

// `count` bytes from `ramp` to `out`, 16 at a time and at least 64 (most
// stretches are shorter, and a fixed number of stores is not mispredicted):
// the bytes written past `count` are written over by the following
// boundaries, or fall in the slack after the control bytes.
constexpr uint64_t kRampStores = 64;
void putRamp(const uint8_t* ramp, uint64_t count, uint8_t* out) {
    for (uint64_t x = 0; x < kRampStores; x += 16) std::memcpy(out + x, ramp + x, 16);
    for (uint64_t x = kRampStores; x < count; x += 16) std::memcpy(out + x, ramp + x, 16);
}

// Two-byte blocks are taken in bulk only this far from the end, so that the
// control bytes written ahead stay inside the work memory.
constexpr uint64_t kSteadyMargin = 256;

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
    uint64_t cost[128] = {};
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
    uint8_t* const mask = work + n + kControlSlack;
    markRepeats<B>(data, whole, mask);
    // Blocks k - 1 and k - 2 differ (2 <= k <= whole).
    const auto differs = [&](uint64_t k) { return !repeatsAt(mask, k - 1); };
    // In two-byte blocks (RGB565 pictures) the stretch loop settles into one
    // pattern once a key below the front's has emptied the queue. Its only
    // start p has the front's key K; boundary p + 1 is a one-block repeat;
    // copies follow; and a run of L equal blocks, from block r, is repeated
    // (control 2 ... L at boundaries r + 2 ... r + L). Two equal blocks after
    // a copy make r + 2 a start of key K too; any other run makes r + L the
    // only start, of key cost[r] - r B + 3 - 2 L (cost[r] - r B is K on the
    // start itself, K + 1 after it). The queue is those starts, and a copy's
    // start is the first of them in the window; so the control byte of a
    // copy at boundary k is kCopy + k - (the first start >= k - 127), and
    // the boundaries whose copies start at a start s are those after the
    // start before it plus 127, up to s + 127, written when s is found.
    // That holds while the starts are no more than 127 apart and the runs
    // shorter than 128; then the stretch loop takes over again, from the
    // stretch after the last start.
    // `repeats` and `repeat` are the stretch loop's walk over the mask and its
    // next equal block.
    const auto takeSteadyPairs = [&](uint64_t& start, uint64_t& startCost, RepeatCursor& walk, uint64_t& next) {
        RepeatCursor repeats = walk;  // kept in registers here
        uint64_t repeat = next;
        uint64_t p = start - 1;
        uint64_t only = p;  // the start a run last left alone in the queue
        putRamp(kRamp.at + (kCopy + 1), kMostBlocks, work + p);  // boundaries p + 1 ... p + 127
        for (;;) {
            if (repeat >= p + kMostBlocks) break;  // none, or too far for the window
            const uint64_t r = repeat - 1;          // blocks r and r + 1 are equal
            repeats.pass();
            repeat = repeats.next();
            uint64_t length = 2;
            if (repeat == r + 2) {  // a longer run
                while (length <= kMostBlocks && repeatsAt(mask, r + length)) ++length;
                if (length > kMostBlocks) break;
                for (uint64_t m = 3; m <= length; ++m) {
                    repeats.pass();
                    repeat = repeats.next();
                }
            }
            if (r + length > p + kMostBlocks || r + length + kSteadyMargin > whole) break;
            work[p] = 1;
            if (length == 2 && r > p) {
                const uint64_t e = r + 2;
                work[e - 1] = 2;
                putRamp(kRamp.at + (kCopy + p + kMostBlocks + 1 - e), e - p, work + p + kMostBlocks);
                p = e;
            } else {
                for (uint64_t m = 2; m <= length; ++m) work[r + m - 1] = static_cast<uint8_t>(m);
                frontKey += (r > p ? 4 : 3) - 2 * static_cast<int64_t>(length);
                p = r + length;
                only = p;
                putRamp(kRamp.at + (kCopy + 1), kMostBlocks, work + p);
            }
            start = p + 1;
        }
        // Back to the stretch loop at boundary start = p + 1: the queue is
        // the starts in the window, `only` and the ends of the two equal
        // blocks after it, and the blocks are walked again from there.
        head = 0;
        groups = 0;
        const uint64_t earliest = p > kMostBlocks ? p - kMostBlocks : 0;
        const auto keep = [&](uint64_t s) {
            groupFirst[groups] = s;
            groupLast[groups] = s;
            groupKey[groups] = frontKey;
            ++groups;
        };
        if (only >= earliest) keep(only);
        RepeatCursor ends(mask, whole, std::max(earliest, only + 1) - 1);
        for (uint64_t b = ends.next(); b < p; ends.pass(), b = ends.next()) keep(b + 1);
        front = groupFirst[0];
        backKey = frontKey;
        startCost = static_cast<uint64_t>(frontKey + static_cast<int64_t>(p * B));
        walk = RepeatCursor(mask, whole, start);
        next = walk.next();
    };
    for (uint64_t i = 1; i <= n;) {
        const uint64_t j = i - 1;
        const int64_t key = static_cast<int64_t>(previous) - static_cast<int64_t>(j * B);
        // Between equal blocks (photos are mostly that) a step follows from
        // the queue's front alone. When block i-1 differs from block i-2,
        // boundary i ends a copy from the front, or on the front's key a
        // one-block repeat, which costs the same and goes first (a key below
        // the front's empties the queue and so becomes the front's); and the
        // next block's key is the front's plus one. The front moves with the
        // window but stays in its group of starts of one key (or goes on to
        // the next group of that key), so the costs do not change. Such a
        // stretch is taken at once, exactly as the general step below would
        // take it; so are the two equal blocks that end it and the stretch
        // after them, while the picture goes on that way.
        if (i >= 2 && i <= whole && differs(i) && (key < frontKey || i <= groupLast[head] + kMostBlocks)) {
            push(j, key);
            uint64_t start = i;
            uint64_t startCost = previous;  // cost[start - 1]
            // The stretch's starts, key after: they join the queue's back
            // when the loop ends, unless a lower key has pushed them out by
            // then (as the next pair's nearly always does).
            uint64_t pendingFirst = 1, pendingLast = 0;
            RepeatCursor repeats(mask, whole, i);
            uint64_t repeat = repeats.next();  // the first block from i on equal to the one before
            if constexpr (B == 2) {
                if (groups == 1 && start + kSteadyMargin <= whole) takeSteadyPairs(start, startCost, repeats, repeat);
            }
            for (;;) {
                const int64_t after = frontKey + 1;
                const bool tie = static_cast<int64_t>(startCost) - static_cast<int64_t>((start - 1) * B) == frontKey;
                // Boundaries start ... e - 1, in pieces: each ends where the
                // front's group leaves the window (the next group takes over
                // if its key is the same). A group holds at most 127 starts
                // (a stretch ends within 127 boundaries of the starts before
                // it), so a piece's control bytes stay inside kRamp.
                uint64_t e = start;
                bool pair = false;
                for (;;) {
                    const uint64_t limit = std::min(groupLast[head] + kMostBlocks, whole);
                    const uint64_t k = e;
                    e = std::min(repeat, limit) + 1;
                    putRamp(kRamp.at + (kCopy + k - front), e - k, work + k - 1);
                    if (repeat < limit) {
                        pair = true;
                        break;
                    }
                    if (limit == whole) break;
                    const size_t next = (head + 1) & 127;
                    if (groups == 1 || groupKey[next] != frontKey) break;
                    head = next;
                    --groups;
                    front = groupFirst[head];
                }
                if (tie) work[start - 1] = 1;
                pendingFirst = start;
                pendingLast = e - 2;  // none when e == start + 1
                // The costs at e - 2 and e - 1 (the general step asks for
                // them), stored when the loop ends.
                const uint64_t twoBack = e >= start + 2 ? static_cast<uint64_t>(after + static_cast<int64_t>((e - 2) * B))
                                                        : startCost;
                previous = static_cast<uint64_t>(after + static_cast<int64_t>((e - 1) * B));
                if (e - 1 > front + kMostBlocks) front = e - 1 - kMostBlocks;
                runStart = e - 2;
                i = e;
                // Blocks e - 2 and e - 1 are equal: boundary e ends a repeat
                // of the two or a copy from the front, while the front's
                // group is still in the window.
                if (!pair || e > groupLast[head] + kMostBlocks) {
                    cost[(e - 2) & 127] = twoBack;
                    cost[(e - 1) & 127] = previous;
                    break;
                }
                if (e > front + kMostBlocks) front = e - kMostBlocks;
                pendingLast = e - 1;  // start e - 1's key is after too
                const int64_t repeatCost = static_cast<int64_t>(twoBack) + 1 + B;
                const int64_t copyCost = after + static_cast<int64_t>(e * B);
                const bool twice = repeatCost <= copyCost;
                const uint64_t oneBack = previous;
                previous = static_cast<uint64_t>(twice ? repeatCost : copyCost);
                work[e - 1] = static_cast<uint8_t>(twice ? 2 : kCopy + (e - front));
                i = e + 1;
                // Then block e starts the next stretch if it differs from
                // block e - 1 and the front's group still reaches it.
                repeats.pass();
                repeat = repeats.next();
                const int64_t nextKey = static_cast<int64_t>(previous) - static_cast<int64_t>(e * B);
                if (e + 1 > whole || repeat == e || (nextKey >= frontKey && e + 1 > groupLast[head] + kMostBlocks)) {
                    cost[(e - 2) & 127] = twoBack;
                    cost[(e - 1) & 127] = oneBack;
                    cost[e & 127] = previous;
                    break;
                }
                if (nextKey >= after) {  // (never above it)
                    push(pendingFirst, after);
                    groupLast[(head + groups - 1) & 127] = pendingLast;
                }
                pendingLast = 0;
                push(e, nextKey);
                start = e + 1;
                startCost = previous;
                if constexpr (B == 2) {
                    if (groups == 1 && start + kSteadyMargin <= whole) takeSteadyPairs(start, startCost, repeats, repeat);
                }
            }
            if (pendingLast >= pendingFirst) {
                push(pendingFirst, frontKey + 1);
                groupLast[(head + groups - 1) & 127] = pendingLast;
            }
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

// The packets chosen, written out: back from the end, each packet's control
// byte moved to its first block (nothing before that block is read again),
// then the stream front to back.
template <uint32_t B>
uint64_t encode(const Blocks& blocks, bool padded, uint8_t* work, uint8_t* out) {
    choosePackets<B>(blocks, padded, work);
    const uint64_t n = blocks.count;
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
            std::memcpy(out, blocks.at(i), B);
            out += B;
        } else {
            // Whole blocks straight from the data; the padded last one from its copy.
            const uint64_t whole = i + count == n && padded ? count - 1 : count;
            std::memcpy(out, blocks.data + i * B, static_cast<size_t>(whole * B));
            out += whole * B;
            if (whole < count) {
                std::memcpy(out, blocks.last, B);
                out += B;
            }
        }
        i += count;
    }
    return static_cast<uint64_t>(out - start);
}

}  // namespace

uint64_t rleEncode(const uint8_t* data, uint64_t size, uint32_t blockBytes, uint8_t* work, uint8_t* out) {
    if (blockBytes == 0 || blockBytes > kMostBlockBytes) return 0;
    const Blocks blocks(data, size, blockBytes);
    const bool padded = size % blockBytes != 0;
    switch (blockBytes) {
        case 1: return encode<1>(blocks, padded, work, out);
        case 2: return encode<2>(blocks, padded, work, out);
        case 3: return encode<3>(blocks, padded, work, out);
        case 4: return encode<4>(blocks, padded, work, out);
        case 5: return encode<5>(blocks, padded, work, out);
        case 6: return encode<6>(blocks, padded, work, out);
        case 7: return encode<7>(blocks, padded, work, out);
        default: return encode<8>(blocks, padded, work, out);
    }
}
