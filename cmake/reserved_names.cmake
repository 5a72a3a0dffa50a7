# The program's list of names a picture's identifier must not take, written from
# the lists pixelsieve_add_image checks (PixelSieveNames.cmake) as
# <build>/generated/render/reserved_names.inc, one quoted name a line.
include(${CMAKE_CURRENT_LIST_DIR}/PixelSieveNames.cmake)

get_property(_keywords GLOBAL PROPERTY PIXELSIEVE_KEYWORDS)
get_property(_stdint GLOBAL PROPERTY PIXELSIEVE_STDINT_NAMES)
get_property(_taken GLOBAL PROPERTY PIXELSIEVE_TAKEN_NAMES)
list(TRANSFORM _keywords REPLACE "(.+)" "\"\\1\",")
list(TRANSFORM _stdint REPLACE "(.+)" "\"\\1\",")
list(TRANSFORM _taken REPLACE "(.+)" "\"\\1\",")
string(JOIN "\n" _reserved_text
       "// Written by cmake/reserved_names.cmake from cmake/PixelSieveNames.cmake."
       ${_keywords} ${_stdint} ${_taken} "")
# Written only when the lists change, so an unchanged list recompiles nothing.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/render/reserved_names.inc CONTENT "${_reserved_text}" @ONLY)
target_include_directories(pixelsieve_core PRIVATE ${PROJECT_BINARY_DIR}/generated)
unset(_keywords)
unset(_stdint)
unset(_taken)
unset(_reserved_text)
