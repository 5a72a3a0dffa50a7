# The PNG library as target pixelsieve_spng: libspng with zlib.
#
# By default the system's libspng (Debian: libspng-dev zlib1g-dev), found
# through pkg-config. With PIXELSIEVE_SPNG_SOURCE_DIR set to a libspng source
# tree (cmake/fetch-spng-source.sh fetches Debian's), its spng.c is compiled
# here into a static library instead; the static Windows build does this,
# with zlib's static library from Debian's libz-mingw-w64-dev. spng.c holds
# the decoder and the encoder (the PNG preview, --format:png) alike: libspng
# has no switch that leaves either out.

if(PIXELSIEVE_SPNG_SOURCE_DIR)
  set(_spng_source "${PIXELSIEVE_SPNG_SOURCE_DIR}/spng/spng.c")
  if(NOT EXISTS "${_spng_source}")
    message(FATAL_ERROR "PIXELSIEVE_SPNG_SOURCE_DIR: no spng/spng.c in ${PIXELSIEVE_SPNG_SOURCE_DIR}")
  endif()
  enable_language(C)
  # zlib's static library too where there is one (on Windows: not the DLL's
  # import library), unless zlib is compiled in (cmake/zlib_library.cmake).
  if(NOT TARGET ZLIB::ZLIB)
    find_library(ZLIB_LIBRARY NAMES libz.a zlibstatic z)
    find_package(ZLIB REQUIRED)
  endif()
  add_library(pixelsieve_spng STATIC "${_spng_source}")
  target_include_directories(pixelsieve_spng SYSTEM PUBLIC "${PIXELSIEVE_SPNG_SOURCE_DIR}/spng")
  # SPNG_STATIC: no DLL import declarations; zlib, not the bundled miniz.
  target_compile_definitions(pixelsieve_spng PUBLIC SPNG_STATIC)
  set_target_properties(pixelsieve_spng PROPERTIES C_STANDARD 99 POSITION_INDEPENDENT_CODE ON)
  # Third-party code: its own warnings are not ours to fix.
  target_compile_options(pixelsieve_spng PRIVATE -w)
  target_link_libraries(pixelsieve_spng PUBLIC ZLIB::ZLIB)
  if(NOT WIN32)
    target_link_libraries(pixelsieve_spng PUBLIC m)
  endif()
elseif(WIN32 OR EMSCRIPTEN)
  message(FATAL_ERROR "The Windows and WebAssembly builds compile libspng in: fetch its source with "
                      "cmake/fetch-spng-source.sh deps and configure with "
                      "-DPIXELSIEVE_SPNG_SOURCE_DIR=<the folder it prints>")
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET spng)  # its .pc needs zlib's
  add_library(pixelsieve_spng INTERFACE)
  target_link_libraries(pixelsieve_spng INTERFACE PkgConfig::SPNG)
endif()
