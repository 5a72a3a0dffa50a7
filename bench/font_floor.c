/* Reference for fonts: FreeType opening a font and rendering each glyph of
   a range at a pixel size, one bit a pixel, as the tool asks it to, and
   nothing else.
     font_floor FONT PX FIRST LAST  */
#include <ft2build.h>
#include FT_FREETYPE_H
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[1], 0, &face) != 0) return 1;
    if (FT_Set_Pixel_Sizes(face, 0, (FT_UInt)strtoul(argv[2], NULL, 10)) != 0) return 1;
    unsigned long ink = 0;
    for (unsigned long c = strtoul(argv[3], NULL, 0); c <= strtoul(argv[4], NULL, 0); ++c) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return 1;
        ink += face->glyph->bitmap.rows;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return ink > 0 ? 0 : 1;
}
