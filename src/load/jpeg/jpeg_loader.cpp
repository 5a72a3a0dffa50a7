#include "load/jpeg/jpeg_loader.h"

#include <cctype>
#include <string>

#include <jerror.h>

#include "load/jpeg/exif_orientation.h"
#include "load/jpeg/jpeg_session.h"
#include "load/jpeg/oriented_rows.h"
#include "platform/byte_buffer.h"

namespace {

// Tables, Huffman decoding and the library's other fixed structures.
constexpr uint64_t kLibraryBytes = 64 * 1024;
// A DCT block of 64 coefficients of 2 bytes.
constexpr uint64_t kBlockBytes = 128;

// The library's failure as a status and a phrase that says what is wrong.
LoadStatus failure(const JpegSession& s, LoadProblem& problem) {
    std::string& what = problem.what;
    if (s.endedEarly) {
        what = "JPEG data ends early";
        return LoadStatus::damaged;
    }
    if (s.tooManyScans) {
        what = "damaged JPEG: more than " + std::to_string(kMostJpegScans) + " scans";
        return LoadStatus::damaged;
    }
    std::string message = s.message;
    if (!message.empty()) message[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(message[0])));
    switch (s.errorCode) {
        case JERR_OUT_OF_MEMORY:
            what = "not enough memory to decode the JPEG";
            return LoadStatus::outOfMemory;
        case JERR_IMAGE_TOO_BIG:
            what = "JPEG larger than 65500 pixels a side";
            return LoadStatus::tooLarge;
        case JERR_EMPTY_IMAGE:
            what = "damaged JPEG: a size of zero in its header";
            return LoadStatus::damaged;
        case JERR_BAD_PRECISION:
        case JERR_SOF_UNSUPPORTED:
        case JERR_NOT_COMPILED:
        case JERR_ARITH_NOTIMPL:
        case JERR_CONVERSION_NOTIMPL:
            what = "JPEG of a kind not decoded: " + message;
            return LoadStatus::unsupported;
        default:
            what = "damaged JPEG: " + message;
            return LoadStatus::damaged;
    }
}

// The colour spaces that become R G B; the reason why not for the others.
const char* refusedColours(const jpeg_decompress_struct& c) {
    switch (c.jpeg_color_space) {
        case JCS_GRAYSCALE:
        case JCS_YCbCr:
        case JCS_RGB: return nullptr;
        case JCS_CMYK: return "CMYK JPEG; save it as RGB";
        case JCS_YCCK: return "YCCK (CMYK) JPEG; save it as RGB";
        default: return "JPEG of an unknown colour space; save it as RGB";
    }
}

// The first EXIF block is the picture's own, as every reader takes it; a
// later one (an editor's leftover, a thumbnail's) does not override it.
unsigned orientationOf(const jpeg_decompress_struct& c) {
    for (jpeg_saved_marker_ptr m = c.marker_list; m != nullptr; m = m->next)
        if (m->marker == JPEG_APP0 + 1 && isExifBlock(m->data, m->data_length))
            return exifOrientation(m->data, m->data_length);
    return 1;
}

uint64_t roundUp(uint64_t n, uint64_t step) { return (n + step - 1) / step * step; }

// What the library holds while decoding, once jpeg_calc_output_dimensions
// has sized the output. A file of several scans (progressive, or colours
// in separate scans) keeps every DCT coefficient of the picture, 2 bytes a
// sample of each component, however far it is reduced; a single-scan file
// keeps only a few rows of blocks. Besides: the saved APP1 markers, and
// our row buffer for turning.
uint64_t workingBytes(const jpeg_decompress_struct& c, unsigned orientation) {
    uint64_t bytes = kLibraryBytes;
    for (jpeg_saved_marker_ptr m = c.marker_list; m != nullptr; m = m->next) bytes += m->data_length + sizeof *m;
    const bool wholePicture = jpeg_has_multiple_scans(const_cast<j_decompress_ptr>(&c));
    for (int i = 0; i < c.num_components; ++i) {
        const jpeg_component_info& k = c.comp_info[i];
        const uint64_t across = roundUp(k.width_in_blocks, k.h_samp_factor);
        if (wholePicture)
            bytes += across * roundUp(k.height_in_blocks, k.v_samp_factor) * kBlockBytes;
        else
            bytes += across * 8 * uint64_t(k.v_samp_factor) * 8 * 3;  // rows with their context
    }
    // Upsampled rows of each component, and the rows colour conversion fills.
    const uint64_t rowBytes = uint64_t{c.output_width} * 4;
    bytes += uint64_t{c.output_width} * c.max_v_samp_factor * c.num_components + rowBytes * 2;
    if (orientation != 1) bytes += rowBytes * c.rec_outbuf_height;
    return bytes;
}

