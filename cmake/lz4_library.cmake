# The LZ4 library as target pixelsieve_lz4: liblz4's block compressor and its
# high-compression encoder, for compressed LVGL images (--compress:lz4).
#
# With PIXELSIEVE_LZ4_SOURCE_DIR set to an lz4 source tree
# (cmake/fetch-sources.sh fetches Debian's), its lib/lz4.c and lib/lz4hc.c are
# compiled here into a static library: the static release program and the
# Windows build do this. Otherwise the system's liblz4 (Debian: liblz4-dev),
# found through pkg-config, its static archive liblz4.a where there is one, as
# the picture libraries are linked.

set(PIXELSIEVE_LZ4_SOURCE_DIR "" CACHE PATH
    "lz4 source tree (cmake/fetch-sources.sh) to compile in statically; empty: the system's liblz4")

if(PIXELSIEVE_LZ4_SOURCE_DIR)
  set(_lz4 "${PIXELSIEVE_LZ4_SOURCE_DIR}/lib")
  foreach(_file lz4.c lz4hc.c lz4.h lz4hc.h)
    if(NOT EXISTS "${_lz4}/${_file}")
      message(FATAL_ERROR "PIXELSIEVE_LZ4_SOURCE_DIR: no lib/${_file} in ${PIXELSIEVE_LZ4_SOURCE_DIR}")
    endif()
  endforeach()
  enable_language(C)
  add_library(pixelsieve_lz4 STATIC "${_lz4}/lz4.c" "${_lz4}/lz4hc.c")
  target_include_directories(pixelsieve_lz4 SYSTEM PUBLIC "${_lz4}")
  set_target_properties(pixelsieve_lz4 PROPERTIES C_STANDARD 99 POSITION_INDEPENDENT_CODE ON)
  # Third-party code: its own warnings are not ours to fix.
  target_compile_options(pixelsieve_lz4 PRIVATE -w)
elseif(WIN32 OR PIXELSIEVE_STATIC OR EMSCRIPTEN)
  message(FATAL_ERROR "The static, Windows and WebAssembly builds compile liblz4 in: fetch its source with "
                      "cmake/fetch-sources.sh deps and configure with "
                      "-DPIXELSIEVE_LZ4_SOURCE_DIR=<the folder it prints>")
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(PIXELSIEVE_LZ4 liblz4)
  if(NOT PIXELSIEVE_LZ4_FOUND)
    message(FATAL_ERROR "liblz4 not found: install it (Debian: liblz4-dev)")
  endif()
  add_library(pixelsieve_lz4 INTERFACE)
  _pixelsieve_static_archives(pixelsieve_lz4 PIXELSIEVE_LZ4)
endif()
