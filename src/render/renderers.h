// Every output format, in one table: its name, how large its text is and
// how to write it. A format is added here and nowhere else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "prepare/bit_plane.h"
#include "render/render_options.h"
#include "render/result_text.h"

enum class OutputFormat { bin, hex, c, xbm, pbm, raw, pgm, lvgl, lvglHeader, png, gfxfont };

// The planes a renderer takes, as bits of Renderer::planes.
constexpr uint8_t kTakesBits = 1;     // one bit a pixel
constexpr uint8_t kTakesLevels = 2;   // grey levels
constexpr uint8_t kTakesColours = 4;  // e-paper colours
constexpr uint8_t kTakesIndices = 8;  // colour e-paper indices
constexpr uint8_t kTakesRgb = 16;      // a colour display's pixels
constexpr uint8_t kTakesFont = 32;    // a font's glyphs (with the kind of plane they are made into)
constexpr uint8_t kTakesPictures = kTakesBits | kTakesLevels | kTakesColours | kTakesIndices | kTakesRgb;

// How a format writes a font of its own kind; the formats without one take
// the glyphs as a set of pictures.
struct FontForm {
    // Empty when the format can hold the glyphs (options.font); otherwise why not.
    std::string (*problem)(const std::vector<BitPlane>& glyphs, const RenderOptions& options);
    // Bytes of the text (for an encoded form: the most encoding holds), or UINT64_MAX.
    uint64_t (*size)(const std::vector<BitPlane>& glyphs, const RenderOptions& options);
    // Writes exactly size() bytes; nullptr for an encoded form.
    void (*write)(const std::vector<BitPlane>& glyphs, const RenderOptions& options, uint8_t* out);
    // Writes into `text`, which has room for size() bytes, and sets its length.
    bool (*encode)(const std::vector<BitPlane>& glyphs, const RenderOptions& options, ResultText& text);
};

struct Renderer {
    OutputFormat format;
    const char* name;         // as in --format:NAME and the progress line
    const char* extension;    // of the default output file name
    bool binary;              // bytes for a file only: never shown, written byte for byte
    bool endsWithLineFeed;    // the file gets a final line feed (source files); the console text not
    uint8_t planes;           // the planes it renders: kTakesBits, kTakesLevels, kTakesColours, kTakesIndices
    // Bytes of the text for `plane` (holding what options.levels and
    // options.colours say), or UINT64_MAX when it cannot be held. For an
    // encoded format: the most encoding holds, text and working memory together.
    uint64_t (*size)(const PlaneSize& plane, const RenderOptions& options);
    // Writes exactly size() bytes to `out`.
    void (*render)(const BitPlane& plane, const RenderOptions& options, uint8_t* out);
    // Several pictures: each one's output in turn with this text between
    // them; nullptr when the format has a set form of its own, or none.
    const char* setSeparator;
    // A set form of its own (nullptr: none), sized and written like one picture.
    uint64_t (*setSize)(const std::vector<PlaneSize>& planes, const RenderOptions& options);
    void (*renderSet)(const std::vector<BitPlane>& planes, const RenderOptions& options, uint8_t* out);
    // For a format whose length is known only once it is made (compressed):
    // writes into `text`, which has room for size() bytes, and sets its
    // length; false when that fails. nullptr for the others, which render.
    bool (*encode)(const BitPlane& plane, const RenderOptions& options, ResultText& text);
    // A font of its own kind (with kTakesFont); nullptr: its glyphs as a set.
    const FontForm* font;
};

// The renderer called `name`, or nullptr.
const Renderer* findRenderer(const char* name);

const Renderer& rendererFor(OutputFormat format);

// The renderers in table order, for lists of them; nullptr past the last.
const Renderer* rendererAt(size_t index);

// True when the run writes the format's compressed form (lvgl with
// --compress), which renderText and renderSetText encode: its size is the
// most it takes.
bool isCompressed(const Renderer& renderer, const RenderOptions& options);

// The kTakes... bit of the plane `options` describe.
uint8_t planeKindOf(const RenderOptions& options);

// Empty when the format can hold a picture of this size; otherwise why not,
// as the user reads it. Known before the picture is decoded.
std::string sizeProblem(const Renderer& renderer, const PlaneSize& plane, const RenderOptions& options);

// Renders `plane` into `text`, in the memory of `spare` where the text fits
// (see allocateText). Returns false only when the memory cannot be had.
bool renderText(const Renderer& renderer, const BitPlane& plane, const RenderOptions& options, ResultText& text,
                ByteBuffer&& spare = ByteBuffer());

// True when the format can hold several pictures in one output.
bool holdsSeveralPictures(const Renderer& renderer);

// Empty when the format can hold these pictures in one output (one picture
// always); otherwise why not, as the user reads it. Known from the sizes.
std::string setProblem(const Renderer& renderer, const std::vector<PlaneSize>& planes);

// Bytes of the output of several pictures (as holdsSeveralPictures allows),
// or UINT64_MAX when it cannot be held.
uint64_t setTextSize(const Renderer& renderer, const std::vector<PlaneSize>& planes, const RenderOptions& options);

// True for a format that writes fonts only (its size and render are null).
bool takesOnlyFonts(const Renderer& renderer);

// Empty when the format can hold the font's glyphs (options.font);
// otherwise why not, as the user reads it.
std::string fontProblem(const Renderer& renderer, const std::vector<BitPlane>& glyphs, const RenderOptions& options);

// Bytes of the font's text, the most an encoded one holds included.
uint64_t fontTextSize(const Renderer& renderer, const std::vector<BitPlane>& glyphs, const RenderOptions& options);

// The font (options.font) in the format: its own form, or its glyphs as
// pictures. Returns false only when the memory cannot be had.
bool renderFontText(const Renderer& renderer, const std::vector<BitPlane>& glyphs, const RenderOptions& options,
                    ResultText& text);

// Renders several pictures into one text. Returns false only when the
// memory cannot be had.
bool renderSetText(const Renderer& renderer, const std::vector<BitPlane>& planes, const RenderOptions& options,
                   ResultText& text);
