// LVGL's RLE decoder as LVGL 9 reads compressed image data, step for step:
// the tests decode what the encoder wrote with it. A packet that runs past
// the end by less than a block is taken as LVGL takes it: a copied packet
// copies what fits, a repeat leaves its last block out (its bytes stay
// unwritten), and decoding stops there. Returns the bytes written as LVGL
// returns them, 0 for a stream it rejects.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

inline uint32_t lvglRleDecode(const std::vector<uint8_t>& stream, std::vector<uint8_t>& output, uint32_t blockBytes,
                              uint8_t unwritten = 0xA5) {
    const uint8_t* in = stream.data();
    const uint32_t inLength = static_cast<uint32_t>(stream.size());
    const uint32_t outLength = static_cast<uint32_t>(output.size());
    std::fill(output.begin(), output.end(), unwritten);
    uint8_t* out = output.data();
    uint32_t read = 0, written = 0;
    while (read < inLength) {
        const uint32_t control = *in++;
        if (++read > inLength) return 0;
        if (control & 0x80) {
            const uint32_t bytes = blockBytes * (control & 0x7F);
            read += bytes;
            if (read > inLength) return 0;
            written += bytes;
            if (written > outLength) {
                if (written > outLength + blockBytes) return 0;
                std::memcpy(out, in, outLength - (written - bytes));
                return outLength;
            }
            std::memcpy(out, in, bytes);
            out += bytes;
            in += bytes;
        } else {
            read += blockBytes;
            if (read > inLength) return 0;
            written += blockBytes * control;
            if (written > outLength) {
                if (written > outLength + blockBytes) return 0;
                for (uint32_t i = 0; i + 1 < control; ++i, out += blockBytes) std::memcpy(out, in, blockBytes);
                return outLength;
            }
            for (uint32_t i = 0; i < control; ++i, out += blockBytes) std::memcpy(out, in, blockBytes);
            in += blockBytes;
        }
    }
    return written;
}

// True when LVGL gives back exactly `data` from the stream: as many bytes as
// the header says, each one right.
inline bool lvglRleGivesBack(const std::vector<uint8_t>& stream, const std::vector<uint8_t>& data,
                             uint32_t blockBytes) {
    for (uint8_t unwritten : {uint8_t{0x00}, uint8_t{0xA5}}) {
        std::vector<uint8_t> output(data.size());
        if (lvglRleDecode(stream, output, blockBytes, unwritten) != data.size() || output != data) return false;
    }
    return true;
}
