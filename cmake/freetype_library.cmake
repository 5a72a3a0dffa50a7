# The FreeType library as target pixelsieve_freetype, for reading fonts
# (TrueType, OpenType, BDF and PCF).
#
# With PIXELSIEVE_FREETYPE_SOURCE_DIR set to a FreeType source tree
# (cmake/fetch-sources.sh fetches Debian's), only what font reading needs is
# compiled here into a static library: the TrueType, CFF (OpenType), BDF and
# PCF drivers, the outline and bitmap renderers, the hinters, and FreeType's
# gzip and LZW readers (for compressed PCF files), the gzip one over the
# system's zlib, which libspng links as well (FreeType's own copy of zlib
# would define the same names). No HarfBuzz, PNG, Brotli or bzip2. The static release program, the Windows build and the web
# page's build do this. Otherwise the system's FreeType (Debian:
# libfreetype-dev), found through pkg-config, its static archive where there
# is one, as the picture libraries are linked.

set(PIXELSIEVE_FREETYPE_SOURCE_DIR "" CACHE PATH
    "FreeType source tree (cmake/fetch-sources.sh) to compile in statically; empty: the system's FreeType")

if(PIXELSIEVE_FREETYPE_SOURCE_DIR)
  set(_ft "${PIXELSIEVE_FREETYPE_SOURCE_DIR}")
  set(_ft_sources
    src/base/ftbase.c src/base/ftinit.c src/base/ftsystem.c src/base/ftdebug.c src/base/ftbitmap.c
    src/base/ftglyph.c src/base/ftmm.c src/base/ftbdf.c
    src/truetype/truetype.c src/cff/cff.c src/sfnt/sfnt.c src/psaux/psaux.c src/psnames/psnames.c
    src/pshinter/pshinter.c src/autofit/autofit.c src/smooth/smooth.c src/raster/raster.c
    src/bdf/bdf.c src/pcf/pcf.c src/gzip/ftgzip.c src/lzw/ftlzw.c)
  set(_ft_files "")
  foreach(_file IN LISTS _ft_sources ITEMS include/ft2build.h)
    if(NOT EXISTS "${_ft}/${_file}")
      message(FATAL_ERROR "PIXELSIEVE_FREETYPE_SOURCE_DIR: no ${_file} in ${_ft}")
    endif()
    if(_file MATCHES "\\.c$")
      list(APPEND _ft_files "${_ft}/${_file}")
    endif()
  endforeach()
  # The modules compiled in, in the order FreeType tries them on a file.
  set(_ft_config "${CMAKE_CURRENT_BINARY_DIR}/freetype-config")
  file(WRITE "${_ft_config}/pixelsieve_ftmodule.h.new"
    "FT_USE_MODULE( FT_Module_Class, autofit_module_class )\n"
    "FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )\n"
    "FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )\n"
    "FT_USE_MODULE( FT_Driver_ClassRec, pcf_driver_class )\n"
    "FT_USE_MODULE( FT_Driver_ClassRec, bdf_driver_class )\n"
    "FT_USE_MODULE( FT_Module_Class, psaux_module_class )\n"
    "FT_USE_MODULE( FT_Module_Class, psnames_module_class )\n"
    "FT_USE_MODULE( FT_Module_Class, pshinter_module_class )\n"
    "FT_USE_MODULE( FT_Module_Class, sfnt_module_class )\n"
    "FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )\n"
    "FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )\n")
  configure_file("${_ft_config}/pixelsieve_ftmodule.h.new" "${_ft_config}/pixelsieve_ftmodule.h" COPYONLY)
  enable_language(C)
  add_library(pixelsieve_freetype STATIC ${_ft_files})
  target_include_directories(pixelsieve_freetype SYSTEM PUBLIC "${_ft}/include")
  target_include_directories(pixelsieve_freetype PRIVATE "${_ft_config}")
  target_compile_definitions(pixelsieve_freetype PRIVATE FT2_BUILD_LIBRARY FT_CONFIG_OPTION_SYSTEM_ZLIB
                             "FT_CONFIG_MODULES_H=<pixelsieve_ftmodule.h>")
  # The zlib compiled in (the web page's build) or the system's.
  if(NOT TARGET ZLIB::ZLIB)
    find_library(ZLIB_LIBRARY NAMES libz.a zlibstatic z)
    find_package(ZLIB REQUIRED)
  endif()
  target_link_libraries(pixelsieve_freetype PUBLIC ZLIB::ZLIB)
  set_target_properties(pixelsieve_freetype PROPERTIES C_STANDARD 99 POSITION_INDEPENDENT_CODE ON)
  # Third-party code: its own warnings are not ours to fix.
  target_compile_options(pixelsieve_freetype PRIVATE -w)
elseif(WIN32 OR PIXELSIEVE_STATIC)
  message(FATAL_ERROR "The static and Windows builds compile FreeType in: fetch its source with "
                      "cmake/fetch-sources.sh deps and configure with "
                      "-DPIXELSIEVE_FREETYPE_SOURCE_DIR=<the folder it prints>")
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(PIXELSIEVE_FREETYPE freetype2)
  if(NOT PIXELSIEVE_FREETYPE_FOUND)
    message(FATAL_ERROR "FreeType not found: install it (Debian: libfreetype-dev)")
  endif()
  add_library(pixelsieve_freetype INTERFACE)
  _pixelsieve_static_archives(pixelsieve_freetype PIXELSIEVE_FREETYPE)
endif()
