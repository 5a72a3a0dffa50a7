/*
 * Loads PNG pictures and compares their pixels with stored colours, then damages one good picture
 * in many ways and checks the status of each result. The damaged files come from a round trip:
 * chunksOf splits the grey8 file into chunks, a case changes the list or one chunk's data, and
 * fileOf writes the file again with new lengths and CRCs. That way a changed field reaches the
 * loader without a checksum error in front of it, unless the case asks for one. The last tests
 * cover the memory budget and image data that goes on past the last row.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bmp_bytes.h"
#include "load/load_picture.h"

namespace {

struct PngKind {
    const char* name;
    const uint8_t* png;
    size_t size;
    uint32_t width, height;
    // Three bytes a pixel with no fourth one, since a loaded picture has been laid over a
    // background and is opaque.
    const uint8_t* overWhite;  // expected R G B per pixel, top row first
    const uint8_t* overBlack;
};

#include "load/png/png_kinds.inc"

using ByteVector = std::vector<uint8_t>;

// With the default budget of 0 the good pictures still load, so 0 does not stand for a limit of no
// bytes.
LoadStatus loadPng(const ByteVector& bytes, Picture& picture, uint8_t background = 255, uint64_t budget = 0) {
    LoadOptions options;
    options.background = background;
    options.memoryBudget = budget;
    return loadPictureFromMemory(bytes.data(), bytes.size(), options, picture);
}

// Where the loaded pixels differ from the expected R G B (and opaque) ones.
std::string differences(const Picture& picture, const uint8_t* expected, uint64_t count) {
    // Stays empty when the pictures agree, which is what the tests compare with. No further pixel
    // is looked at once the text has reached 400 characters, so a wholly wrong picture gives a
    // short message.
    std::string out;
    for (uint64_t i = 0; i < count && out.size() < 400; ++i) {
        // The loaded picture steps by four bytes a pixel and the expected one by three, so pixel 2
        // is at 8 in one and at 6 in the other.
        const uint8_t* p = picture.pixels.data + i * 4;
        const uint8_t* e = expected + i * 3;
        if (p[0] != e[0] || p[1] != e[1] || p[2] != e[2] || p[3] != 255)
            out += "pixel " + std::to_string(i) + ": " + std::to_string(p[0]) + "," + std::to_string(p[1]) + "," +
                   std::to_string(p[2]) + "," + std::to_string(p[3]) + " expected " + std::to_string(e[0]) + "," +
                   std::to_string(e[1]) + "," + std::to_string(e[2]) + "\n";
    }
    return out;
}

class EveryKind : public ::testing::TestWithParam<PngKind> {};

TEST_P(EveryKind, DecodesToTheExpectedColoursOverBothBackgrounds) {
    const PngKind& kind = GetParam();
    const ByteVector bytes(kind.png, kind.png + kind.size);
    for (uint8_t background : {uint8_t{255}, uint8_t{0}}) {
        Picture picture;
        ASSERT_EQ(loadPng(bytes, picture, background), LoadStatus::ok) << kind.name;
        // Both sides must match before the pixels are compared: differences reads three expected
        // bytes for each loaded pixel and would run past the table if the picture came out larger.
        ASSERT_EQ(picture.width, kind.width);
        ASSERT_EQ(picture.height, kind.height);
        const uint8_t* expected = background == 255 ? kind.overWhite : kind.overBlack;
        EXPECT_EQ(differences(picture, expected, picture.pixelCount()), "")
            << kind.name << " over " << int(background);
    }
}

// The names serve as test names unchanged, so a new kind needs one of letters, digits and
// underscores that no other kind has.
INSTANTIATE_TEST_SUITE_P(Png, EveryKind, ::testing::ValuesIn(kPngKinds),
                         [](const ::testing::TestParamInfo<PngKind>& info) { return std::string(info.param.name); });

TEST(PngFile, LoadsFromAFileAsFromMemory) {
    const PngKind& kind = kPngKinds[0];
    Bytes file;
    file.v.assign(kind.png, kind.png + kind.size);
    Picture picture;
    ASSERT_EQ(loadPicture(writeTempFile(file, "kind.png").c_str(), LoadOptions(), picture), LoadStatus::ok);
    // LoadOptions is left at its defaults here, and the expected colours are those over white.
    EXPECT_EQ(differences(picture, kind.overWhite, picture.pixelCount()), "");
}

// ---- damaged files, built from one good picture chunk by chunk

struct Chunk {
    std::string type;
    ByteVector data;
    // Makes fileOf flip the lowest bit of the right CRC, so that the chunk is wrong in its
    // checksum and nowhere else.
    bool badCrc = false;
};

// Most significant byte first, as PNG stores its numbers: 0x01020304 is written as 01 02 03 04.
void put32(ByteVector& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// Each byte is widened before the shift; as a plain int, a first byte of 128 or more would not fit
// when shifted by 24.
uint32_t get32(const uint8_t* p) { return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]; }

// Starts after the 8 bytes of the signature. A chunk is a length, a type, the data and a CRC, so
// it takes 12 bytes more than its data. The CRC is not kept, as fileOf works out a new one. The
// input has to be a well-formed PNG, because the data is copied by its length field.
std::vector<Chunk> chunksOf(const uint8_t* png, size_t size) {
    std::vector<Chunk> chunks;
    for (size_t at = 8; at + 12 <= size;) {
        const uint32_t length = get32(png + at);
        chunks.push_back({std::string(reinterpret_cast<const char*>(png) + at + 4, 4),
                          ByteVector(png + at + 8, png + at + 8 + length)});
        at += 12 + length;
    }
    return chunks;
}

// The reverse of chunksOf: the signature, then the chunks in list order.
ByteVector fileOf(const std::vector<Chunk>& chunks) {
    ByteVector out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const Chunk& c : chunks) {
        put32(out, uint32_t(c.data.size()));
        // The CRC covers the type and the data but not the length, so it starts from here.
        const size_t typeAt = out.size();
        out.insert(out.end(), c.type.begin(), c.type.end());
        out.insert(out.end(), c.data.begin(), c.data.end());
        uint32_t crc = uint32_t(crc32(0, out.data() + typeAt, uInt(out.size() - typeAt)));
        put32(out, c.badCrc ? crc ^ 1 : crc);
    }
    return out;
}

// compressBound gives the most room the result can need; compress2 then sets size to what it used,
// and the resize drops the rest.
ByteVector deflated(const ByteVector& raw) {
    uLongf size = compressBound(uLong(raw.size()));
    ByteVector out(size);
    // EXPECT and not ASSERT, because a fatal check returns without a value and this function has
    // to return one.
    EXPECT_EQ(compress2(out.data(), &size, raw.data(), uLong(raw.size()), Z_BEST_SPEED), Z_OK);
    out.resize(size);
    return out;
}

// The 13 bytes of an IHDR: two sides, depth, colour type, then zeros for the compression method,
// the filter method and no interlacing.
ByteVector header(uint32_t width, uint32_t height, uint8_t depth, uint8_t colour) {
    ByteVector h;
    put32(h, width);
    put32(h, height);
    h.insert(h.end(), {depth, colour, 0, 0, 0});
    return h;
}

// The grey 8-bit kind: 7 x 5, chunks IHDR, IDAT, IEND.
std::vector<Chunk> goodChunks() {
    for (const PngKind& kind : kPngKinds)
        if (std::string(kind.name) == "grey8") return chunksOf(kind.png, kind.size);
    return {};
}

// The list must not be empty, as the fallback is its first chunk. The reference points into the
// vector, so it has to be used before chunks are inserted or erased.
Chunk& find(std::vector<Chunk>& chunks, const char* type) {
    for (Chunk& c : chunks)
        if (c.type == type) return c;
    ADD_FAILURE() << "no " << type;
    return chunks.front();
}

// Raw image data of `rows` rows of a 7-pixel grey picture, filter byte 0.
ByteVector greyRows(uint32_t rows) { return ByteVector(size_t{rows} * 8, 0); }

// The good file with another IHDR.
ByteVector withHeader(uint32_t width, uint32_t height, uint8_t depth, uint8_t colour) {
    // The image data stays that of the 7 x 5 grey picture, whatever the new header claims.
    auto c = goodChunks();
    find(c, "IHDR").data = header(width, height, depth, colour);
    return fileOf(c);
}

struct Damage {
    const char* name;
    // A function and not the bytes themselves, so a file is built when its test runs and a failed
    // check in a helper is reported by that test.
    ByteVector (*make)();
    LoadStatus status;
};

const Damage kDamages[] = {
    {"good file (control)", [] { return fileOf(goodChunks()); }, LoadStatus::ok},
    {"cut in the image data", [] {
         ByteVector f = fileOf(goodChunks());
         // The last 12 bytes are the whole IEND chunk. The 10 before them are the CRC of the IDAT
         // and the last six bytes of its data.
         f.resize(f.size() - 12 - 10);
         return f;
     }, LoadStatus::damaged},
    {"cut before IEND", [] {
         ByteVector f = fileOf(goodChunks());
         f.resize(f.size() - 12);
         return f;
     }, LoadStatus::damaged},
    {"signature only", [] { return ByteVector{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}; }, LoadStatus::damaged},
    {"bad IHDR CRC", [] {
         auto c = goodChunks();
         find(c, "IHDR").badCrc = true;
         return fileOf(c);
     }, LoadStatus::damaged},
    {"bad IDAT CRC", [] {
         auto c = goodChunks();
         find(c, "IDAT").badCrc = true;
         return fileOf(c);
     }, LoadStatus::damaged},
    {"bad IEND CRC", [] {
         auto c = goodChunks();
         find(c, "IEND").badCrc = true;
         return fileOf(c);
     }, LoadStatus::damaged},
    {"bad CRC of an ancillary chunk (skipped)", [] {
         auto c = goodChunks();
         // Goes in right after IHDR. The small first letter of tEXt marks the chunk as ancillary,
         // so a reader may do without it.
         c.insert(c.begin() + 1, Chunk{"tEXt", {'a', 0, 'b'}, true});
         return fileOf(c);
     }, LoadStatus::ok},
    {"damaged zlib data", [] {
         auto c = goodChunks();
         // Bytes 0 and 1 are the zlib header. In byte 2 the lowest bit marks the last block and
         // the next two hold its type; 0x06 sets both of those, which gives type 3.
         find(c, "IDAT").data[2] |= 0x06;  // reserved block type
         return fileOf(c);
     }, LoadStatus::damaged},
    {"wrong zlib check value", [] {
         auto c = goodChunks();
         ByteVector z = deflated(greyRows(5));
         // The last byte belongs to the check value that ends a zlib stream, so the rows
         // themselves still inflate correctly.
         z.back() ^= 1;
         find(c, "IDAT").data = z;
         return fileOf(c);
     }, LoadStatus::damaged},
    {"image data one row short", [] {
         auto c = goodChunks();
         // Four rows are 32 bytes where the header calls for 40. The CRC and the zlib check value
         // are right, so the missing row is the sole fault.
         find(c, "IDAT").data = deflated(greyRows(4));
         return fileOf(c);
     }, LoadStatus::damaged},
    {"no IDAT", [] {
         auto c = goodChunks();
         c.erase(c.begin() + 1);
         return fileOf(c);
     }, LoadStatus::damaged},
    {"no IEND", [] {
         auto c = goodChunks();
         c.pop_back();
         return fileOf(c);
     }, LoadStatus::damaged},
    {"chunk after IEND missing its end", [] {
         auto c = goodChunks();
         c.pop_back();
         // Takes the place of IEND: the file is made of whole chunks but has no end mark.
         c.push_back({"tEXt", {'a', 0, 'b'}});
         return fileOf(c);
     }, LoadStatus::damaged},
    {"bit depth 3", [] { return withHeader(7, 5, 3, 0); }, LoadStatus::damaged},
    {"colour type 5", [] { return withHeader(7, 5, 8, 5); }, LoadStatus::damaged},
    {"width 0", [] { return withHeader(0, 5, 8, 0); }, LoadStatus::damaged},
    {"width 2^31", [] { return withHeader(0x80000000u, 1, 8, 0); }, LoadStatus::damaged},
    {"palette picture without a palette", [] { return withHeader(7, 5, 8, 3); }, LoadStatus::damaged},
    {"unknown critical chunk", [] {
         auto c = goodChunks();
         // A capital first letter marks a chunk as critical: a reader that does not know it may
         // not skip it.
         c.insert(c.begin() + 1, Chunk{"ABCD", {1, 2, 3}});
         return fileOf(c);
     }, LoadStatus::damaged},
    {"2^31-1 x 2^31-1 grey pixels", [] { return withHeader(0x7FFFFFFF, 0x7FFFFFFF, 8, 0); }, LoadStatus::tooLarge},
    {"2^31-1 x 2^31-1 pixels of 16-bit RGBA", [] { return withHeader(0x7FFFFFFF, 0x7FFFFFFF, 16, 6); },
     LoadStatus::tooLarge},
    {"65536 x 65536 pixels: more than 32 bits count", [] { return withHeader(65536, 65536, 1, 0); },
     LoadStatus::tooLarge},
    {"a colour profile inflating to 20 MiB", [] {
         auto c = goodChunks();
         // A one-letter name, the zero that ends it, and compression method 0; the zlib stream
         // follows. Equal bytes deflate very well, so the file stays small and its size gives no
         // warning.
         ByteVector profile = {'p', 0, 0};
         ByteVector z = deflated(ByteVector(size_t{20} << 20, 0));
         profile.insert(profile.end(), z.begin(), z.end());
         c.insert(c.begin() + 1, Chunk{"iCCP", profile});
         return fileOf(c);
     }, LoadStatus::damaged},
    {"a compressed text inflating to 20 MiB", [] {
         auto c = goodChunks();
         ByteVector text = {'t', 0, 0};
         ByteVector z = deflated(ByteVector(size_t{20} << 20, 'a'));
         text.insert(text.end(), z.begin(), z.end());
         c.insert(c.begin() + 1, Chunk{"zTXt", text});
         return fileOf(c);
     }, LoadStatus::damaged},
};

class DamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFile, IsRefusedWithItsStatus) {
    Picture picture;
    EXPECT_EQ(loadPng(GetParam().make(), picture), GetParam().status) << GetParam().name;
    if (GetParam().status != LoadStatus::ok) {
        // A refused file must not leave a half-decoded picture behind.
        EXPECT_EQ(picture.pixels.data, nullptr);
    }
}

// No name function here: the labels contain spaces and brackets, so GoogleTest numbers the cases
// and the label appears in the failure message.
INSTANTIATE_TEST_SUITE_P(Png, DamagedFile, ::testing::ValuesIn(kDamages));

TEST(PngSize, BeyondTheMemoryBudgetIsRefusedBeforeDecoding) {
    auto c = goodChunks();
    find(c, "IHDR").data = header(20000, 20000, 8, 0);  // 400 million pixels, 5 rows of data
    Picture picture;
    // At four bytes a pixel the picture would need 1600000000 bytes, above the budget of
    // 1073741824. Had decoding begun, the missing rows would have made the status damaged, so
    // tooLarge shows that the size was checked first.
    EXPECT_EQ(loadPng(fileOf(c), picture, 255, uint64_t{1} << 30), LoadStatus::tooLarge);
    EXPECT_EQ(picture.pixels.data, nullptr);
}

TEST(PngSize, ImageDataAfterTheLastRowIsIgnored) {
    // A 7 x 5 picture whose zlib stream goes on for 16 MiB after the rows:
    // the picture loads; the rest is read past, never inflated.
    auto c = goodChunks();
    ByteVector rows = greyRows(5);
    // Index 0 is the filter byte and index 1 the first pixel.
    rows[2] = 200;  // the second pixel of the top row
    z_stream z{};
    ASSERT_EQ(deflateInit(&z, Z_BEST_SPEED), Z_OK);
    // Must hold the whole compressed stream, as no call below is given more room; if it were too
    // small, the Z_FINISH check would fail.
    ByteVector out(size_t{2} << 20);
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    z.next_in = rows.data();
    z.avail_in = uInt(rows.size());
    // Z_NO_FLUSH leaves the stream open, so the rows and the zeros that follow form one zlib
    // stream and not two.
    ASSERT_EQ(deflate(&z, Z_NO_FLUSH), Z_OK);
    ByteVector zeros(size_t{1} << 20, 0);
    for (int i = 0; i < 16; ++i) {
        // deflate moves next_in on and counts avail_in down, so both are set again for each MiB.
        z.next_in = zeros.data();
        z.avail_in = uInt(zeros.size());
        ASSERT_EQ(deflate(&z, Z_NO_FLUSH), Z_OK);
    }
    ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    find(c, "IDAT").data = out;

    Picture picture;
    ASSERT_EQ(loadPng(fileOf(c), picture), LoadStatus::ok);
    // Four bytes a pixel, so this is the red byte of the second pixel, the one set to 200 above.
    EXPECT_EQ(picture.pixels.data[4 * 1], 200);
}

}  // namespace
