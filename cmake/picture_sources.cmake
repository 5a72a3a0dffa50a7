# The JPEG, GIF and WebP libraries as static libraries, for the builds that
# cannot use the system's shared ones: targets pixelsieve_jpeg (libjpeg-turbo),
# pixelsieve_gif (giflib) and pixelsieve_webp (libwebp with its demux library).
#
# - With PIXELSIEVE_JPEG_SOURCE_DIR, PIXELSIEVE_GIF_SOURCE_DIR and
#   PIXELSIEVE_WEBP_SOURCE_DIR set to source trees (cmake/fetch-sources.sh
#   fetches Debian's), each library is compiled here from its source: the
#   Windows build does this (and must), any other build may.
# - Otherwise the fully static Linux program (PIXELSIEVE_STATIC) links
#   Debian's static archives: libjpeg.a (libjpeg62-turbo-dev), libgif.a
#   (libgif-dev), libwebp.a and libwebpdemux.a (libwebp-dev).
# - Otherwise nothing is defined here, and cmake/picture_libraries.cmake finds
#   the system's libraries.
#
# libjpeg-turbo is built by its own CMake project (it writes its jconfig.h and
# jconfigint.h when configured, and assembles its x86 SIMD code with NASM),
# as an external project that builds only its static library; giflib's and
# libwebp's decoding sources are compiled directly.

set(PIXELSIEVE_JPEG_SOURCE_DIR "" CACHE PATH
    "libjpeg-turbo source tree (cmake/fetch-sources.sh) to compile in statically")
set(PIXELSIEVE_GIF_SOURCE_DIR "" CACHE PATH
    "giflib source tree (cmake/fetch-sources.sh) to compile in statically")
set(PIXELSIEVE_WEBP_SOURCE_DIR "" CACHE PATH
    "libwebp source tree (cmake/fetch-sources.sh) to compile in statically")
option(PIXELSIEVE_JPEG_SIMD "Compile libjpeg-turbo's SIMD code in (x86: needs nasm)" ON)

set(_picture_sources_missing "")
foreach(_library JPEG GIF WEBP)
  if(NOT PIXELSIEVE_${_library}_SOURCE_DIR)
    list(APPEND _picture_sources_missing PIXELSIEVE_${_library}_SOURCE_DIR)
  endif()
endforeach()
set(_picture_sources_how "fetch the sources with cmake/fetch-sources.sh deps and configure with "
                         "the -DPIXELSIEVE_..._SOURCE_DIR=<folder> options it prints")

if(_picture_sources_missing AND NOT _picture_sources_missing STREQUAL "PIXELSIEVE_JPEG_SOURCE_DIR;PIXELSIEVE_GIF_SOURCE_DIR;PIXELSIEVE_WEBP_SOURCE_DIR")
  list(JOIN _picture_sources_missing ", " _missing_text)
  message(FATAL_ERROR "The picture libraries are compiled in together: ${_missing_text} "
                      "missing; " ${_picture_sources_how})
endif()

