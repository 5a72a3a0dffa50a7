# The names a picture's identifier must not take, and the rules around them, for
# pixelsieve_add_image. The program reads the same lists: its build turns them into
# <build>/generated/render/reserved_names.inc (cmake/reserved_names.cmake), so the two
# never differ.
#
# A c header holds `static const uint8_t NAME[]`, the macros NAME_WIDTH and NAME_HEIGHT
# (NAME in upper case) and includes <stdint.h>; it has to compile as C99 up to C23 and
# as C++11 up to C++23, beside any other header and in the file that has main().

include_guard(GLOBAL)

# The functions keep the policies they were written for, whatever the calling project sets.
cmake_policy(PUSH)
cmake_policy(VERSION 3.20)

# Keywords of C up to C23 and of C++ up to C++23, with C++'s alternative tokens. The
# ones that begin with _ and an upper-case letter (_Bool, _BitInt, _Static_assert, ...)
# are left to the rule about such names.
set_property(GLOBAL PROPERTY PIXELSIEVE_KEYWORDS
  alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t
  char16_t char32_t class co_await co_return co_yield compl concept const const_cast
  consteval constexpr constinit continue decltype default delete do double dynamic_cast
  else enum explicit export extern false float for friend goto if inline int long
  mutable namespace new noexcept not not_eq nullptr operator or or_eq private protected
  public register reinterpret_cast requires restrict return short signed sizeof static
  static_assert static_cast struct switch template this thread_local throw true try
  typedef typeid typename typeof typeof_unqual union unsigned using virtual void
  volatile wchar_t while xor xor_eq)

# The types and macros of <stdint.h> up to C23 (the _WIDTH macros are new there).
set(_pixelsieve_stdint "")
foreach(_pixelsieve_bits 8 16 32 64)
  foreach(_pixelsieve_kind "" _LEAST _FAST)
    string(TOLOWER "${_pixelsieve_kind}" _pixelsieve_lower)
    list(APPEND _pixelsieve_stdint
      int${_pixelsieve_lower}${_pixelsieve_bits}_t uint${_pixelsieve_lower}${_pixelsieve_bits}_t
      INT${_pixelsieve_kind}${_pixelsieve_bits}_MIN INT${_pixelsieve_kind}${_pixelsieve_bits}_MAX
      UINT${_pixelsieve_kind}${_pixelsieve_bits}_MAX INT${_pixelsieve_kind}${_pixelsieve_bits}_WIDTH
      UINT${_pixelsieve_kind}${_pixelsieve_bits}_WIDTH)
  endforeach()
  list(APPEND _pixelsieve_stdint INT${_pixelsieve_bits}_C UINT${_pixelsieve_bits}_C)
endforeach()
list(APPEND _pixelsieve_stdint
  intptr_t uintptr_t intmax_t uintmax_t
  INTPTR_MIN INTPTR_MAX INTPTR_WIDTH UINTPTR_MAX UINTPTR_WIDTH
  INTMAX_MIN INTMAX_MAX INTMAX_WIDTH UINTMAX_MAX UINTMAX_WIDTH INTMAX_C UINTMAX_C
  PTRDIFF_MIN PTRDIFF_MAX PTRDIFF_WIDTH SIG_ATOMIC_MIN SIG_ATOMIC_MAX SIG_ATOMIC_WIDTH
  SIZE_MAX SIZE_WIDTH WCHAR_MIN WCHAR_MAX WCHAR_WIDTH WINT_MIN WINT_MAX WINT_WIDTH)
set_property(GLOBAL PROPERTY PIXELSIEVE_STDINT_NAMES ${_pixelsieve_stdint})
unset(_pixelsieve_stdint)
unset(_pixelsieve_bits)
unset(_pixelsieve_kind)
unset(_pixelsieve_lower)

# PROGMEM the header itself defines when the platform does not; main is the program. A set's
# header defines the table types pixelsieve_picture and pixelsieve_colour_picture with their
# guards, an LVGL image LV_ATTRIBUTE_LARGE_CONST when LVGL does not.
set_property(GLOBAL PROPERTY PIXELSIEVE_TAKEN_NAMES PROGMEM main pixelsieve_picture pixelsieve_colour_picture
  PIXELSIEVE_PICTURE_DEFINED PIXELSIEVE_COLOUR_PICTURE_DEFINED LV_ATTRIBUTE_LARGE_CONST)

# _pixelsieve_name_problem(<name> <out>): why the identifier <name> cannot be a picture's
# name, or an empty <out> when it can.
function(_pixelsieve_name_problem name out)
  get_property(keywords GLOBAL PROPERTY PIXELSIEVE_KEYWORDS)
  get_property(stdint GLOBAL PROPERTY PIXELSIEVE_STDINT_NAMES)
  get_property(taken GLOBAL PROPERTY PIXELSIEVE_TAKEN_NAMES)
  string(TOUPPER "${name}" macro)
  set(problem "")
  if(name IN_LIST keywords)
    set(problem "it is a keyword of C or C++")
  elseif(name IN_LIST stdint)
    set(problem "<stdint.h> defines it")
  elseif(name STREQUAL "main")
    set(problem "it is the program's entry point")
  elseif(name IN_LIST taken)
    set(problem "the header itself defines it")
  elseif(name MATCHES "^_[A-Z]")
    set(problem "C and C++ keep names that begin with _ and an upper-case letter for themselves")
  elseif(name MATCHES "__")
    set(problem "C++ keeps names that contain __ for itself")
  elseif(name MATCHES "^PIXELSIEVE_[A-Z0-9_]+_H$")
    # Another picture's header defines it as its include guard (an empty macro).
    set(problem "it has the form of a header's include guard, PIXELSIEVE_<NAME>_H")
  elseif("${macro}_WIDTH" IN_LIST stdint OR "${macro}_HEIGHT" IN_LIST stdint)
    # The header's macros must not redefine one of <stdint.h>: "int8" gives INT8_WIDTH,
    # a macro of C23. The include guard starts with PIXELSIEVE_, which no <stdint.h>
    # name does.
    set(problem "its macro ${macro}_WIDTH is one <stdint.h> defines")
  endif()
  set(${out} "${problem}" PARENT_SCOPE)
endfunction()

# _pixelsieve_default_name(<path> <out>): the name the program gives the picture <path>
# when none is given: the file name without its last extension, every byte other than
# A-Z, a-z, 0-9 and _ turned into _, _ in front of a leading digit; a name that cannot
# be used gets img_ in front, its leading underscores dropped and each run of them made one.
function(_pixelsieve_default_name path out)
  get_filename_component(name "${path}" NAME_WLE)
  string(REGEX REPLACE "[^A-Za-z0-9_]" "_" name "${name}")
  if(name STREQUAL "" OR name MATCHES "^[0-9]")
    string(PREPEND name "_")
  endif()
  _pixelsieve_name_problem("${name}" problem)
  if(NOT problem STREQUAL "")
    string(REGEX REPLACE "^_+" "" name "${name}")
    string(REGEX REPLACE "__+" "_" name "${name}")
    string(PREPEND name "img_")
  endif()
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

cmake_policy(POP)
