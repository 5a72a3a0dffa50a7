# Runs the program once in a fresh work folder and compares its standard
# output, exit status and (optionally) a file it wrote, byte for byte, with
# the expected files.
#
# -DPROGRAM=path [-DEMULATOR=runner] -DARGS=a|b|c -DFILES=x.bmp|sub/y.bmp
# -DDATA=fixture dir -DWORKDIR=dir -DEXPECTED_STDOUT=file -DEXPECTED_STATUS=n
# [-DOUTPUT=file written, relative to WORKDIR -DOUTPUT_EXPECTED=file
#  [-DBINARY=ON: the written file has no line ends to translate]]
# [-DCRLF=ON: the program writes CR LF line ends] [-DWINE=ON: run under Wine]
# [-DKEEP=file in WORKDIR that must still equal its fixture afterwards]
# [-DEXPECTED_STDERR=file: standard error must equal it; otherwise it must be empty]
# [-DABSENT=file in WORKDIR that the run must not have created]
# [-DSTDIN=fixture given as standard input]
cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")
string(REPLACE "|" ";" files "${FILES}")
foreach(f IN LISTS files)
  get_filename_component(name "${f}" NAME)
  get_filename_component(dir "${WORKDIR}/${f}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(COPY_FILE "${DATA}/${name}" "${WORKDIR}/${f}")
endforeach()

string(REPLACE "|" ";" args "${ARGS}")
set(input "")
if(STDIN)
  set(input INPUT_FILE "${DATA}/${STDIN}")
endif()
execute_process(COMMAND ${EMULATOR} "${PROGRAM}" ${args}
                WORKING_DIRECTORY "${WORKDIR}"
                ${input}
                OUTPUT_FILE "${WORKDIR}/stdout.actual"
                ERROR_FILE "${WORKDIR}/stderr.actual"
                RESULT_VARIABLE status)

# Hex with a space after every byte, so a replacement can never straddle two bytes.
function(spaced_hex out path)
  file(READ "${path}" hex HEX)
  string(REGEX REPLACE "(..)" "\\1 " hex "${hex}")
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()

function(expected_hex out path)
  file(READ "${path}" text)
  if(NOT "${ARGV0_TEXT}" STREQUAL "")
    string(REPLACE "@PROGRAM@" "${ARGV0_TEXT}" text "${text}")
  endif()
  file(WRITE "${WORKDIR}/expected.tmp" "${text}")
  spaced_hex(hex "${WORKDIR}/expected.tmp")
  if(CRLF)
    string(REPLACE "0a " "0d 0a " hex "${hex}")
  endif()
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()

if(WINE)
  # Wine hands a Windows program its path as drive Z: with backslashes.
  string(REPLACE "/" "\\" ARGV0_TEXT "Z:${PROGRAM}")
else()
  set(ARGV0_TEXT "${PROGRAM}")
endif()

set(failed "")
if(NOT "${status}" STREQUAL "${EXPECTED_STATUS}")
  string(APPEND failed "exit status ${status}, expected ${EXPECTED_STATUS}\n")
endif()
expected_hex(want "${EXPECTED_STDOUT}")
spaced_hex(got "${WORKDIR}/stdout.actual")
if(NOT want STREQUAL got)
  file(READ "${WORKDIR}/stdout.actual" text)
  string(APPEND failed "standard output differs from ${EXPECTED_STDOUT}:\n---\n${text}\n---\n")
endif()
if(DEFINED OUTPUT AND NOT OUTPUT STREQUAL "")
  if(NOT EXISTS "${WORKDIR}/${OUTPUT}")
    string(APPEND failed "${OUTPUT} was not written\n")
  else()
    if(BINARY)
      spaced_hex(want "${OUTPUT_EXPECTED}")
    else()
      expected_hex(want "${OUTPUT_EXPECTED}")
    endif()
    spaced_hex(got "${WORKDIR}/${OUTPUT}")
    if(NOT want STREQUAL got)
      string(APPEND failed "${OUTPUT} differs from ${OUTPUT_EXPECTED}\n")
    endif()
  endif()
endif()
# Only quiet runs write to standard error, so anything else there is a
# sanitizer report or a stray message.
file(READ "${WORKDIR}/stderr.actual" errors)
if(DEFINED EXPECTED_STDERR AND NOT EXPECTED_STDERR STREQUAL "")
  expected_hex(want "${EXPECTED_STDERR}")
  spaced_hex(got "${WORKDIR}/stderr.actual")
  if(NOT want STREQUAL got)
    string(APPEND failed "standard error differs from ${EXPECTED_STDERR}:\n---\n${errors}\n---\n")
  endif()
elseif(NOT errors STREQUAL "")
  string(APPEND failed "standard error is not empty:\n${errors}\n")
endif()
if(DEFINED KEEP AND NOT KEEP STREQUAL "")
  get_filename_component(name "${KEEP}" NAME)
  file(SHA256 "${DATA}/${name}" before)
  file(SHA256 "${WORKDIR}/${KEEP}" after)
  if(NOT before STREQUAL after)
    string(APPEND failed "${KEEP} was changed\n")
  endif()
endif()
if(DEFINED ABSENT AND NOT ABSENT STREQUAL "" AND EXISTS "${WORKDIR}/${ABSENT}")
  string(APPEND failed "${ABSENT} was written\n")
endif()
if(NOT failed STREQUAL "")
  message(FATAL_ERROR "${failed}")
endif()
