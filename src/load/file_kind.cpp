/*
 * Names a file by comparing its first bytes with a table in order, the first match winning, and
 * falls back to a check for plain text.
 */
#include "load/file_kind.h"

#include <cstring>

namespace {

// The length is stored because some signatures contain zero bytes, where a string function would
// stop.
struct Signature {
    size_t offset;
    const char* bytes;
    size_t length;
    const char* kind;
};

// Pictures first, then what else people feed a converter by mistake.
const Signature kSignatures[] = {
    {1, "PNG", 3, "a PNG file whose signature is damaged (copied as text?)"},
    {0, "\xFF\xD8\xFF", 3, "a JPEG picture"},
    {0, "GIF87a", 6, "a GIF picture"},
    {0, "GIF89a", 6, "a GIF picture"},
    {8, "WEBP", 4, "a WebP picture"},
    {0, "II*\0", 4, "a TIFF picture"},
    {0, "MM\0*", 4, "a TIFF picture"},
    {0, "qoif", 4, "a QOI picture"},
    {0, "\0\0\1\0", 4, "an ICO icon"},
    {0, "8BPS", 4, "a Photoshop (PSD) picture"},
    {4, "ftypavif", 8, "an AVIF picture"},
    {4, "ftypheic", 8, "a HEIC picture"},
    {0, "<svg", 4, "an SVG drawing"},
    {0, "%PDF", 4, "a PDF document"},
    {0, "PK\3\4", 4, "a ZIP archive"},
    {0, "\x1F\x8B", 2, "a gzip archive"},
    {0, "\x7F" "ELF", 4, "an ELF program"},
    {0, "MZ", 2, "a Windows program"},
};

// Bytes from 0x80 up pass, so UTF-8 text counts as text.
bool looksLikeText(const uint8_t* start, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        const uint8_t c = start[i];
        if (c < 0x20 && c != '\n' && c != '\r' && c != '\t') return false;
        if (c == 0x7F) return false;
    }
    return true;
}

}  // namespace

std::string describeFileKind(const uint8_t* start, size_t size) {
    // Tested first, as looksLikeText finds nothing to reject in zero bytes and would call them
    // text.
    if (size == 0) return "an empty file";
    // The size test keeps the comparison inside the buffer: "WEBP" at offset 8 needs 12 bytes.
    for (const Signature& s : kSignatures)
        if (size >= s.offset + s.length && std::memcmp(start + s.offset, s.bytes, s.length) == 0) return s.kind;
    if (looksLikeText(start, size)) return "text";
    return std::string();
}