void describe(const JpegReader& jpeg, PictureHeader& header) {
    const jpeg_decompress_struct& c = jpeg.session->cinfo;
    const bool swap = swapsSides(jpeg.orientation);
    header.format = PictureFormat::jpeg;
    header.width = swap ? c.output_height : c.output_width;
    header.height = swap ? c.output_width : c.output_height;
    header.decodeWorkBytes = workingBytes(c, jpeg.orientation);
}

// Reads every row, each straight to its upright place.
LoadStatus readRows(JpegReader& jpeg, Picture& picture, LoadProblem& problem) {
    JpegSession& s = *jpeg.session;
    jpeg_decompress_struct& c = s.cinfo;
    const uint32_t width = c.output_width;
    const uint64_t rowBytes = uint64_t{width} * 4;
    constexpr unsigned kMostRows = 4;  // the library asks for at most this many at once
    const unsigned batch = unsigned(c.rec_outbuf_height) < kMostRows ? unsigned(c.rec_outbuf_height) : kMostRows;
    uint8_t* rows[kMostRows] = {};

    const bool upright = jpeg.orientation == 1;
    ByteBuffer buffer;
    if (!upright && !allocateWorkBuffer(buffer, rowBytes * batch, false)) return LoadStatus::outOfMemory;
    const Placement placement = placementFor(jpeg.orientation, width, c.output_height);
    while (c.output_scanline < c.output_height) {
        const uint32_t y = c.output_scanline;
        for (unsigned i = 0; i < batch; ++i)
            rows[i] = upright ? picture.pixels.data + (uint64_t{y} + i) * rowBytes : buffer.data + i * rowBytes;
        const unsigned most = c.output_height - y < batch ? c.output_height - y : batch;
        unsigned got = 0;
        if (!jpegReadScanlines(s, rows, most, got)) return failure(s, problem);
        if (got == 0) {
            problem.what = "JPEG data ends early";
            return LoadStatus::damaged;
        }
        if (!upright)
            for (unsigned i = 0; i < got; ++i) placeRow(picture.pixels.data, placement, y + i, rows[i], width);
    }
    return LoadStatus::ok;
}

}  // namespace

bool isJpegStart(const uint8_t* bytes, size_t size) {
    return size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

JpegReader::~JpegReader() { destroyJpegSession(session); }

LoadStatus readJpegHeader(InputStream& in, JpegReader& jpeg, PictureHeader& header, LoadProblem& problem) {
    destroyJpegSession(jpeg.session);
    jpeg.orientation = 1;
    jpeg.denominator = 1;
    jpeg.session = createJpegSession(in);
    if (jpeg.session == nullptr) {
        problem.what = "not enough memory to decode the JPEG";
        return LoadStatus::outOfMemory;
    }
    JpegSession& s = *jpeg.session;
    if (!jpegReadHeader(s)) return failure(s, problem);
    if (const char* why = refusedColours(s.cinfo)) {
        problem.what = why;
        return LoadStatus::unsupported;
    }
    // Four bytes a pixel, the fourth opaque: rows land in the picture as they are.
    s.cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg.orientation = orientationOf(s.cinfo);
    if (!jpegCalcOutputDimensions(s)) return failure(s, problem);
    describe(jpeg, header);
    return LoadStatus::ok;
}

bool reduceJpeg(JpegReader& jpeg, uint32_t denominator, PictureHeader& header) {
    if (jpeg.session == nullptr) return false;
    if (denominator != 1 && denominator != 2 && denominator != 4 && denominator != 8) return false;
    jpeg_decompress_struct& c = jpeg.session->cinfo;
    c.scale_num = 1;
    c.scale_denom = denominator;
    if (!jpegCalcOutputDimensions(*jpeg.session)) {
        c.scale_denom = jpeg.denominator;
        return false;
    }
    jpeg.denominator = denominator;
    describe(jpeg, header);
    return true;
}

LoadStatus decodeJpeg(JpegReader& jpeg, const LoadOptions&, Picture& picture, LoadProblem& problem) {
    if (jpeg.session == nullptr) return LoadStatus::outOfMemory;
    JpegSession& s = *jpeg.session;
    if (!jpegStartDecompress(s)) return failure(s, problem);
    const jpeg_decompress_struct& c = s.cinfo;
    const bool swap = swapsSides(jpeg.orientation);
    if ((swap ? c.output_height : c.output_width) != picture.width ||
        (swap ? c.output_width : c.output_height) != picture.height || c.output_components != 4) {
        problem.what = "JPEG decoded to another size than its header gives";
        return LoadStatus::damaged;
    }
    if (picture.pixels.size < picture.pixelCount() * 4) return LoadStatus::outOfMemory;
    if (picture.pixelCount() == 0) return LoadStatus::ok;
    const LoadStatus status = readRows(jpeg, picture, problem);
    if (status != LoadStatus::ok) return status;
    // The rest of the file up to the end marker, checked as well.
    if (!jpegFinishDecompress(s)) return failure(s, problem);
    return LoadStatus::ok;
}