if(NOT _picture_sources_missing)
  enable_language(C)
  set(PIXELSIEVE_PICTURE_LIBRARIES_BUILT "compiled from source")

  # --- libjpeg-turbo --------------------------------------------------------
  if(NOT EXISTS "${PIXELSIEVE_JPEG_SOURCE_DIR}/jpeglib.h" OR
     NOT EXISTS "${PIXELSIEVE_JPEG_SOURCE_DIR}/CMakeLists.txt")
    message(FATAL_ERROR "PIXELSIEVE_JPEG_SOURCE_DIR: no libjpeg-turbo (jpeglib.h, CMakeLists.txt) in "
                        "${PIXELSIEVE_JPEG_SOURCE_DIR}")
  endif()
  include(ExternalProject)
  set(_jpeg_build "${CMAKE_CURRENT_BINARY_DIR}/libjpeg-turbo")
  set(_jpeg_include "${_jpeg_build}/include")
  set(_jpeg_library "${_jpeg_build}/${CMAKE_STATIC_LIBRARY_PREFIX}jpeg${CMAKE_STATIC_LIBRARY_SUFFIX}")
  file(MAKE_DIRECTORY "${_jpeg_include}")
  set(_jpeg_args
    -DCMAKE_BUILD_TYPE=Release
    "-DCMAKE_C_COMPILER=${CMAKE_C_COMPILER}"
    "-DCMAKE_C_FLAGS=${CMAKE_C_FLAGS} -w"
    -DCMAKE_POSITION_INDEPENDENT_CODE=ON
    # Never installed; but its Windows default (c:/...) is no path to CMake on Linux.
    "-DCMAKE_INSTALL_PREFIX=${_jpeg_build}/unused-prefix"
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF)
  if(EMSCRIPTEN)
    # Its size checks run a test program, which Emscripten's toolchain gets
    # wrong: wasm32's sizes, told.
    list(APPEND _jpeg_args -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4)
  endif()
  if(CMAKE_TOOLCHAIN_FILE)
    get_filename_component(_toolchain "${CMAKE_TOOLCHAIN_FILE}" ABSOLUTE BASE_DIR "${CMAKE_SOURCE_DIR}")
    list(APPEND _jpeg_args "-DCMAKE_TOOLCHAIN_FILE=${_toolchain}")
  endif()
  # Decoding a photo is most of a run's time: libjpeg-turbo's SIMD code makes
  # it several times faster. On x86 that code is assembled with NASM (or Yasm).
  if(PIXELSIEVE_JPEG_SIMD)
    list(APPEND _jpeg_args -DWITH_SIMD=ON -DREQUIRE_SIMD=ON)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i.86|x86)$")
      find_program(PIXELSIEVE_NASM NAMES nasm yasm)
      if(NOT PIXELSIEVE_NASM)
        message(FATAL_ERROR "libjpeg-turbo's SIMD code needs nasm (sudo apt-get install nasm), "
                            "or configure with -DPIXELSIEVE_JPEG_SIMD=OFF for a slower JPEG decoder")
      endif()
      list(APPEND _jpeg_args "-DCMAKE_ASM_NASM_COMPILER=${PIXELSIEVE_NASM}")
    endif()
  else()
    list(APPEND _jpeg_args -DWITH_SIMD=OFF)
  endif()
  ExternalProject_Add(pixelsieve_jpeg_build
    SOURCE_DIR "${PIXELSIEVE_JPEG_SOURCE_DIR}"
    BINARY_DIR "${_jpeg_build}"
    PREFIX "${_jpeg_build}-steps"
    CMAKE_ARGS ${_jpeg_args}
    # Only the library, none of the programs and tests.
    BUILD_COMMAND ${CMAKE_COMMAND} --build "${_jpeg_build}" --target jpeg-static
    # The public headers in a folder of their own, beside the generated jconfig.h.
    INSTALL_COMMAND ${CMAKE_COMMAND} -E copy
      "${PIXELSIEVE_JPEG_SOURCE_DIR}/jpeglib.h" "${PIXELSIEVE_JPEG_SOURCE_DIR}/jmorecfg.h"
      "${PIXELSIEVE_JPEG_SOURCE_DIR}/jerror.h" "${_jpeg_build}/jconfig.h" "${_jpeg_include}/"
    BUILD_BYPRODUCTS "${_jpeg_library}"
    USES_TERMINAL_CONFIGURE ON
    USES_TERMINAL_BUILD ON)
  add_library(pixelsieve_jpeg STATIC IMPORTED GLOBAL)
  set_target_properties(pixelsieve_jpeg PROPERTIES
    IMPORTED_LOCATION "${_jpeg_library}"
    INTERFACE_INCLUDE_DIRECTORIES "${_jpeg_include}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${_jpeg_include}")
  add_dependencies(pixelsieve_jpeg pixelsieve_jpeg_build)

  # --- giflib: the decoder -------------------------------------------------
  set(_gif_sources "")
  foreach(_file dgif_lib.c gifalloc.c gif_err.c openbsd-reallocarray.c)
    if(EXISTS "${PIXELSIEVE_GIF_SOURCE_DIR}/${_file}")
      list(APPEND _gif_sources "${PIXELSIEVE_GIF_SOURCE_DIR}/${_file}")
    elseif(NOT _file STREQUAL "openbsd-reallocarray.c")  # older giflib has none
      message(FATAL_ERROR "PIXELSIEVE_GIF_SOURCE_DIR: no giflib (${_file}) in ${PIXELSIEVE_GIF_SOURCE_DIR}")
    endif()
  endforeach()
  add_library(pixelsieve_gif STATIC ${_gif_sources})
  target_include_directories(pixelsieve_gif SYSTEM PUBLIC "${PIXELSIEVE_GIF_SOURCE_DIR}")
  set_target_properties(pixelsieve_gif PROPERTIES C_STANDARD 99 POSITION_INDEPENDENT_CODE ON)
  # Third-party code: its own warnings are not ours to fix.
  target_compile_options(pixelsieve_gif PRIVATE -w)

  # --- libwebp: decoder, demux, and their processor-specific code -----------
  set(_webp "${PIXELSIEVE_WEBP_SOURCE_DIR}")
  if(NOT EXISTS "${_webp}/src/webp/decode.h" OR NOT EXISTS "${_webp}/src/demux/demux.c")
    message(FATAL_ERROR "PIXELSIEVE_WEBP_SOURCE_DIR: no libwebp (src/webp/decode.h, src/demux/demux.c) in ${_webp}")
  endif()
  file(GLOB _webp_sources "${_webp}/src/dec/*.c")
  foreach(_file
      utils/bit_reader_utils utils/color_cache_utils utils/filters_utils utils/huffman_utils
      utils/quant_levels_dec_utils utils/random_utils utils/rescaler_utils utils/thread_utils utils/utils
      dsp/alpha_processing dsp/cpu dsp/dec dsp/dec_clip_tables dsp/filters dsp/lossless dsp/rescaler
      dsp/upsampling dsp/yuv
      demux/demux demux/anim_decode)
    if(NOT EXISTS "${_webp}/src/${_file}.c")
      message(FATAL_ERROR "PIXELSIEVE_WEBP_SOURCE_DIR: no src/${_file}.c in ${_webp}")
    endif()
    list(APPEND _webp_sources "${_webp}/src/${_file}.c")
  endforeach()
  # Each dsp file's variants for other processors compile to nothing where
  # they do not apply; libwebp picks among the rest by the processor it runs
  # on. The SSE4.1 ones need the compiler's permission to use SSE4.1.
  include(CheckCCompilerFlag)
  check_c_compiler_flag(-msse4.1 PIXELSIEVE_C_HAS_SSE41)
  set(_webp_sse41 OFF)
  foreach(_file alpha_processing dec filters lossless rescaler upsampling yuv)
    foreach(_variant sse2 sse41 neon msa mips32 mips_dsp_r2)
      set(_path "${_webp}/src/dsp/${_file}_${_variant}.c")
      if(NOT EXISTS "${_path}")
        continue()
      endif()
      if(_variant STREQUAL "sse41")
        if(NOT PIXELSIEVE_C_HAS_SSE41)
          continue()
        endif()
        set_source_files_properties("${_path}" PROPERTIES COMPILE_OPTIONS -msse4.1)
        set(_webp_sse41 ON)
      endif()
      list(APPEND _webp_sources "${_path}")
    endforeach()
  endforeach()
  add_library(pixelsieve_webp STATIC ${_webp_sources})
  target_include_directories(pixelsieve_webp SYSTEM PUBLIC "${_webp}/src")
  target_include_directories(pixelsieve_webp PRIVATE "${_webp}")
  if(_webp_sse41)
    target_compile_definitions(pixelsieve_webp PRIVATE WEBP_HAVE_SSE41)
  endif()
  set_target_properties(pixelsieve_webp PROPERTIES C_STANDARD 99 POSITION_INDEPENDENT_CODE ON)
  target_compile_options(pixelsieve_webp PRIVATE -w)
  if(NOT WIN32)
    target_link_libraries(pixelsieve_webp PUBLIC m)
  endif()

