# pixelsieve_add_image(TARGET <target> IMAGE <picture> [NAME <ident>] [OPTIONS <switch>...])
#
# Converts <picture> to the C header <build dir>/pixelsieve/<name>.h when <target> is
# built, and puts <build dir>/pixelsieve on <target>'s include path, so its sources can
# `#include "<name>.h"`. The header is written again whenever the picture, the switches
# or the program change, and on no other build. A failed conversion fails the build with
# pixelsieve's own message and leaves no header behind.
#
#   IMAGE    the picture; a relative path is taken from the current source folder.
#   NAME     the array's identifier and the header's name. Default: the picture's file
#            name without its last extension, every byte other than A-Z, a-z, 0-9 and _
#            turned into _, and _ put in front of a leading digit ("my-logo 2.png" gives
#            my_logo_2, "128x64.bmp" gives _128x64).
#   OPTIONS  more switches for pixelsieve, e.g. --layout:pages --invert --threshold:50%.
#            The header is always C: --format:c, --quiet and --nooutput may be given but
#            change nothing; another --format, --name or --file-output is an error.
#
# Needs the program as PixelSieve::pixelsieve: the imported one from find_package(PixelSieve),
# or the one built in-tree when PixelSieve comes in through add_subdirectory or FetchContent.

include_guard(GLOBAL)

# The function keeps the policies it was written for, whatever the calling project sets.
cmake_policy(PUSH)
cmake_policy(VERSION 3.20)

function(pixelsieve_add_image)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "TARGET;IMAGE;NAME" "OPTIONS")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "pixelsieve_add_image: unexpected arguments: ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_TARGET OR NOT arg_IMAGE)
    message(FATAL_ERROR "pixelsieve_add_image: TARGET and IMAGE are required")
  endif()
  if(NOT TARGET "${arg_TARGET}")
    message(FATAL_ERROR "pixelsieve_add_image: \"${arg_TARGET}\" is not a target")
  endif()
  if(NOT TARGET PixelSieve::pixelsieve)
    message(FATAL_ERROR "pixelsieve_add_image: PixelSieve::pixelsieve is not known here; "
                        "call find_package(PixelSieve) or add_subdirectory(<PixelSieve source>) first")
  endif()

  set(target "${arg_TARGET}")
  get_target_property(aliased "${target}" ALIASED_TARGET)
  if(aliased)
    set(target "${aliased}")
  endif()

  get_filename_component(image "${arg_IMAGE}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")

  if(DEFINED arg_NAME)
    set(name "${arg_NAME}")
    if(NOT name MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
      message(FATAL_ERROR "pixelsieve_add_image: NAME \"${name}\" is not a C identifier")
    endif()
  else()
    get_filename_component(name "${image}" NAME_WLE)
    string(REGEX REPLACE "[^A-Za-z0-9_]" "_" name "${name}")
    if(name STREQUAL "" OR name MATCHES "^[0-9]")
      string(PREPEND name "_")
    endif()
  endif()

  set(options "")
  foreach(option IN LISTS arg_OPTIONS)
    if(option STREQUAL "--format:c" OR option STREQUAL "--quiet" OR option STREQUAL "--nooutput")
      continue()
    endif()
    if(option MATCHES "^--(format|name|file-output)([:]|$)")
      message(FATAL_ERROR "pixelsieve_add_image: ${option} cannot be used here: the header is always "
                          "C, named by NAME and written to <build dir>/pixelsieve/<name>.h")
    endif()
    list(APPEND options "${option}")
  endforeach()

  get_property(names GLOBAL PROPERTY PIXELSIEVE_ADD_IMAGE_NAMES)
  if(name IN_LIST names)
    message(FATAL_ERROR "pixelsieve_add_image: a header named ${name}.h is already made in this "
                        "build; give this picture another NAME")
  endif()
  set_property(GLOBAL APPEND PROPERTY PIXELSIEVE_ADD_IMAGE_NAMES "${name}")

  set(include_dir "${CMAKE_BINARY_DIR}/pixelsieve")
  set(header "${include_dir}/${name}.h")
  file(MAKE_DIRECTORY "${include_dir}")

  # The switches are also kept in a file that changes only when they do. Ninja and the
  # Makefile generators re-run a step whose command line changed; the file makes every
  # other generator do the same.
  set(switches_file "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/pixelsieve/${name}.switches")
  string(JOIN "\n" switches_text "${image}" "${name}" ${options})
  file(CONFIGURE OUTPUT "${switches_file}" CONTENT "${switches_text}\n" @ONLY)

  set(program "$<TARGET_FILE:PixelSieve::pixelsieve>")
  set(script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/PixelSieveConvert.cmake")
  file(RELATIVE_PATH shown_image "${CMAKE_SOURCE_DIR}" "${image}")
  add_custom_command(
    OUTPUT "${header}"
    COMMAND "${CMAKE_COMMAND}" -P "${script}" --
            "${header}" "${program}"
            "${image}" --quiet --nooutput --format:c "--name:${name}" "--file-output:${header}"
            ${options}
    DEPENDS "${image}" "${program}" "${switches_file}" "${script}"
    COMMENT "pixelsieve: ${shown_image} -> pixelsieve/${name}.h"
    VERBATIM)
  add_custom_target("pixelsieve_image_${name}" DEPENDS "${header}")
  add_dependencies("${target}" "pixelsieve_image_${name}")

  get_target_property(type "${target}" TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories("${target}" INTERFACE "${include_dir}")
  else()
    target_include_directories("${target}" PRIVATE "${include_dir}")
  endif()
endfunction()

cmake_policy(POP)
