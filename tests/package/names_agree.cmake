# pixelsieve_add_image names pictures as the program does: for each file name the
# default name of PixelSieveNames.cmake is the array name in the program's header, and
# a NAME the function refuses is exactly one the program's --name refuses.
#
#   cmake -DPROGRAM=<pixelsieve> -DPICTURE=<a bmp> -DWORK=<folder> -P names_agree.cmake

cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/PixelSieveNames.cmake)

# One of each rule, their near misses in another case or with another ending, and
# file names the default name has to change.
set(names int Int bool typeof_unqual class xor_eq co_yield final uint8_t uint8 Uint8 INT8
    int128 SIZE_MAX size Size size_max PROGMEM progmem main Main _WIN32 _win32 _Noreturn
    a__b a_b_ __ _ logo pixelsieve_picture Pixelsieve_picture pixelsieve_colour_picture PIXELSIEVE_PICTURE_DEFINED
    PIXELSIEVE_LOGO_H pixelsieve_logo_h PIXELSIEVE_H LV_ATTRIBUTE_LARGE_CONST)
set(files "${names}" "my-logo 2" 128x64 "café" "--x" ".hidden" "_-Bool" "x..y")

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(failures 0)
foreach(file IN LISTS files)
  set(picture "${WORK}/${file}.bmp")
  configure_file("${PICTURE}" "${picture}" COPYONLY)
  execute_process(COMMAND "${PROGRAM}" "${picture}" --format:c --quiet --nooutput "--file-output:${WORK}/out.h"
                  RESULT_VARIABLE status)
  file(STRINGS "${WORK}/out.h" line REGEX "^static const uint8_t ")
  string(REGEX REPLACE "^static const uint8_t ([A-Za-z0-9_]+)\\[.*" "\\1" program_name "${line}")
  _pixelsieve_default_name("${picture}" cmake_name)
  if(NOT status EQUAL 0 OR NOT program_name STREQUAL cmake_name)
    message(SEND_ERROR "${file}.bmp: the program names it \"${program_name}\", pixelsieve_add_image \"${cmake_name}\"")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

foreach(name IN LISTS names)
  execute_process(COMMAND "${PROGRAM}" "${PICTURE}" --format:c --quiet --nooutput "--name:${name}"
                          "--file-output:${WORK}/out.h"
                  ERROR_VARIABLE err)
  _pixelsieve_name_problem("${name}" problem)
  string(FIND "${err}" "pixelsieve: --name:${name}: " at)
  set(program_refuses FALSE)
  if(at GREATER -1)
    set(program_refuses TRUE)
  endif()
  set(cmake_refuses FALSE)
  if(NOT problem STREQUAL "")
    set(cmake_refuses TRUE)
  endif()
  if(NOT program_refuses STREQUAL cmake_refuses)
    message(SEND_ERROR "NAME ${name}: the program says \"${err}\", pixelsieve_add_image \"${problem}\"")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} names differ")
endif()
message(STATUS "the program and pixelsieve_add_image agree on the names")
