// Every output format, in one table: its name, how large its text is and
// how to write it. A format is added here and nowhere else.
#pragma once

#include <cstdint>
#include <string>

#include "prepare/bit_plane.h"
#include "render/render_options.h"
#include "render/result_text.h"

enum class OutputFormat { bin, hex, c, xbm, pbm, raw, lvgl, png };

struct Renderer {
    OutputFormat format;
    const char* name;         // as in --format:NAME and the progress line
    const char* extension;    // of the default output file name
    bool binary;              // bytes for a file only: never shown, written byte for byte
    bool endsWithLineFeed;    // the file gets a final line feed (source files); the console text not
    // Bytes of the text for `plane`, or UINT64_MAX when it cannot be held.
    // For an encoded format: the most encoding holds, text and working
    // memory together.
    uint64_t (*size)(const PlaneSize& plane, const RenderOptions& options);
    // Writes exactly size() bytes to `out`.
    void (*render)(const BitPlane& plane, const RenderOptions& options, uint8_t* out);
    // For a format whose length is known only once it is made (compressed):
    // writes into `text`, which has room for size() bytes, and sets its
    // length; false when that fails. nullptr for the others, which render.
    bool (*encode)(const BitPlane& plane, const RenderOptions& options, ResultText& text);
};

// The renderer called `name`, or nullptr.
const Renderer* findRenderer(const char* name);

const Renderer& rendererFor(OutputFormat format);

// Empty when the format can hold a picture of this size; otherwise why not,
// as the user reads it. Known before the picture is decoded.
std::string sizeProblem(const Renderer& renderer, const PlaneSize& plane, const RenderOptions& options);

// Renders `plane` into `text`, in the memory of `spare` where the text fits
// (see allocateText). Returns false only when the memory cannot be had.
bool renderText(const Renderer& renderer, const BitPlane& plane, const RenderOptions& options, ResultText& text,
                ByteBuffer&& spare = ByteBuffer());
