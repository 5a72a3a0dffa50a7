// Animated GIF files written with giflib's encoder, for tests that know
// every frame's rectangle, indices and colour table. Frame i's pixel (x, y)
// is index (3 x + 5 y + 7 i) modulo its table's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <gif_lib.h>

struct GifFramePlan {
    int left, top, width, height;
    int disposal;                     // 0 to 3
    int transparent;                  // index, or -1 for none
    std::vector<GifColorType> table;  // the frame's own (a power of two), or empty for the file's
};

struct GifPlan {
    int width, height;
    std::vector<GifColorType> table;  // the file's (a power of two)
    std::vector<GifFramePlan> frames;
};

struct WrittenGif {
    std::vector<uint8_t> bytes;
    std::vector<size_t> frameStarts;  // where each frame's graphic control block starts
    std::vector<size_t> dataStarts;   // where each frame's image data blocks start
};

inline int gifIndexAt(const GifPlan& gif, size_t frame, int x, int y) {
    const GifFramePlan& f = gif.frames[frame];
    const size_t colours = f.table.empty() ? gif.table.size() : f.table.size();
    return int((size_t(3 * x + 5 * y) + 7 * frame) % colours);
}

inline int appendGifBytes(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + length);
    return length;
}

// The file, or no bytes when giflib refuses the plan.
inline WrittenGif writeGif(const GifPlan& plan) {
    WrittenGif written;
    int error = 0;
    GifFileType* gif = EGifOpen(&written.bytes, appendGifBytes, &error);
    if (gif == nullptr) return WrittenGif();
    EGifSetGifVersion(gif, true);
    ColorMapObject* table = GifMakeMapObject(int(plan.table.size()), plan.table.data());
    bool ok = EGifPutScreenDesc(gif, plan.width, plan.height, 8, 0, table) == GIF_OK;
    GifFreeMapObject(table);
    for (size_t i = 0; ok && i < plan.frames.size(); ++i) {
        const GifFramePlan& f = plan.frames[i];
        written.frameStarts.push_back(written.bytes.size());
        GraphicsControlBlock control{};
        control.DisposalMode = f.disposal;
        control.TransparentColor = f.transparent;
        GifByteType block[4];
        EGifGCBToExtension(&control, block);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block) == GIF_OK;
        ColorMapObject* own = f.table.empty() ? nullptr : GifMakeMapObject(int(f.table.size()), f.table.data());
        // The encoder drops the previous frame's own table without giving it back.
        if (own == nullptr && gif->Image.ColorMap != nullptr) {
            GifFreeMapObject(gif->Image.ColorMap);
            gif->Image.ColorMap = nullptr;
        }
        ok = ok && EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, false, own) == GIF_OK;
        GifFreeMapObject(own);
        written.dataStarts.push_back(written.bytes.size());
        std::vector<GifPixelType> row(size_t(f.width));
        for (int y = 0; ok && y < f.height; ++y) {
            for (int x = 0; x < f.width; ++x) row[size_t(x)] = GifPixelType(gifIndexAt(plan, i, x, y));
            ok = EGifPutLine(gif, row.data(), f.width) == GIF_OK;
        }
    }
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    return ok ? written : WrittenGif();
}
