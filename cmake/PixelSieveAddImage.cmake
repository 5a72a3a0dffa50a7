# pixelsieve_add_image(TARGET <target> IMAGE <picture> [NAME <ident>] [OPTIONS <switch>...])
#
# Converts <picture> to the C header <build dir>/pixelsieve/<target>/<name>.h when <target>
# is built, and puts that folder, which holds <target>'s headers alone, on <target>'s
# include path, so its sources can `#include "<name>.h"`. With --format:lvgl in OPTIONS
# the picture becomes the LVGL image source <build dir>/pixelsieve/<target>/<name>.c
# instead, which is added to <target>'s sources and compiled with them (declare the image
# with LV_IMAGE_DECLARE(<name>);, or with --lvgl:8 LV_IMG_DECLARE(<name>) without a ;,
# which its macro brings). The file is written
# again whenever the picture, the switches or the program change, and on no other build.
# The program runs with --strict: a picture cut short, a switch it rejects, anything it
# would let pass with a warning fails the build with pixelsieve's reason, and leaves no
# file. A file that no call makes any more (a NAME changed, a call removed) is deleted
# when CMake configures, so code that still includes it fails to build instead of using
# an old picture.
#
#   IMAGE    the picture; a relative path is taken from the current source folder. A path
#            with ; is refused: CMake takes ; as the separator of a list.
#   NAME     the array's identifier and the file's name. Default: the picture's file
#            name without its last extension, every byte other than A-Z, a-z, 0-9 and _
#            turned into _, and _ put in front of a leading digit ("my-logo 2.png" gives
#            my_logo_2, "128x64.bmp" gives _128x64). A name that would not compile
#            everywhere (a keyword of C or C++, a name of <stdint.h>, PROGMEM, main, one
#            that begins with _ and an upper-case letter or contains __; see
#            PixelSieveNames.cmake) is refused when given, and as a default gets img_ in
#            front with its leading underscores dropped and each run of them made one
#            ("int.png" gives img_int, "_WIN32.bmp" img_WIN32). The macros are the name
#            in upper case, so two names of one target that differ only in case are refused,
#            and so is a name that another picture of the target defines for itself, in
#            any case: icons_1, ICONS_IDX_..., icons_width, icons_count beside icons.
#   OPTIONS  more switches for pixelsieve, e.g. --layout:pages --invert --threshold:50%.
#            The output is a C header (--format:c) or, with --format:lvgl, an LVGL image
#            (then also --lvgl:8, --lvgl-cf:a1); --quiet, --strict and --nooutput may be
#            given but change nothing; another --format, --name or --file-output is an error.
#            A font (TrueType, OpenType, BDF, PCF) is converted like a picture: with
#            --format:gfxfont an Adafruit GFX font header, with --format:lvgl an LVGL font
#            source, with --format:c its glyphs as a set; --font-size:PX and --chars:LIST
#            as the program takes them. The default NAME of a GFX or LVGL font given
#            --font-size:PX has the size after it, as the program's: DejaVuSans16px.
#
# Needs the program as PixelSieve::pixelsieve: the imported one from find_package(PixelSieve),
# or the one built in-tree when PixelSieve comes in through add_subdirectory or FetchContent.

include_guard(GLOBAL)
include("${CMAKE_CURRENT_LIST_DIR}/PixelSieveNames.cmake")

# The function keeps the policies it was written for, whatever the calling project sets.
cmake_policy(PUSH)
cmake_policy(VERSION 3.20)

