/*
 * Reads GIF records through giflib up to the next frame's description, then either skips that
 * frame's image data or paints it on a canvas. A description leaves giflib at the start of the
 * image data, so skipFrameData or drawFrame has to run before the next description is read.
 * giflib's error codes go through gifFailure, which turns them into a status and a message.
 */
#include "load/gif/gif_frames.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "platform/byte_buffer.h"

namespace {

// The frame row a line of an interlaced frame belongs to: rows 0, 8, 16 ...
// first, then 4, 12 ..., then 2, 6 ..., then the odd rows.
int interlacedRow(int line, int height) {
    static const int kStart[4] = {0, 4, 2, 1};
    static const int kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        const int rows = height > kStart[pass] ? (height - kStart[pass] + kStep[pass] - 1) / kStep[pass] : 0;
        if (line < rows) return kStart[pass] + line * kStep[pass];
        line -= rows;
    }
    // Reached only when line is not below height, since the four passes together hold each row
    // once.
    return -1;
}

LoadStatus damaged(const char* what, LoadProblem& problem) {
    problem.what = std::string("damaged GIF: ") + what;
    return LoadStatus::damaged;
}

}  // namespace

LoadStatus gifFailure(int error, LoadProblem& problem) {
    switch (error) {
        case D_GIF_ERR_NOT_ENOUGH_MEM:
            problem.what = "not enough memory to decode the GIF";
            return LoadStatus::outOfMemory;
        // giflib reports a screen or frame description cut short as missing.
        case D_GIF_ERR_NO_SCRN_DSCR:
        case D_GIF_ERR_NO_IMAG_DSCR:
        case D_GIF_ERR_READ_FAILED:
        case D_GIF_ERR_EOF_TOO_SOON:
            problem.what = "GIF data ends early";
            return LoadStatus::damaged;
        case D_GIF_ERR_NO_COLOR_MAP: return damaged("no colour table", problem);
        case D_GIF_ERR_DATA_TOO_BIG: return damaged("more image data than the frame has pixels", problem);
        case D_GIF_ERR_IMAGE_DEFECT: return damaged("bad code in the image data", problem);
        case D_GIF_ERR_WRONG_RECORD: return damaged("unknown record type", problem);
        default: {
            // GifErrorString returns null for a code it does not know. The first letter is lowered
            // because the text follows "damaged GIF: ".
            const char* text = GifErrorString(error);
            std::string what = text != nullptr ? text : "unknown error";
            if (!what.empty()) what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
            return damaged(what.c_str(), problem);
        }
    }
}

// For callers that need a frame: the two ordinary endings nextFrameDescription reports, the
// trailer and the end of the data, become failures here.
LoadStatus readFrameDescription(GifFileType* gif, GifFrame& frame, LoadProblem& problem) {
    GifNext next = GifNext::frame;
    const LoadStatus status = nextFrameDescription(gif, frame, next, problem);
    if (status != LoadStatus::ok) return status;
    if (next == GifNext::dataEnds) return gifFailure(D_GIF_ERR_READ_FAILED, problem);
    if (next == GifNext::trailer) return damaged("no frame before the file's end", problem);
    return LoadStatus::ok;
}

LoadStatus nextFrameDescription(GifFileType* gif, GifFrame& frame, GifNext& next, LoadProblem& problem) {
    // Reset so that transparency, disposal and delay from an earlier frame do not carry over to
    // one without a control block.
    frame = GifFrame();
    next = GifNext::frame;
    // `first` holds until an extension has been read. Data that ends after an extension but before
    // its frame is damage, not an ending between records.
    for (bool first = true;; first = false) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &record) != GIF_OK) {
            // Not a byte left where a record starts: the data ends between records.
            if (first && gif->Error == D_GIF_ERR_READ_FAILED) {
                next = GifNext::dataEnds;
                return LoadStatus::ok;
            }
            return gifFailure(gif->Error, problem);
        }
        if (record == TERMINATE_RECORD_TYPE) {
            next = GifNext::trailer;
            return LoadStatus::ok;
        }
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK) return gifFailure(gif->Error, problem);
            // The last graphic control block before a frame is the frame's.
            if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
                GraphicsControlBlock control{};
                // block[0] is the block's length and its data starts at block[1]; giflib refuses a
                // length other than 4.
                if (DGifExtensionToGCB(block[0], block + 1, &control) != GIF_OK)
                    return damaged("bad graphic control block", problem);
                frame.transparentIndex = control.TransparentColor;
                frame.disposal = control.DisposalMode;
                frame.delay = control.DelayTime;
            }
            // The remaining blocks are read until giflib gives null, otherwise the next record
            // type would be taken from inside the extension.
            while (block != nullptr)
                if (DGifGetExtensionNext(gif, &block) != GIF_OK) return gifFailure(gif->Error, problem);
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE) return damaged("unknown record type", problem);
        if (DGifGetImageDesc(gif) != GIF_OK) return gifFailure(gif->Error, problem);
        // giflib keeps a copy of every frame's description, which would grow
        // with the number of frames; only the current one (gif->Image) is used.
        GifFreeSavedImages(gif);
        // giflib stores the next copy at index ImageCount of a newly allocated array of one entry,
        // so the count has to go back to 0 with the array.
        gif->ImageCount = 0;
        const GifImageDesc& d = gif->Image;
        frame.left = d.Left;
        frame.top = d.Top;
        frame.width = d.Width;
        frame.height = d.Height;
        frame.interlaced = d.Interlace;
        // The frame's own table comes before the file's. The pointer stays giflib's, and a frame's
        // own table is freed when the next description is read.
        frame.colours = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap;
        if (frame.colours == nullptr || frame.colours->Colors == nullptr)
            return damaged("a frame without a colour table, and none for the file", problem);
        if (frame.width < 0 || frame.height < 0) return damaged("frame of a negative size", problem);
        return LoadStatus::ok;
    }
}

