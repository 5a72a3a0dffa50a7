// The RLE stream: LVGL's decoder gives the data back, packet rules hold, and
// no stream is shorter (checked against searches over every packet choice).
#include "render/compress/rle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "render/compress/rle_decoder.h"

namespace {

std::vector<uint8_t> encode(const std::vector<uint8_t>& data, uint32_t blockBytes) {
    std::vector<uint8_t> out(rleBound(data.size(), blockBytes) + 1, 0xEE);
    std::vector<uint8_t> work(rleWorkBytes(data.size(), blockBytes) + 1);
    const uint64_t length = rleEncode(data.data(), data.size(), blockBytes, work.data(), out.data());
    EXPECT_LE(length, rleBound(data.size(), blockBytes));
    EXPECT_EQ(out[rleBound(data.size(), blockBytes)], 0xEE);  // nothing written past the bound
    out.resize(length);
    return out;
}

// Every control byte is 1 to 0x7F or 0x81 to 0xFF, and the packets end where the stream does.
bool packetsWellFormed(const std::vector<uint8_t>& stream, uint32_t blockBytes) {
    size_t at = 0;
    while (at < stream.size()) {
        const uint8_t control = stream[at++];
        if (control == 0 || control == 0x80) return false;
        at += control > 0x80 ? size_t{blockBytes} * (control - 0x80) : blockBytes;
    }
    return at == stream.size();
}

// The data in blocks, the last padded with zeros.
std::vector<std::vector<uint8_t>> blocksOf(const std::vector<uint8_t>& data, uint32_t blockBytes) {
    std::vector<std::vector<uint8_t>> blocks;
    for (size_t at = 0; at < data.size(); at += blockBytes) {
        std::vector<uint8_t> block(blockBytes, 0);
        std::copy(data.begin() + at, data.begin() + std::min(data.size(), at + blockBytes), block.begin());
        blocks.push_back(block);
    }
    return blocks;
}

// The shortest stream, by a plain shortest path: from every boundary every
// packet of 1 to 127 blocks of both kinds that LVGL decodes right (a repeat
// of equal blocks that does not carry a padded last block).
uint64_t shortestByPath(const std::vector<uint8_t>& data, uint32_t blockBytes) {
    const auto blocks = blocksOf(data, blockBytes);
    const size_t n = blocks.size();
    const bool padded = data.size() % blockBytes != 0;
    std::vector<uint64_t> best(n + 1, UINT64_MAX);
    best[0] = 0;
    for (size_t i = 0; i < n; ++i) {
        if (best[i] == UINT64_MAX) continue;
        for (size_t count = 1; count <= 127 && i + count <= n && blocks[i + count - 1] == blocks[i]; ++count)
            if (!(padded && i + count == n)) best[i + count] = std::min(best[i + count], best[i] + 1 + blockBytes);
        for (size_t count = 1; count <= 127 && i + count <= n; ++count)
            best[i + count] = std::min(best[i + count], best[i] + 1 + count * blockBytes);
    }
    return best[n];
}

// The shortest stream by trying every way of cutting the blocks into
// packets, each a copy or a repeat, and keeping those LVGL's decoder turns
// back into the data.
uint64_t shortestByEnumeration(const std::vector<uint8_t>& data, uint32_t blockBytes) {
    const auto blocks = blocksOf(data, blockBytes);
    const size_t n = blocks.size();
    uint64_t best = UINT64_MAX;
    std::vector<uint8_t> stream;
    // Packets chosen so far as (start, count, repeat); depth-first.
    struct Step {
        size_t start;
        size_t count;
        bool repeat;
    };
    std::vector<Step> steps;
    auto build = [&]() {
        stream.clear();
        for (const Step& s : steps) {
            if (s.repeat) {
                stream.push_back(static_cast<uint8_t>(s.count));
                stream.insert(stream.end(), blocks[s.start].begin(), blocks[s.start].end());
            } else {
                stream.push_back(static_cast<uint8_t>(0x80 + s.count));
                for (size_t k = 0; k < s.count; ++k)
                    stream.insert(stream.end(), blocks[s.start + k].begin(), blocks[s.start + k].end());
            }
        }
    };
    std::function<void(size_t)> extend = [&](size_t at) {
        if (at == n) {
            build();
            if (lvglRleGivesBack(stream, data, blockBytes)) best = std::min<uint64_t>(best, stream.size());
            return;
        }
        for (size_t count = 1; at + count <= n; ++count)
            for (bool repeat : {false, true}) {
                steps.push_back({at, count, repeat});
                extend(at + count);
                steps.pop_back();
            }
    };
    extend(0);
    return best;
}

// The stream the encoder is held to, byte for byte, by the slow rule it
// follows: at each boundary the cheapest packet ending there, a repeat before
// a copy on equal costs and the longest packet of each kind among equal ones.
std::vector<uint8_t> fixedStream(const std::vector<uint8_t>& data, uint32_t blockBytes) {
    const auto blocks = blocksOf(data, blockBytes);
    const size_t n = blocks.size();
    const bool padded = data.size() % blockBytes != 0;
    std::vector<uint64_t> cost(n + 1, 0);
    std::vector<uint8_t> control(n + 1, 0);
    for (size_t i = 1; i <= n; ++i) {
        uint64_t copyCost = UINT64_MAX, repeatCost = UINT64_MAX;
        size_t copyStart = 0, repeatStart = 0;
        for (size_t j = i > 127 ? i - 127 : 0; j < i; ++j) {
            const uint64_t c = cost[j] + 1 + (i - j) * blockBytes;
            if (c < copyCost) copyCost = c, copyStart = j;
        }
        for (size_t j = i - 1;; --j) {  // the repeats, shortest first
            if (blocks[j] != blocks[i - 1] || i - j > 127) break;
            if (cost[j] + 1 + blockBytes <= repeatCost) repeatCost = cost[j] + 1 + blockBytes, repeatStart = j;
            if (j == 0) break;
        }
        if (padded && i == n) repeatCost = UINT64_MAX;
        const bool repeat = repeatCost <= copyCost;
        cost[i] = repeat ? repeatCost : copyCost;
        control[i] = static_cast<uint8_t>(repeat ? i - repeatStart : 0x80 + (i - copyStart));
    }
    std::vector<size_t> ends;
    for (size_t i = n; i > 0; i -= control[i] & 0x7F) ends.push_back(i);
    std::vector<uint8_t> stream;
    for (auto e = ends.rbegin(); e != ends.rend(); ++e) {
        const size_t count = control[*e] & 0x7F, start = *e - count;
        stream.push_back(control[*e]);
        for (size_t k = start; k < (control[*e] < 0x80 ? start + 1 : *e); ++k)
            stream.insert(stream.end(), blocks[k].begin(), blocks[k].end());
    }
    return stream;
}

std::vector<uint8_t> randomData(std::mt19937& random, size_t size, int values) {
    std::vector<uint8_t> data(size);
    // Runs of random lengths over few values, as pictures have them.
    for (size_t at = 0; at < size;) {
        const uint8_t value = static_cast<uint8_t>(random() % values);
        const size_t run = 1 + random() % 6;
        for (size_t k = 0; k < run && at < size; ++k) data[at++] = value;
    }
    return data;
}

// Runs of whole blocks over few distinct blocks, as colour pictures have
// them, cut at any byte (the last block then padded).
std::vector<uint8_t> randomBlocks(std::mt19937& random, size_t size, uint32_t blockBytes, int values) {
    std::vector<uint8_t> data(size);
    for (size_t at = 0; at < size;) {
        const uint32_t value = static_cast<uint32_t>(random() % values);
        const size_t run = 1 + random() % 4;
        for (size_t k = 0; k < run * blockBytes && at < size; ++k, ++at)
            data[at] = static_cast<uint8_t>(value * 37 + (k % blockBytes));
    }
    return data;
}

TEST(Rle, GivesTheDataBackToLvgl) {
    std::mt19937 random(7);
    for (uint32_t blockBytes : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        for (int round = 0; round < 200; ++round) {
            const size_t size = random() % 700;
            const auto data = randomData(random, size, 1 + round % 4);
            const auto stream = encode(data, blockBytes);
            EXPECT_TRUE(packetsWellFormed(stream, blockBytes)) << blockBytes << " " << size;
            EXPECT_TRUE(lvglRleGivesBack(stream, data, blockBytes)) << blockBytes << " " << size;
            EXPECT_EQ(encode(data, blockBytes), stream);  // the same bytes every time
        }
    }
}

TEST(Rle, NoStreamIsShorter) {
    std::mt19937 random(11);
    // Every packet choice, on short inputs; whole and padded last blocks.
    for (uint32_t blockBytes : {1u, 2u, 3u, 4u}) {
        for (int round = 0; round < 150; ++round) {
            const size_t size = random() % (7 * blockBytes + 1);
            const auto data = round % 2 == 0 ? randomData(random, size, 1 + round % 3)
                                             : randomBlocks(random, size, blockBytes, 1 + round % 3);
            const auto stream = encode(data, blockBytes);
            EXPECT_EQ(stream.size(), shortestByEnumeration(data, blockBytes)) << blockBytes << " " << size;
        }
    }
    // Every packet length up to 127, on longer inputs with long runs.
    for (uint32_t blockBytes : {1u, 2u, 3u, 4u}) {
        for (int round = 0; round < 150; ++round) {
            const size_t size = random() % 1200;
            auto data = round % 3 == 0 ? randomBlocks(random, size, blockBytes, 1 + round % 5)
                                       : randomData(random, size, 1 + round % 5);
            // Now and then a long run, across the 127-block limit.
            if (size > 400 && round % 2 == 0) {
                const size_t run = std::min<size_t>(size - 50, blockBytes * (120 + random() % 140));
                std::fill(data.begin() + 50, data.begin() + 50 + run, uint8_t{9});
            }
            const auto stream = encode(data, blockBytes);
            EXPECT_EQ(stream.size(), shortestByPath(data, blockBytes)) << blockBytes << " " << size;
            EXPECT_TRUE(lvglRleGivesBack(stream, data, blockBytes));
        }
    }
}

// Photo-like blocks: noise with a block equal to the one before about one
// time in `oneIn`, now and then a run long enough to cross the 127-block limit.
std::vector<uint8_t> noisyBlocks(std::mt19937& random, size_t size, uint32_t blockBytes, uint32_t oneIn) {
    std::vector<uint8_t> data(size);
    for (auto& byte : data) byte = static_cast<uint8_t>(random());
    for (size_t at = blockBytes; at + blockBytes <= size; at += blockBytes) {
        const uint32_t draw = static_cast<uint32_t>(random() % (oneIn * 64));
        const size_t run = draw == 0 ? 100 + random() % 200 : draw < 64 ? 1 : 0;
        for (size_t k = 0; k < run * blockBytes && at + blockBytes <= size; ++k, ++at)
            data[at] = data[at - blockBytes];
    }
    return data;
}

TEST(Rle, TheSameBytesAsTheSlowRule) {
    std::mt19937 random(5);
    for (uint32_t blockBytes : {1u, 2u, 3u, 4u, 5u, 8u}) {
        for (int round = 0; round < 120; ++round) {
            const size_t size = random() % 3000;
            const auto data = round % 3 == 0   ? randomData(random, size, 1 + round % 5)
                              : round % 3 == 1 ? randomBlocks(random, size, blockBytes, 1 + round % 7)
                                               : noisyBlocks(random, size, blockBytes, 1 + round % 40);
            EXPECT_EQ(encode(data, blockBytes), fixedStream(data, blockBytes)) << blockBytes << " " << size;
        }
    }
}

// Long stretches of photo-like blocks, where the encoder settles into its
// patterned steps: equal neighbours from often to so rarely that the copies'
// window runs out between them, and the last block padded or not.
TEST(Rle, TheSameBytesAsTheSlowRuleOnLongPhotos) {
    std::mt19937 random(11);
    for (uint32_t blockBytes : {2u, 1u, 3u}) {
        for (uint32_t oneIn : {3u, 8u, 16u, 40u, 90u}) {
            const size_t size = 30000 + random() % 2;
            const auto data = noisyBlocks(random, size, blockBytes, oneIn);
            EXPECT_EQ(encode(data, blockBytes), fixedStream(data, blockBytes)) << blockBytes << " " << oneIn;
        }
    }
    // Distinct blocks with runs of equal ones at every distance up to past
    // the copies' window, in a shuffled order, so that each limit is met.
    for (uint32_t blockBytes : {2u, 1u}) {
        std::vector<uint32_t> gaps;
        for (uint32_t gap = 1; gap <= 132; ++gap) gaps.insert(gaps.end(), {gap, gap, gap});
        std::shuffle(gaps.begin(), gaps.end(), random);
        std::vector<uint8_t> data;
        uint32_t value = 0;
        const auto put = [&](uint32_t v) {
            for (uint32_t k = 0; k < blockBytes; ++k) data.push_back(static_cast<uint8_t>(v >> (8 * k)));
        };
        for (uint32_t gap : gaps) {
            for (uint32_t k = 1; k < gap; ++k) put(++value);
            const uint32_t run = random() % 8 == 0 ? 3 + random() % 3 : 2;
            ++value;
            for (uint32_t k = 0; k < run; ++k) put(value);
        }
        EXPECT_EQ(encode(data, blockBytes), fixedStream(data, blockBytes)) << blockBytes;
    }
    // One run, then no two equal blocks to the end.
    for (uint32_t run : {2u, 3u, 4u}) {
        std::vector<uint8_t> data;
        for (uint32_t k = 0; k < 1000; ++k) {
            const uint32_t v = k < 10 ? 0 : k < 10 + run ? 1 : k;
            data.insert(data.end(), {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)});
        }
        EXPECT_EQ(encode(data, 2), fixedStream(data, 2)) << run;
    }
}

