// The picture as an LVGL image: a C source file defining the image's map
// (for I1 the two-colour palette, black then white, each as B, G, R, A; then
// the rows bytes, bit 7 = leftmost pixel) and its descriptor, lv_image_dsc_t
// for LVGL 9 or lv_img_dsc_t for LVGL 8. I1 bits are the plane's (1 = light,
// palette index 1 is white); A1 bits are 1 where a pixel is drawn, the dark
// ones (the light ones with --invert, which flips the plane); LVGL 9 and 8
// both draw A1 in the recolour. Grey levels
// make I2 or I4: a palette of one grey per level, black first, then the rows
// bytes of the levels, leftmost pixel in the high bits; index = level.
#pragma once

#include <string>
#include <vector>

#include "prepare/bit_plane.h"
#include "render/compress/lvgl_compression.h"
#include "render/render_options.h"

uint64_t lvglImageSize(const PlaneSize& plane, const RenderOptions& options);
void writeLvglImage(const BitPlane& plane, const RenderOptions& options, uint8_t* out);

// Several pictures: IDENT_COUNT and the index names, each one's map and
// descriptor (IDENT_0, IDENT_1, ...), then the array IDENT[] of the
// descriptors, IDENT_count, the addresses IDENT_src and with frames
// IDENT_delays.
uint64_t lvglSetSize(const std::vector<PlaneSize>& planes, const RenderOptions& options);
void writeLvglSet(const std::vector<BitPlane>& planes, const RenderOptions& options, uint8_t* out);

// Empty when the picture fits the header of the LVGL version's image (LVGL 8
// holds up to 2047 x 2047 pixels, LVGL 9 up to 65535 x 65535); otherwise why
// not, as the user reads it.
std::string lvglSizeProblem(const PlaneSize& plane, const RenderOptions& options);

// The pieces of the file, for files of several pictures too.
//
// The first line, the include of LVGL's header and the default of its
// attribute, each line ending in a line feed. `pictures` names what the file
// holds ("10 x 3 pixels"); `more` is added to the end of the first line.
std::string lvglFileHead(const std::string& pictures, const RenderOptions& options,
                         const std::string& more = std::string());

// One picture's map IDENT_map and descriptor IDENT, ending in "};" without a
// line feed. Size first; the writer returns the end of what it wrote.
uint64_t lvglPictureSize(const PlaneSize& plane, const RenderOptions& options, const std::string& identifier);
uint8_t* writeLvglPicture(const BitPlane& plane, const RenderOptions& options, const std::string& identifier,
                          uint8_t* out);

// LVGL's header as the file includes it: "lvgl.h" with
// LV_LVGL_H_INCLUDE_SIMPLE, otherwise "lvgl/lvgl.h"; five lines.
const char* lvglIncludeLines();

// The default of LV_ATTRIBUTE_LARGE_CONST, for an lv_conf.h without it.
const char* lvglAttributeLines();

// The descriptor's type: "lv_image_dsc_t" (LVGL 9) or "lv_img_dsc_t" (LVGL 8).
const char* lvglDescriptorType(LvglVersion version);

// The map's first line, "static const ... IDENT_map[] = {" and a line feed.
std::string lvglMapOpening(const std::string& identifier);

// From the end of the map ("};") to the end of the descriptor IDENT, without
// a line feed; its flags say when the data is compressed.
std::string lvglDescriptor(const PlaneSize& plane, const RenderOptions& options, const std::string& identifier);

// After the head of a set: NAME_COUNT and which picture is which.
std::string lvglSetHeadLines(size_t count, const RenderOptions& options);

// After the pictures of a set: the array of their descriptors and its length,
// the addresses lv_animimg_set_src takes and with frames the delays.
std::string lvglSetTail(size_t count, const RenderOptions& options);

// The image data as bytes, what the map holds without compression: the
// palette (indexed formats), then the rows bytes.
LvglColourFormat lvglColourFormat(const RenderOptions& options);
uint64_t lvglDataSize(const PlaneSize& plane, const RenderOptions& options);
void writeLvglData(const BitPlane& plane, const RenderOptions& options, uint8_t* out);
