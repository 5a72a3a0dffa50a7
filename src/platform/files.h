// Opening and comparing files by name. Every path inside the program is
// UTF-8; the platform code turns it into what the system's file API takes
// (on Windows the wide-character API, so no character is ever substituted).
#pragma once

#include <cstdint>
#include <cstdio>

// fopen with a UTF-8 path; nullptr when the file cannot be opened, with
// errno telling why (EISDIR for a folder).
std::FILE* openFile(const char* path, const char* mode);

// Standard input, switched to binary reading where the system makes a
// difference (Windows).
std::FILE* binaryStandardInput();

// The size of an open file in bytes; UINT64_MAX when it has none that can
// be told (a pipe, a device).
uint64_t fileSize(std::FILE* file);

// True when `path` names something that exists: a file, a folder, a
// device. Whether it can be read as a picture is for opening it to tell.
bool isExistingPath(const char* path);

// True when both paths name one existing file, however each is spelt
// (links followed; on Windows any spelling the system accepts).
bool isSameFile(const char* a, const char* b);
