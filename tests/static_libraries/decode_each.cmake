# Decodes a one-pixel JPEG, GIF and WebP with the picture libraries as the
# static builds link them (cmake/picture_sources.cmake): compiled from their
# sources, or Debian's static archives in the fully static Linux program.
# Included by cmake/picture_sources.cmake at the end of the top directory.
add_executable(pixelsieve_decode_each "${CMAKE_CURRENT_LIST_DIR}/decode_each.cpp")
target_link_libraries(pixelsieve_decode_each PRIVATE pixelsieve_jpeg pixelsieve_gif pixelsieve_webp
                      pixelsieve_warnings)
if(PIXELSIEVE_STATIC AND NOT WIN32)
  target_link_options(pixelsieve_decode_each PRIVATE -static)
elseif(MINGW)
  target_link_options(pixelsieve_decode_each PRIVATE -static)
endif()
add_test(NAME static_libraries.decode_each COMMAND pixelsieve_decode_each)