function(pixelsieve_add_image)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "TARGET;IMAGE;NAME" "OPTIONS")
  # An unquoted path with ; arrives as two arguments; a quoted one keeps the ;. Either
  # way the path would be split again on its way to the build step.
  set(list_separator_reason "a picture path cannot hold ;, which CMake takes as the separator of a list")
  if(arg_IMAGE MATCHES ";")
    message(FATAL_ERROR "pixelsieve_add_image: IMAGE \"${arg_IMAGE}\" is refused: ${list_separator_reason}")
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    math(EXPR last "${ARGC} - 1")
    foreach(i RANGE ${last})
      if(ARGV${i} STREQUAL "IMAGE" AND i LESS last)
        math(EXPR next "${i} + 2")
        if(next LESS_EQUAL last AND NOT ARGV${next} MATCHES "^(TARGET|IMAGE|NAME|OPTIONS)$")
          message(FATAL_ERROR "pixelsieve_add_image: IMAGE takes one picture, but \"${arg_IMAGE}\" is "
                              "followed by \"${ARGV${next}}\"; if both are one path: ${list_separator_reason}")
        endif()
      endif()
    endforeach()
    message(FATAL_ERROR "pixelsieve_add_image: unexpected arguments: ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_TARGET OR NOT arg_IMAGE)
    message(FATAL_ERROR "pixelsieve_add_image: TARGET and IMAGE are required")
  endif()
  _pixelsieve_target(pixelsieve_add_image "${arg_TARGET}" target)

  get_filename_component(image "${arg_IMAGE}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")

  if(DEFINED arg_NAME)
    set(name "${arg_NAME}")
    _pixelsieve_check_name(pixelsieve_add_image "${name}")
  else()
    _pixelsieve_default_name("${image}" name)
    # A font type is named for its face and its size, as the program names it.
    if(arg_OPTIONS MATCHES "(^|;)--format:(gfxfont|lvgl)(;|$)" AND arg_OPTIONS MATCHES "(^|;)--font-size:([0-9]+)(;|$)")
      set(name "${name}${CMAKE_MATCH_2}px")
    endif()
  endif()

  _pixelsieve_convert(pixelsieve_add_image "${target}" "${name}" "${image}" "${arg_OPTIONS}")
endfunction()

# A NAME given by the caller must be an identifier that compiles everywhere.
function(_pixelsieve_check_name caller name)
  if(NOT name MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
    message(FATAL_ERROR "${caller}: NAME \"${name}\" is not a C identifier")
  endif()
  _pixelsieve_name_problem("${name}" problem)
  if(NOT problem STREQUAL "")
    message(FATAL_ERROR "${caller}: NAME \"${name}\" would not compile everywhere: ${problem}")
  endif()
endfunction()

# _pixelsieve_defines_name(<owner> <name> <out>): whether a picture named <owner> defines
# <name> for itself, both in upper case (macros are, so case does not tell names apart):
# any picture may be a set (--frames, --tiles), which defines OWNER_k and OWNER_k_WIDTH,
# OWNER_k_HEIGHT (an LVGL one OWNER_k_map), index macros OWNER_IDX_..., OWNER_COUNT,
# OWNER_delays and OWNER_src; one picture OWNER_WIDTH, OWNER_HEIGHT, OWNER_map, OWNER_mask.
function(_pixelsieve_defines_name owner name out)
  set(suffixes "[0-9]+|[0-9]+_(WIDTH|HEIGHT|MAP|MASK)|IDX_.*|WIDTH|HEIGHT|COUNT|DELAYS|SRC|MAP|MASK")
  if(name MATCHES "^${owner}_(${suffixes})$")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The target that pictures are converted for (an alias resolved), in <out>; the program
# must be known.
function(_pixelsieve_target caller given out)
  if(NOT TARGET "${given}")
    message(FATAL_ERROR "${caller}: \"${given}\" is not a target")
  endif()
  if(NOT TARGET PixelSieve::pixelsieve)
    message(FATAL_ERROR "${caller}: PixelSieve::pixelsieve is not known here; "
                        "call find_package(PixelSieve) or add_subdirectory(<PixelSieve source>) first")
  endif()
  get_target_property(aliased "${given}" ALIASED_TARGET)
  if(aliased)
    set(given "${aliased}")
  endif()
  set(${out} "${given}" PARENT_SCOPE)
endfunction()

# The part both functions share: checks the switches and the name against the target's
# other names, and adds the step that writes <name>.h (or <name>.c) from `images`
# (absolute paths).
function(_pixelsieve_convert caller target name images option_list)
  set(options "")
  set(format "")
  foreach(option IN LISTS option_list)
    if(option STREQUAL "--quiet" OR option STREQUAL "--nooutput" OR option STREQUAL "--strict")
      continue()
    endif()
    if(option MATCHES "^--format:(c|lvgl|gfxfont)$" AND (format STREQUAL "" OR format STREQUAL CMAKE_MATCH_1))
      set(format "${CMAKE_MATCH_1}")
      continue()
    endif()
    if(option MATCHES "^--(format|name|file-output)([:]|$)")
      message(FATAL_ERROR "${caller}: ${option} cannot be used here: the output is a C "
                          "header or, with --format:lvgl, an LVGL image, named by NAME and written "
                          "to <build dir>/pixelsieve/<target>/<name>.h or .c")
    endif()
    list(APPEND options "${option}")
  endforeach()
  # A header to include, or an LVGL image to compile with the target's sources.
  set(extension h)
  if(format STREQUAL "lvgl")
    set(extension c)
  elseif(NOT format STREQUAL "gfxfont")
    set(format c)
  endif()

  # The macros are the name in upper case: logo and LOGO would both define LOGO_WIDTH,
  # and on a file system that ignores case their headers would be one file.
  get_property(names TARGET "${target}" PROPERTY PIXELSIEVE_IMAGE_NAMES)
  string(TOUPPER "${name}" macro)
  foreach(other IN LISTS names)
    string(TOUPPER "${other}" other_macro)
    if(other STREQUAL name)
      message(FATAL_ERROR "${caller}: a picture named ${name} is already made for "
                          "${target}; give this picture another NAME")
    elseif(other_macro STREQUAL macro)
      message(FATAL_ERROR "${caller}: the names ${other} and ${name} of ${target} differ "
                          "only in case, so their macros ${macro}_WIDTH and ${macro}_HEIGHT would "
                          "collide; give this picture another NAME")
    endif()
    _pixelsieve_defines_name("${other_macro}" "${macro}" taken)
    if(taken)
      message(FATAL_ERROR "${caller}: the name ${name} of ${target} is one that the picture ${other} "
                          "defines for itself (as ${other}_<k>, ${other_macro}_IDX_..., ${other_macro}_WIDTH, "
                          "${other_macro}_COUNT, ...); give this picture another NAME")
    endif()
    _pixelsieve_defines_name("${macro}" "${other_macro}" taken)
    if(taken)
      message(FATAL_ERROR "${caller}: the name ${other} of ${target} is one that the picture ${name} "
                          "would define for itself (as ${name}_<k>, ${macro}_IDX_..., ${macro}_WIDTH, "
                          "${macro}_COUNT, ...); give this picture another NAME")
    endif()
  endforeach()
  set_property(TARGET "${target}" APPEND PROPERTY PIXELSIEVE_IMAGE_NAMES "${name}")

  get_target_property(type "${target}" TYPE)
  if(extension STREQUAL "c" AND type STREQUAL "INTERFACE_LIBRARY")
    message(FATAL_ERROR "${caller}: an LVGL image is a source file, and ${target} is an "
                        "interface library, which compiles none; give a target that compiles sources")
  endif()

  set(include_dir "${CMAKE_BINARY_DIR}/pixelsieve/${target}")
  set(output "${include_dir}/${name}.${extension}")
  file(MAKE_DIRECTORY "${include_dir}")
  set_property(GLOBAL APPEND PROPERTY PIXELSIEVE_ADD_IMAGE_HEADERS "${output}")
  get_property(prune_called GLOBAL PROPERTY PIXELSIEVE_ADD_IMAGE_PRUNE)
  if(NOT prune_called)
    set_property(GLOBAL PROPERTY PIXELSIEVE_ADD_IMAGE_PRUNE TRUE)
    cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _pixelsieve_remove_old_headers)
  endif()

  # The switches are also kept in a file that changes only when they do. Ninja and the
  # Makefile generators re-run a step whose command line changed; the file makes every
  # other generator do the same.
  set(switches_file "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/pixelsieve/${target}/${name}.switches")
  string(JOIN "\n" switches_text ${images} "${name}" "--format:${format}" ${options})
  file(CONFIGURE OUTPUT "${switches_file}" CONTENT "${switches_text}\n" @ONLY)

  set(program "$<TARGET_FILE:PixelSieve::pixelsieve>")
  set(script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/PixelSieveConvert.cmake")
  list(GET images 0 first_image)
  file(RELATIVE_PATH shown_image "${CMAKE_SOURCE_DIR}" "${first_image}")
  list(LENGTH images image_count)
  if(image_count GREATER 1)
    math(EXPR more "${image_count} - 1")
    string(APPEND shown_image " and ${more} more")
  endif()
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" -P "${script}" --
            "${output}" "${program}"
            ${images} --quiet --strict --nooutput "--format:${format}" "--name:${name}" "--file-output:${output}"
            ${options}
    DEPENDS ${images} "${program}" "${switches_file}" "${script}"
    COMMENT "pixelsieve: ${shown_image} -> pixelsieve/${target}/${name}.${extension}"
    VERBATIM)
  set(outputs "${output}")
  if(extension STREQUAL "c" AND caller STREQUAL "pixelsieve_add_images")
    # The LVGL image's header, made from the same arguments, beside the other headers.
    set(lvgl_header "${include_dir}/${name}.h")
    set_property(GLOBAL APPEND PROPERTY PIXELSIEVE_ADD_IMAGE_HEADERS "${lvgl_header}")
    add_custom_command(
      OUTPUT "${lvgl_header}"
      COMMAND "${CMAKE_COMMAND}" -P "${script}" --
              "${lvgl_header}" "${program}"
              ${images} --quiet --strict --nooutput "--format:lvgl-h" "--name:${name}"
              "--file-output:${lvgl_header}" ${options}
      DEPENDS ${images} "${program}" "${switches_file}" "${script}"
      COMMENT "pixelsieve: ${shown_image} -> pixelsieve/${target}/${name}.h"
      VERBATIM)
    list(APPEND outputs "${lvgl_header}")
  endif()
  # A name holds no '.', so the last one tells target and name apart.
  add_custom_target("pixelsieve_image.${target}.${name}" DEPENDS ${outputs})
  add_dependencies("${target}" "pixelsieve_image.${target}.${name}")

  if(extension STREQUAL "c")
    target_sources("${target}" PRIVATE "${output}")
    if(caller STREQUAL "pixelsieve_add_images")
      target_include_directories("${target}" PRIVATE "${include_dir}")
    endif()
  elseif(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories("${target}" INTERFACE "${include_dir}")
  else()
    target_include_directories("${target}" PRIVATE "${include_dir}")
  endif()
endfunction()

# pixelsieve_add_images(TARGET <target> NAME <ident> IMAGES <picture>... [OPTIONS <switch>...])
#
# Converts several pictures into one header <name>.h, as pixelsieve does with several files:
# a count, each picture's macros and array (<name>_0, <name>_1, ...) and a table <name>[] of
# pixelsieve_picture { width, height, bits }, <name>_COUNT and the index names
# <NAME>_IDX_<FILE> (with --frames also <name>_delays); with --format:lvgl one LVGL image
# source <name>.c instead, compiled into the target, with a descriptor per picture, the
# array <name>[], <name>_count and <name>_src (for lv_animimg_set_src), and the header
# <name>.h declaring them beside the other headers.
# A build that fails names the picture pixelsieve refused, with its reason.
# Rebuilt when any of the pictures changes; the same rules as pixelsieve_add_image hold
# for NAME, the paths and OPTIONS (--frames and --tiles:WxH are welcome here).
function(pixelsieve_add_images)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "TARGET;NAME" "IMAGES;OPTIONS")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "pixelsieve_add_images: unexpected arguments: ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_TARGET OR NOT arg_NAME OR NOT arg_IMAGES)
    message(FATAL_ERROR "pixelsieve_add_images: TARGET, NAME and IMAGES are required")
  endif()
  _pixelsieve_target(pixelsieve_add_images "${arg_TARGET}" target)
  set(name "${arg_NAME}")
  _pixelsieve_check_name(pixelsieve_add_images "${name}")
  set(images "")
  foreach(image IN LISTS arg_IMAGES)
    get_filename_component(image "${image}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND images "${image}")
  endforeach()
  _pixelsieve_convert(pixelsieve_add_images "${target}" "${name}" "${images}" "${arg_OPTIONS}")
endfunction()

# Run once at the end of configuring: deletes the headers that an earlier configuration
# made and this one does not (a NAME changed, a call removed), so that code still
# including one fails to build instead of using an old picture. Only the headers listed
# in the record are touched, never other files of the build folder.
function(_pixelsieve_remove_old_headers)
  get_property(made GLOBAL PROPERTY PIXELSIEVE_ADD_IMAGE_HEADERS)
  set(record "${CMAKE_BINARY_DIR}/CMakeFiles/pixelsieve/headers.txt")
  if(EXISTS "${record}")
    file(STRINGS "${record}" before)
    foreach(header IN LISTS before)
      if(NOT header IN_LIST made)
        file(REMOVE "${header}")
      endif()
    endforeach()
  endif()
  string(JOIN "\n" text ${made})
  file(WRITE "${record}" "${text}\n")
endfunction()

cmake_policy(POP)
