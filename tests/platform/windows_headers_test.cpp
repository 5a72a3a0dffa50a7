// Built in the Windows build only: the picture headers and <windows.h> in one
// file. Our names must not collide with the system's macros (BI_RGB and the
// like); the values must agree with them.
#include <windows.h>

#include "load/bmp/bit_fields.h"
#include "load/bmp/bmp_headers.h"
#include "load/bmp/bmp_loader.h"
#include "load/bmp/direct_rows.h"
#include "load/bmp/indexed_rows.h"
#include "load/bmp/palette.h"
#include "load/bmp/rle8.h"
#include "load/load_picture.h"
#include "platform/files.h"
#include "platform/replace_file.h"

static_assert(kBmpRgb == BI_RGB, "uncompressed");
static_assert(kBmpRle8 == BI_RLE8, "8-bit run lengths");
static_assert(kBmpRle4 == BI_RLE4, "4-bit run lengths");
static_assert(kBmpBitFields == BI_BITFIELDS, "bit fields");
static_assert(sizeof(BITMAPFILEHEADER) == 14 && sizeof(BITMAPINFOHEADER) == 40, "the system's own headers");

// Something to link, so the object is really built.
int windowsHeadersCompile() { return static_cast<int>(kBmpRgb); }
