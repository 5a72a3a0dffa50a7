// Names the source formats print: the C identifier and the file name shown
// in a header's first line.
#pragma once

#include <string>

// The input file's name without folders and without its last extension,
// every byte other than ASCII letters, digits and '_' replaced by '_', with
// '_' in front if it starts with a digit: "my-logo 2.png" gives "my_logo_2".
std::string identifierFromPath(const std::string& path);

// The file name without folders (everything up to the last '/' or '\'),
// each byte outside printable ASCII shown as '?'.
std::string displayFileName(const std::string& path);
