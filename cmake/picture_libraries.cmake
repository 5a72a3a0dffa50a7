# The JPEG, GIF and WebP libraries as targets pixelsieve_jpeg (libjpeg-turbo),
# pixelsieve_gif (giflib) and pixelsieve_webp (libwebp with its demuxer).
#
# By default the system's libraries (Debian: libjpeg62-turbo-dev libgif-dev
# libwebp-dev), found through pkg-config; giflib has no .pc file, so its
# header and library are looked up directly. Their static archives are taken
# where the system has them (Debian ships them in the -dev packages): each
# shared library costs every run its loading and relocation at start-up.
#
# A build that compiles a library from source instead (the Windows program:
# PIXELSIEVE_JPEG_SOURCE_DIR, PIXELSIEVE_GIF_SOURCE_DIR,
# PIXELSIEVE_WEBP_SOURCE_DIR) defines its target before this file is
# included; a target that exists already is left as it is.

# The static archive of each library pkg-config names, where there is one;
# the C library's own parts (libm) stay shared unless the whole program is
# static.
function(_pixelsieve_static_archives target prefix)
  set(archives "")
  foreach(lib IN LISTS ${prefix}_STATIC_LIBRARIES)
    if(lib MATCHES "^(m|c|dl|rt|pthread)$" AND NOT PIXELSIEVE_STATIC)
      list(APPEND archives "${lib}")
      continue()
    endif()
    find_library(_archive_${lib} NAMES lib${lib}.a HINTS ${${prefix}_STATIC_LIBRARY_DIRS})
    if(_archive_${lib})
      list(APPEND archives "${_archive_${lib}}")
    else()
      list(APPEND archives "${lib}")
    endif()
  endforeach()
  target_include_directories(${target} SYSTEM INTERFACE ${${prefix}_INCLUDE_DIRS})
  target_link_libraries(${target} INTERFACE ${archives})
endfunction()

if(WIN32 AND NOT (TARGET pixelsieve_jpeg AND TARGET pixelsieve_gif AND TARGET pixelsieve_webp))
  message(FATAL_ERROR "The Windows build compiles libjpeg-turbo, giflib and libwebp in: set "
                      "PIXELSIEVE_JPEG_SOURCE_DIR, PIXELSIEVE_GIF_SOURCE_DIR and PIXELSIEVE_WEBP_SOURCE_DIR")
endif()
if(NOT TARGET pixelsieve_jpeg OR NOT TARGET pixelsieve_webp)
  find_package(PkgConfig REQUIRED)
endif()

if(NOT TARGET pixelsieve_jpeg)
  pkg_check_modules(PIXELSIEVE_JPEG REQUIRED IMPORTED_TARGET libjpeg)
  add_library(pixelsieve_jpeg INTERFACE)
  _pixelsieve_static_archives(pixelsieve_jpeg PIXELSIEVE_JPEG)
endif()

if(NOT TARGET pixelsieve_webp)
  # The demuxer first: it needs libwebp after it on a static link line.
  pkg_check_modules(PIXELSIEVE_WEBP REQUIRED IMPORTED_TARGET libwebpdemux libwebp)
  add_library(pixelsieve_webp INTERFACE)
  _pixelsieve_static_archives(pixelsieve_webp PIXELSIEVE_WEBP)
endif()

if(NOT TARGET pixelsieve_gif)
  find_path(PIXELSIEVE_GIF_INCLUDE_DIR gif_lib.h)
  find_library(PIXELSIEVE_GIF_LIBRARY NAMES libgif.a gif)
  if(NOT PIXELSIEVE_GIF_INCLUDE_DIR OR NOT PIXELSIEVE_GIF_LIBRARY)
    message(FATAL_ERROR "giflib not found: install it (Debian: libgif-dev)")
  endif()
  add_library(pixelsieve_gif INTERFACE)
  target_include_directories(pixelsieve_gif SYSTEM INTERFACE "${PIXELSIEVE_GIF_INCLUDE_DIR}")
  target_link_libraries(pixelsieve_gif INTERFACE "${PIXELSIEVE_GIF_LIBRARY}")
endif()