// Passes over the compressed blocks without decoding them; the null block marks the end of the
// frame's data. It also works from the middle of a frame, after some lines were read.
LoadStatus skipFrameData(GifFileType* gif, LoadProblem& problem) {
    GifByteType* block = nullptr;
    do
        if (DGifGetCodeNext(gif, &block) != GIF_OK) return gifFailure(gif->Error, problem);
    while (block != nullptr);
    return LoadStatus::ok;
}

LoadStatus drawFrame(GifFileType* gif, const GifFrame& frame, uint8_t* canvas, uint32_t screenWidth,
                     uint32_t screenHeight, bool toDataEnd, LoadProblem& problem) {
    // giflib reads on to the data's end itself once the frame's last row is read.
    if (frame.width == 0 || frame.height == 0) return toDataEnd ? skipFrameData(gif, problem) : LoadStatus::ok;
    // Holds a full frame row, including columns off the screen, because the lines are read at the
    // frame's whole width.
    ByteBuffer line;
    if (!allocateWorkBuffer(line, static_cast<uint64_t>(frame.width), false)) return LoadStatus::outOfMemory;
    // Rows and columns of the frame that lie on the screen.
    const int64_t firstColumn = frame.left, lastColumn = int64_t{frame.left} + frame.width;
    const int64_t visibleColumns = std::min<int64_t>(lastColumn, screenWidth) - firstColumn;
    const int64_t visibleRows = std::max<int64_t>(0, std::min<int64_t>(int64_t{frame.top} + frame.height, screenHeight) - frame.top);
    // A frame beside the screen has no visible column, so no line is decoded and at most its data
    // is skipped.
    int64_t rowsLeft = visibleColumns > 0 ? visibleRows : 0;
    // Each index as the R G B A word it draws and the part of the screen
    // pixel it keeps (all of it for the transparent index): rows are then
    // drawn without a branch per pixel.
    uint32_t draws[256], keeps[256];
    uint8_t beyond[256];
    const int colourCount = frame.colours->ColorCount;
    for (int index = 0; index < 256; ++index) {
        // Keeps Colors from being read past its end. With 4 colours, index 4 is marked beyond,
        // draws 0 and keeps the canvas pixel.
        const bool inTable = index < colourCount;
        beyond[index] = inTable ? 0 : 1;
        const bool clear = !inTable || index == frame.transparentIndex;
        const GifColorType c = inTable ? frame.colours->Colors[index] : GifColorType{0, 0, 0};
        const uint8_t bytes[4] = {c.Red, c.Green, c.Blue, 255};
        uint32_t word;
        // Copying the bytes keeps R G B A order in memory on machines of either byte order.
        std::memcpy(&word, bytes, 4);
        draws[index] = clear ? 0 : word;
        keeps[index] = clear ? UINT32_MAX : 0;
    }

    int i = 0;
    // Ends once the visible rows are drawn, which for an interlaced frame may be late: with 10
    // rows of which 0 to 2 are visible, the order 0, 8, 4, 2, 6, 1 takes six lines.
    for (; i < frame.height && rowsLeft > 0; ++i) {
        if (DGifGetLine(gif, line.data, frame.width) != GIF_OK) return gifFailure(gif->Error, problem);
        const int row = frame.interlaced ? interlacedRow(i, frame.height) : i;
        const int64_t y = int64_t{frame.top} + row;
        // A row below the screen still had to be decoded, since the compressed data can only be
        // read in order.
        if (y >= screenHeight) continue;
        --rowsLeft;
        uint8_t* out = canvas + (uint64_t(y) * screenWidth + uint64_t(firstColumn)) * 4;
        uint8_t anyBeyond = 0;
        for (int64_t x = 0; x < visibleColumns; ++x, out += 4) {
            const uint8_t index = line.data[x];
            anyBeyond |= beyond[index];
            uint32_t pixel;
            std::memcpy(&pixel, out, 4);
            pixel = (pixel & keeps[index]) | draws[index];
            std::memcpy(out, &pixel, 4);
        }
        // Tested once per row to keep the pixel loop free of branches. Only visible columns count,
        // so an index beyond the table off the screen is not noticed.
        if (anyBeyond != 0) return damaged("a pixel beyond the colour table", problem);
    }
    // Skips only while lines are left unread. After the last line giflib has already passed the
    // end of the data, and skipping again would read into the next record.
    return toDataEnd && i < frame.height ? skipFrameData(gif, problem) : LoadStatus::ok;
}
