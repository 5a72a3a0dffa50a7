# zlib compiled in from a source tree (cmake/fetch-sources.sh fetches Debian's),
# as target ZLIB::ZLIB, for the builds where the system has none to link: the
# WebAssembly build of the web page. Everywhere else PIXELSIEVE_ZLIB_SOURCE_DIR
# stays empty and find_package(ZLIB) finds the system's.

set(PIXELSIEVE_ZLIB_SOURCE_DIR "" CACHE PATH
    "zlib source tree (cmake/fetch-sources.sh) to compile in; empty: the system's zlib")

if(PIXELSIEVE_ZLIB_SOURCE_DIR)
  set(_zlib_sources "")
  # Inflating and deflating only: the gz* file functions are not used.
  foreach(_file adler32 compress crc32 deflate inffast inflate inftrees trees uncompr zutil)
    if(NOT EXISTS "${PIXELSIEVE_ZLIB_SOURCE_DIR}/${_file}.c")
      message(FATAL_ERROR "PIXELSIEVE_ZLIB_SOURCE_DIR: no zlib (${_file}.c) in ${PIXELSIEVE_ZLIB_SOURCE_DIR}")
    endif()
    list(APPEND _zlib_sources "${PIXELSIEVE_ZLIB_SOURCE_DIR}/${_file}.c")
  endforeach()
  enable_language(C)
  add_library(pixelsieve_zlib STATIC ${_zlib_sources})
  target_include_directories(pixelsieve_zlib SYSTEM PUBLIC "${PIXELSIEVE_ZLIB_SOURCE_DIR}")
  # Without a configure step zlib does not know that <unistd.h> is there.
  target_compile_definitions(pixelsieve_zlib PRIVATE Z_HAVE_UNISTD_H)
  set_target_properties(pixelsieve_zlib PROPERTIES C_STANDARD 99 POSITION_INDEPENDENT_CODE ON)
  # Third-party code: its own warnings are not ours to fix.
  target_compile_options(pixelsieve_zlib PRIVATE -w)
  add_library(ZLIB::ZLIB ALIAS pixelsieve_zlib)
elseif(EMSCRIPTEN)
  message(FATAL_ERROR "The WebAssembly build compiles zlib in: fetch its source with cmake/fetch-sources.sh deps "
                      "and configure with -DPIXELSIEVE_ZLIB_SOURCE_DIR=<the folder it prints> (web/build.sh does)")
endif()
