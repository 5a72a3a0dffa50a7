// Writes the benchmark's input pictures: photo-like content (a diagonal
// gradient plus noise, about half the pixels light) as 24-bit, 1-bit,
// RLE8 and 32-bit bit-field BMP files, and the 24-bit picture again as an
// 8-bit RGB PNG (libspng, its default adaptive row filters and compression).
//   make_inputs OUTDIR WIDTH HEIGHT
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <spng.h>

namespace {

// One grey brightness plane, built from a gradient and seeded noise, is turned into five files
// that share its size in their names. The main function fills the plane bottom row first, packs it
// once per pixel format, and joins each packed body to the bytes from headers() before writeFile()
// stores them. The PNG goes through libspng instead and turns the rows back to top first. The seed
// is fixed, so the same width and height give the same picture each time.
struct Writer {
    std::vector<uint8_t> bytes;
    void u16(uint32_t v) { bytes.insert(bytes.end(), {uint8_t(v), uint8_t(v >> 8)}); }
    void u32(uint32_t v) { bytes.insert(bytes.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}); }
};

// Brightness 0..255 of pixel (x, y): gradient plus noise from a small LCG.
struct Picture {
    uint32_t w, h;
    // Advances on every call of at(), so a pixel's noise depends on how many pixels were asked for
    // before it, not on x and y.
    uint32_t state = 12345;
    uint8_t at(uint32_t x, uint32_t y) {
        state = state * 1664525u + 1013904223u;
        // The top six bits give 0..63, shifted to centre on zero.
        int noise = int(state >> 26) - 32;  // -32..31
        // Each gradient term stays below 255 and their average is taken; 64-bit products keep x *
        // 255 from wrapping in wide pictures. Noise can still push the sum out of range, hence the
        // clamp below.
        int v = int((uint64_t(x) * 255 / w + uint64_t(y) * 255 / h) / 2) + noise;
        return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
    }
};

// Headers for a 40-byte info header; `extra` bytes (masks, palette) follow it.
std::vector<uint8_t> headers(uint32_t w, uint32_t h, uint16_t bits, uint32_t compression,
                             const std::vector<uint8_t>& extra, uint64_t dataSize, uint32_t colours) {
    Writer out;
    // Pixel data starts after the 14-byte file header, the 40-byte info header and the extra
    // bytes: a two-colour palette of 8 bytes gives 62.
    uint32_t off = uint32_t(54 + extra.size());
    out.bytes = {'B', 'M'};
    out.u32(uint32_t(off + dataSize));
    out.u32(0);
    out.u32(off);
    out.u32(40);
    out.u32(w);
    // A positive height marks the rows as stored bottom first, which is the order of the grey
    // plane.
    out.u32(h);
    out.u16(1);
    out.u16(bits);
    out.u32(compression);
    out.u32(uint32_t(dataSize));
    out.u32(2835);
    out.u32(2835);
    out.u32(colours);
    out.u32(0);
    out.bytes.insert(out.bytes.end(), extra.begin(), extra.end());
    return out.bytes;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& head, const std::vector<uint8_t>& data) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(head.data(), 1, head.size(), f) == head.size() &&
              std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // Closing comes first in the condition so the file is closed even after a short write, and a
    // failed final flush still counts as failure.
    return std::fclose(f) == 0 && ok;
}

// Encoded runs for repeats of three or more, absolute runs otherwise.
void encodeRle8Row(const std::vector<uint8_t>& row, std::vector<uint8_t>& out) {
    size_t i = 0, n = row.size();
    while (i < n) {
        size_t run = 1;
        while (i + run < n && run < 255 && row[i + run] == row[i]) ++run;
        // The last one or two pixels always go out as encoded runs, since an absolute run needs at
        // least three. The row 1 2 3 4 4 4 becomes 00 03 01 02 03 00, then 03 04, then 00 00.
        if (run >= 3 || n - i < 3) {
            out.insert(out.end(), {uint8_t(run), row[i]});
            i += run;
            continue;
        }
        // Collects literals until three equal pixels begin or the count byte is full. At least one
        // is taken, because a triple at i would have gone to the encoded branch, so the outer loop
        // moves on.
        size_t len = 0;
        while (i + len < n && len < 255) {
            if (i + len + 2 < n && row[i + len] == row[i + len + 1] && row[i + len] == row[i + len + 2]) break;
            ++len;
        }
        // After a zero byte, the counts 0, 1 and 2 mean end of line, end of bitmap and delta, so
        // shorter stretches are written as runs of one.
        if (len < 3) {
            for (size_t k = 0; k < len; ++k) out.insert(out.end(), {uint8_t(1), row[i + k]});
        } else {
            out.insert(out.end(), {uint8_t(0), uint8_t(len)});
            out.insert(out.end(), row.begin() + long(i), row.begin() + long(i + len));
            // Absolute runs are padded to an even number of bytes; the pad is not part of len.
            if (len & 1) out.push_back(0);
        }
        i += len;
    }
    out.insert(out.end(), {uint8_t(0), uint8_t(0)});
}

