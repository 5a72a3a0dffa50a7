// Names the source formats print: the C identifier and the file name shown
// in a header's first line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The input file's name without folders and without its last extension,
// every byte other than ASCII letters, digits and '_' replaced by '_', with
// '_' in front if it starts with a digit: "my-logo 2.png" gives "my_logo_2".
// A name that is unsafe gets "img_" in front, its leading '_' dropped and
// every run of '_' made one: "int.png" gives "img_int", "a__b.png" "img_a_b".
std::string identifierFromPath(const std::string& path);

// True when the C identifier would break a c header somewhere: a keyword of
// C or C++ (up to C23 and C++23), a type or macro of <stdint.h>, PROGMEM,
// main, a name the outputs define for themselves (pixelsieve_picture,
// PIXELSIEVE_PICTURE_DEFINED, an include guard PIXELSIEVE_<NAME>_H, ...),
// a name that begins with '_' and an upper-case letter or contains "__", or
// one whose NAME_WIDTH or NAME_HEIGHT macro <stdint.h> defines.
bool isUnsafeIdentifier(const std::string& identifier);

// The file name without folders (everything up to the last '/' or '\'),
// each byte outside printable ASCII shown as '?'.
std::string displayFileName(const std::string& path);

// A macro's name for the identifier: upper case ("logo" gives "LOGO").
std::string macroName(const std::string& identifier);

// The identifier of picture k of a set called `name`: "name_k".
std::string setMemberName(const std::string& name, size_t k);

// A picture's size as a header's first line says it: "W x H pixels".
std::string pixelsWords(uint32_t width, uint32_t height);