elseif(WIN32)
  message(FATAL_ERROR "The Windows build compiles libjpeg-turbo, giflib and libwebp in: " ${_picture_sources_how})

elseif(EMSCRIPTEN)
  message(FATAL_ERROR "The WebAssembly build compiles libjpeg-turbo, giflib and libwebp in: "
                      ${_picture_sources_how})

elseif(PIXELSIEVE_STATIC)
  set(PIXELSIEVE_PICTURE_LIBRARIES_BUILT "Debian's static archives")
  # Only static archives will do: a shared library cannot go into a static program.
  set(_picture_archives
    "pixelsieve_jpeg|libjpeg.a|jpeglib.h|libjpeg62-turbo-dev"
    "pixelsieve_gif|libgif.a|gif_lib.h|libgif-dev"
    "pixelsieve_webp|libwebpdemux.a|webp/demux.h|libwebp-dev"
    "pixelsieve_webp|libwebp.a|webp/decode.h|libwebp-dev")
  foreach(_entry IN LISTS _picture_archives)
    string(REPLACE "|" ";" _entry "${_entry}")
    list(GET _entry 0 _target)
    list(GET _entry 1 _archive)
    list(GET _entry 2 _header)
    list(GET _entry 3 _package)
    string(MAKE_C_IDENTIFIER "PIXELSIEVE_ARCHIVE_${_archive}" _variable)
    find_library(${_variable} NAMES ${_archive})
    string(MAKE_C_IDENTIFIER "PIXELSIEVE_HEADER_${_header}" _header_variable)
    find_path(${_header_variable} NAMES ${_header})
    if(NOT ${_variable} OR NOT ${_header_variable})
      message(FATAL_ERROR "PIXELSIEVE_STATIC links ${_archive} (with ${_header}), which is missing: "
                          "sudo apt-get install ${_package}, or compile the picture libraries in: "
                          ${_picture_sources_how})
    endif()
    if(NOT TARGET ${_target})
      add_library(${_target} INTERFACE)
    endif()
    # Linked in this order: libwebpdemux.a before libwebp.a, which it calls.
    target_link_libraries(${_target} INTERFACE "${${_variable}}")
    target_include_directories(${_target} SYSTEM INTERFACE "${${_header_variable}}")
  endforeach()
  # libwebp.a calls libsharpyuv.a where Debian ships it (libwebp 1.3 and
  # later), and runs its worker threads with pthreads.
  find_library(PIXELSIEVE_ARCHIVE_libsharpyuv_a NAMES libsharpyuv.a)
  if(PIXELSIEVE_ARCHIVE_libsharpyuv_a)
    target_link_libraries(pixelsieve_webp INTERFACE "${PIXELSIEVE_ARCHIVE_libsharpyuv_a}")
  endif()
  set(THREADS_PREFER_PTHREAD_FLAG ON)
  find_package(Threads REQUIRED)
  target_link_libraries(pixelsieve_webp INTERFACE Threads::Threads m)
endif()

if(PIXELSIEVE_PICTURE_LIBRARIES_BUILT)
  message(STATUS "JPEG, GIF and WebP libraries: ${PIXELSIEVE_PICTURE_LIBRARIES_BUILT}")
  # A test program that decodes a tiny picture with each library; added at the
  # end of the top directory, where testing is enabled by then.
  function(_pixelsieve_picture_sources_test)
    if(PIXELSIEVE_TESTS)
      include("${PROJECT_SOURCE_DIR}/tests/static_libraries/decode_each.cmake")
    endif()
  endfunction()
  cmake_language(DEFER CALL _pixelsieve_picture_sources_test)
endif()