// The same pixels as the 24-bit file, top row first.
bool writePng(const std::string& path, uint32_t w, uint32_t h, const std::vector<uint8_t>& grey) {
    std::vector<uint8_t> rgb(size_t(w) * h * 3);
    for (size_t y = 0; y < h; ++y)
        for (size_t x = 0; x < w; ++x) {
            uint8_t v = grey[(h - 1 - y) * w + x];
            uint8_t* p = &rgb[(y * w + x) * 3];
            p[0] = v;
            // Flipping one bit makes green differ from red and blue by 16, as in the 24-bit BMP:
            // 200 becomes 216.
            p[1] = uint8_t(v ^ 0x10);
            p[2] = v;
        }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_ihdr ihdr{};
    ihdr.width = w;
    ihdr.height = h;
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
    bool ok = ctx && spng_set_png_file(ctx, f) == 0 && spng_set_ihdr(ctx, &ihdr) == 0 &&
              spng_encode_image(ctx, rgb.data(), rgb.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) == 0;
    // The context is released before the file it writes to is closed.
    spng_ctx_free(ctx);
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_inputs OUTDIR WIDTH HEIGHT\n");
        return 2;
    }
    const std::string dir = argv[1];
    const uint32_t w = uint32_t(std::strtoul(argv[2], nullptr, 10));
    const uint32_t h = uint32_t(std::strtoul(argv[3], nullptr, 10));
    const std::string size = std::to_string(w) + "x" + std::to_string(h);

    // One brightness plane, stored bottom row first like the files.
    std::vector<uint8_t> grey(size_t(w) * h);
    Picture pic{w, h};
    // Here y counts from the top while the index counts from the bottom. Changing the loop order
    // would change the noise each pixel gets.
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) grey[size_t(h - 1 - y) * w + x] = pic.at(x, y);

    // Gathered with &= so that one failed file does not keep the others from being written.
    bool ok = true;
    {  // 24-bit
        // Rows are padded to a multiple of four bytes: width 5 needs 15 bytes and takes 16.
        size_t stride = (size_t(w) * 3 + 3) / 4 * 4;
        std::vector<uint8_t> data(stride * h);
        for (size_t y = 0; y < h; ++y)
            for (size_t x = 0; x < w; ++x) {
                uint8_t v = grey[y * w + x];
                uint8_t* p = &data[y * stride + x * 3];
                p[0] = v;
                p[1] = uint8_t(v ^ 0x10);
                p[2] = v;
            }
        ok &= writeFile(dir + "/rgb24_" + size + ".bmp", headers(w, h, 24, 0, {}, data.size(), 0), data);
    }
    {  // 1-bit, threshold at the middle
        size_t stride = (size_t(w) + 31) / 32 * 4;
        // Starts all zero, so only light pixels set a bit, leftmost pixel in the highest bit: x =
        // 10 sets 0x20 in byte 1.
        std::vector<uint8_t> data(stride * h);
        for (size_t y = 0; y < h; ++y)
            for (size_t x = 0; x < w; ++x)
                if (grey[y * w + x] >= 128) data[y * stride + x / 8] |= uint8_t(0x80 >> (x % 8));
        std::vector<uint8_t> palette = {0, 0, 0, 0, 255, 255, 255, 0};
        ok &= writeFile(dir + "/pal1_" + size + ".bmp", headers(w, h, 1, 0, palette, data.size(), 2), data);
    }
    {  // RLE8 with a 16-level grey palette, so runs occur
        std::vector<uint8_t> palette;
        // Spreads 16 levels over 0..255: brightness 200 has index 12, which shows as 204.
        for (int i = 0; i < 16; ++i) palette.insert(palette.end(), {uint8_t(i * 17), uint8_t(i * 17), uint8_t(i * 17), 0});
        std::vector<uint8_t> data, row(w);
        for (size_t y = 0; y < h; ++y) {
            for (size_t x = 0; x < w; ++x) row[x] = grey[y * w + x] >> 4;
            encodeRle8Row(row, data);
        }
        // The end-of-bitmap record follows the end-of-line record of the last row.
        data.insert(data.end(), {0, 1});
        ok &= writeFile(dir + "/rle8_" + size + ".bmp", headers(w, h, 8, 1, palette, data.size(), 16), data);
    }
    {  // 32-bit bit fields, 10-10-10 with 2 bits of alpha
        std::vector<uint8_t> data(size_t(w) * h * 4);
        for (size_t i = 0; i < size_t(w) * h; ++i) {
            // Widens 8 bits to 10. Brightness 128 gives c = 512 and v = 0xE0080200, stored low
            // byte first as 00 02 08 E0.
            uint32_t c = uint32_t(grey[i]) << 2;
            uint32_t v = c << 20 | c << 10 | c | 3u << 30;
            for (int k = 0; k < 4; ++k) data[i * 4 + k] = uint8_t(v >> (8 * k));
        }
        // The masks must match the shifts used for v above; they sit between the info header and
        // the pixels.
        Writer masks;
        masks.u32(0x3FF00000);
        masks.u32(0x000FFC00);
        masks.u32(0x000003FF);
        masks.u32(0xC0000000);
        ok &= writeFile(dir + "/bf32_" + size + ".bmp", headers(w, h, 32, 3, masks.bytes, data.size(), 0), data);
    }
    ok &= writePng(dir + "/rgb24_" + size + ".png", w, h, grey);
    if (!ok) std::fprintf(stderr, "make_inputs: cannot write into %s\n", dir.c_str());
    return ok ? 0 : 1;
}
