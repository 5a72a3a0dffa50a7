# One conversion step of pixelsieve_add_image, run as
#   cmake -P PixelSieveConvert.cmake -- <header> <program> <program arguments>...
#
# The header is removed first, so that a failed step never leaves an old or partial
# header that a later build would take as up to date. The step fails, and removes the
# header again, when the program ends with a non-zero status, leaves no header, or
# writes anything at all: with --quiet and --nooutput its standard output stays empty
# and every complaint goes to standard error, including a rejected switch after which
# the program would otherwise go on (a program without --quiet shows up here too).
# The program's own messages are shown as they are, and the step's own message names
# the picture the program refused.

cmake_minimum_required(VERSION 3.20)

set(args "")
set(after_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE 1 ${last})
  if(after_separator)
    list(APPEND args "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(after_separator TRUE)
  endif()
endforeach()
list(LENGTH args count)
if(count LESS 3)
  message(FATAL_ERROR "usage: cmake -P PixelSieveConvert.cmake -- <header> <program> <arguments>...")
endif()
list(POP_FRONT args header program)
# The pictures: every argument before the switches.
set(images "")
foreach(arg IN LISTS args)
  if(arg MATCHES "^--")
    break()
  endif()
  list(APPEND images "${arg}")
endforeach()

file(REMOVE "${header}")
get_filename_component(folder "${header}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")

execute_process(COMMAND "${program}" ${args}
                RESULT_VARIABLE status
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err)

if(NOT status STREQUAL "0" OR NOT out STREQUAL "" OR NOT err STREQUAL "" OR NOT EXISTS "${header}")
  file(REMOVE "${header}")
  string(STRIP "${out}${err}" messages)
  if(NOT messages STREQUAL "")
    message(NOTICE "${messages}")
  endif()
  if(NOT status STREQUAL "0")
    set(why "exit status ${status}")
  elseif(NOT err STREQUAL "")
    set(why "it reported a problem on standard error")
  elseif(NOT out STREQUAL "")
    set(why "it printed more than --quiet allows")
  else()
    set(why "it wrote no header")
  endif()
  # The message names the picture the program refused, as its reason line does
  # ("pixelsieve: PICTURE: reason"), never another picture of the set.
  # The first such line of any picture; the reason may hold ;, so the text is
  # searched, never split into a list.
  set(refused "")
  set(reason "")
  set(first -1)
  foreach(image IN LISTS images)
    string(FIND "\n${err}" "\npixelsieve: ${image}: " at)
    if(at GREATER -1 AND (first EQUAL -1 OR at LESS first))
      set(first ${at})
      set(refused "${image}")
    endif()
  endforeach()
  if(NOT refused STREQUAL "")
    string(LENGTH "pixelsieve: ${refused}: " head_length)
    math(EXPR start "${first} + ${head_length}")
    string(SUBSTRING "${err}" ${start} -1 reason)
    string(FIND "${reason}" "\n" end)
    if(end GREATER -1)
      string(SUBSTRING "${reason}" 0 ${end} reason)
    endif()
  endif()
  list(LENGTH images image_count)
  if(NOT refused STREQUAL "")
    message(FATAL_ERROR "pixelsieve could not convert ${refused}: ${reason} (${why})")
  elseif(image_count EQUAL 1)
    message(FATAL_ERROR "pixelsieve could not convert ${images} (${why})")
  else()
    get_filename_component(made "${header}" NAME)
    message(FATAL_ERROR "pixelsieve could not make ${made} from its ${image_count} pictures (${why})")
  endif()
endif()
