/*
 * Parses an XBM as a stream of C tokens and turns its array of bytes into black and white R G B A
 * pixels. readXbmHeader takes the defines and the declaration up to '{', then records the row size
 * and the stream position in XbmReader. decodeXbm seeks back to that position and reads the values
 * one at a time, so no copy of the data is kept. Both stop at the first token that does not fit
 * and describe it in the problem.
 */
#include "load/xbm/xbm_loader.h"

#include <cstring>
#include <string>

#include "load/xbm/xbm_tokens.h"

namespace {

bool endsWith(const std::string& s, const char* tail) {
    // The length test comes first because the subtraction is unsigned and would wrap for a name
    // shorter than the tail.
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

LoadStatus fails(const std::string& why, LoadProblem& problem) {
    problem.what = "XBM does not parse: " + why;
    return LoadStatus::damaged;
}

LoadStatus unexpected(const XbmToken& token, const char* wanted, LoadProblem& problem) {
    return fails(describeXbmToken(token) + " where " + wanted + " should be", problem);
}

// After "#": "define NAME VALUE". Width and height are taken by the name's
// ending; any other define (a hot spot) is read and left alone.
LoadStatus readDefine(InputStream& in, uint64_t& width, bool& hasWidth, uint64_t& height, bool& hasHeight,
                      LoadProblem& problem) {
    // The caller has already taken the '#'. If a size is defined twice, the later value wins.
    XbmToken t = nextXbmToken(in);
    if (!isWord(t, "define")) return unexpected(t, "'define'", problem);
    const XbmToken name = nextXbmToken(in);
    if (name.kind != XbmTokenKind::word) return unexpected(name, "a name", problem);
    t = nextXbmToken(in);
    if (t.kind != XbmTokenKind::number) return unexpected(t, "a number", problem);
    const bool isWidth = endsWith(name.word, "_width") || name.word == "width";
    const bool isHeight = endsWith(name.word, "_height") || name.word == "height";
    // Too many digits matter for the two sizes alone; in other defines the value is not used.
    if ((isWidth || isHeight) && t.tooLong) return fails(name.word + " has too many digits", problem);
    if (isWidth) {
        width = t.value;
        hasWidth = true;
    } else if (isHeight) {
        height = t.value;
        hasHeight = true;
    }
    return LoadStatus::ok;
}

// From the array's first word to its '{': "[static] [const] [unsigned]
// char NAME[ [N] ] = {".
LoadStatus readDeclaration(XbmToken t, InputStream& in, LoadProblem& problem) {
    // Each word may appear once and in this order: "static const char" passes, while "const static
    // char" fails at 'static'. `t` arrives already read, because the caller needed it to see that
    // the defines were over.
    for (const char* word : {"static", "const", "unsigned"})
        if (isWord(t, word)) t = nextXbmToken(in);
    // Tested before 'char' so that the X10 form is reported as unsupported and not as damaged.
    if (isWord(t, "short")) {
        problem.what = "XBM with 16-bit (X10) data";
        return LoadStatus::unsupported;
    }
    if (!isWord(t, "char")) return unexpected(t, "'char'", problem);
    t = nextXbmToken(in);
    if (t.kind != XbmTokenKind::word) return unexpected(t, "the array's name", problem);
    t = nextXbmToken(in);
    if (!isPunctuation(t, '[')) return unexpected(t, "'['", problem);
    t = nextXbmToken(in);
    // A length between the brackets is dropped; how many bytes are needed follows from width and
    // height.
    if (t.kind == XbmTokenKind::number) t = nextXbmToken(in);
    if (!isPunctuation(t, ']')) return unexpected(t, "']'", problem);
    t = nextXbmToken(in);
    if (!isPunctuation(t, '=')) return unexpected(t, "'='", problem);
    t = nextXbmToken(in);
    if (!isPunctuation(t, '{')) return unexpected(t, "'{'", problem);
    return LoadStatus::ok;
}

std::string endsEarly(uint64_t row, uint32_t height) {
    return "XBM data ends early at row " + std::to_string(row) + " of " + std::to_string(height);
}

// One row's bytes into pixels: bit 0 is the leftmost pixel, 1 black.
void putByte(uint8_t byte, uint32_t x0, uint32_t width, uint8_t* row) {
    // Bits past the width are padding. With a width of 10, a row's second byte starts at x0 = 8
    // and gives just its bits 0 and 1.
    for (uint32_t bit = 0; bit < 8 && x0 + bit < width; ++bit) {
        uint8_t* p = row + (uint64_t{x0} + bit) * 4;
        p[0] = p[1] = p[2] = (byte >> bit) & 1 ? 0 : 255;
        p[3] = 255;
    }
}

}  // namespace

// mayStartXbm says true for no bytes at all, so an empty file is turned away here.
bool isXbmStart(const uint8_t* start, size_t size) { return size > 0 && mayStartXbm(start, size); }

LoadStatus readXbmHeader(InputStream& in, XbmReader& xbm, PictureHeader& header, LoadProblem& problem) {
    uint64_t width = 0, height = 0;
    bool hasWidth = false, hasHeight = false;
    XbmToken t = nextXbmToken(in);
    if (!isPunctuation(t, '#')) return LoadStatus::notAPicture;  // the caller tells what it is
    // The loop leaves `t` at the first token that is not '#', which readDeclaration takes over as
    // its start.
    while (isPunctuation(t, '#')) {
        if (LoadStatus s = readDefine(in, width, hasWidth, height, hasHeight, problem); s != LoadStatus::ok) return s;
        t = nextXbmToken(in);
    }
    if (!hasWidth) return fails("no NAME_width define", problem);
    if (!hasHeight) return fails("no NAME_height define", problem);
    if (LoadStatus s = readDeclaration(t, in, problem); s != LoadStatus::ok) return s;

    // With the other side 0 there are no pixels to count, but the side must still be a size.
    if (width > UINT32_MAX && height == 0)
        return fails("the width " + std::to_string(width) + " is more than 4294967295", problem);
    if (height > UINT32_MAX && width == 0)
        return fails("the height " + std::to_string(height) + " is more than 4294967295", problem);
    // The sides are tested before they are multiplied, so the 64-bit product cannot overflow.
    // 65535 x 65537 is exactly 4294967295 and passes; 65536 x 65536 is one more and is refused.
    // Together with the two checks above, this makes the casts below lossless.
    if (width != 0 && height != 0 && (width > UINT32_MAX || height > UINT32_MAX || width * height > UINT32_MAX)) {
        problem.what = std::to_string(width) + " x " + std::to_string(height) + " pixels, more than 4294967295 in all";
        return LoadStatus::tooLarge;
    }
    header.format = PictureFormat::xbm;
    header.width = static_cast<uint32_t>(width);
    header.height = static_cast<uint32_t>(height);
    header.decodeWorkBytes = 0;  // the bytes go straight into the pixels
    // Rounded up to whole bytes: a width of 10 takes 2, a width of 0 takes none.
    xbm.rowBytes = (width + 7) / 8;
    // The '{' was the last byte consumed, so decoding resumes at the first value.
    xbm.dataOffset = currentPosition(in);
    return LoadStatus::ok;
}

LoadStatus decodeXbm(InputStream& in, const XbmReader& xbm, Picture& picture, LoadProblem& problem) {
    const uint64_t count = picture.pixelCount();
    if (count != 0 && picture.pixels.size < count * 4) return LoadStatus::outOfMemory;
    if (!seekTo(in, xbm.dataOffset)) {
        problem.what = "the XBM data's offset cannot be reached";
        return LoadStatus::damaged;
    }
    // A picture without pixels needs no bytes, but its array is still read and checked up to the
    // '}'.
    const uint64_t need = count == 0 ? 0 : xbm.rowBytes * picture.height;
    const uint64_t outStride = uint64_t{picture.width} * 4;
    uint64_t got = 0;
    bool closed = false;
    // Each pass takes a value and then a ',' or the end. As '}' is also accepted at the top, an
    // empty list and a comma after the last value both pass.
    for (XbmToken t = nextXbmToken(in);; t = nextXbmToken(in)) {
        // `closed` remembers whether '}' or the end of the file ended the loop, for the check
        // after it.
        if ((closed = isPunctuation(t, '}')) || t.kind == XbmTokenKind::end) break;
        // A width of 0 gives rows of 0 bytes, so 1 stands in to avoid dividing by zero.
        const uint64_t row = got / (xbm.rowBytes == 0 ? 1 : xbm.rowBytes);
        if (t.kind != XbmTokenKind::number) return unexpected(t, "a byte", problem);
        if (t.tooLong || t.value > 255) {
            problem.what = (t.tooLong ? std::string("XBM value with too many digits")
                                      : "XBM value " + std::to_string(t.value) + " above 255") +
                           " at row " + std::to_string(row + 1);
            return LoadStatus::damaged;
        }
        // Surplus values are still checked but not drawn. The test also guards the remainder
        // below, since `need` is 0 whenever rowBytes is.
        if (got < need) {
            // With 2 bytes a row, the value after 5 others falls in row 2, counted from 0, at x0 =
            // (5 % 2) * 8 = 8.
            const uint32_t x0 = static_cast<uint32_t>((got % xbm.rowBytes) * 8);
            putByte(static_cast<uint8_t>(t.value), x0, picture.width, picture.pixels.data + row * outStride);
        }
        ++got;
        t = nextXbmToken(in);
        if ((closed = isPunctuation(t, '}')) || t.kind == XbmTokenKind::end) break;
        if (!isPunctuation(t, ',')) return unexpected(t, "',' or '}'", problem);
    }
    // Tested before the missing '}', so a cut-off file is reported by the row it reached: 5 bytes
    // at 2 a row, for a height of 4, end early at row 3 of 4.
    if (got < need) {
        problem.what = endsEarly(got / xbm.rowBytes + 1, picture.height);
        return LoadStatus::damaged;
    }
    if (!closed) return fails("no '}' after the data", problem);
    return LoadStatus::ok;
}