TEST(Rle, EdgeCases) {
    struct Case {
        std::vector<uint8_t> data;
        uint32_t blockBytes;
        std::vector<uint8_t> stream;
    };
    std::vector<uint8_t> distinct128(128), distinct127(127);
    for (size_t k = 0; k < 128; ++k) distinct128[k] = static_cast<uint8_t>(k);
    std::copy(distinct128.begin(), distinct128.begin() + 127, distinct127.begin());
    std::vector<uint8_t> copy127{0xFF};
    copy127.insert(copy127.end(), distinct127.begin(), distinct127.end());
    // A last block alone costs 2 either way: a repeat, by the tie-break.
    std::vector<uint8_t> copy128 = copy127;
    copy128.insert(copy128.end(), {0x01, 127});
    const Case cases[] = {
        {{}, 1, {}},                                    // no data, no packets
        {{0x42}, 1, {0x01, 0x42}},                      // one block
        {{0x42, 0x43}, 2, {0x01, 0x42, 0x43}},          // one block of two bytes
        {{1, 2}, 1, {0x82, 1, 2}},                      // a copy beats two repeats
        {std::vector<uint8_t>(127, 7), 1, {0x7F, 7}},   // the longest repeat
        {std::vector<uint8_t>(128, 7), 1, {0x01, 7, 0x7F, 7}},
        {std::vector<uint8_t>(254, 7), 1, {0x7F, 7, 0x7F, 7}},
        {distinct127, 1, copy127},                      // the longest copy
        {distinct128, 1, copy128},
        // Not a whole number of blocks: the last block padded with zeros, and
        // copied (LVGL would leave a repeated padded block unwritten).
        {{0, 0, 0, 0, 0}, 2, {0x02, 0, 0, 0x81, 0, 0}},
        {{5}, 2, {0x81, 5, 0}},
        {{1, 2, 3, 1, 2, 3, 1}, 3, {0x02, 1, 2, 3, 0x81, 1, 0, 0}},
        // Ties go to the repeat: two equal blocks cost 2 either way.
        {{9, 9}, 1, {0x02, 9}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encode(c.data, c.blockBytes), c.stream) << c.data.size() << " bytes, blocks of " << c.blockBytes;
        EXPECT_TRUE(lvglRleGivesBack(c.stream, c.data, c.blockBytes));
    }
}

TEST(Rle, BoundHoldsTheWorstCase) {
    // Nothing repeats: every block copied, 127 a packet.
    for (uint32_t blockBytes : {1u, 3u}) {
        for (size_t size : {size_t{1}, size_t{126}, size_t{127}, size_t{128}, size_t{381}, size_t{1000}}) {
            std::vector<uint8_t> data(size);
            for (size_t k = 0; k < size; ++k) data[k] = static_cast<uint8_t>(k * 7 + k / 256);
            for (size_t k = 1; k < size; ++k)
                if (data[k] == data[k - 1]) data[k] ^= 0x80;
            const auto stream = encode(data, blockBytes);
            EXPECT_TRUE(lvglRleGivesBack(stream, data, blockBytes));
            EXPECT_LE(stream.size(), rleBound(size, blockBytes));
        }
    }
    EXPECT_EQ(rleBound(0, 1), 0u);
    EXPECT_EQ(rleBound(127, 1), 128u);
    EXPECT_EQ(rleBound(128, 1), 130u);
    EXPECT_EQ(rleBound(5, 2), 7u);
}

}  // namespace
