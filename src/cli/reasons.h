// The one place where failures become words: every refusal and rejected
// argument as the reason the user reads after "pixelsieve: SUBJECT: ".
#pragma once

#include <cstdint>
#include <string>

#include "cli/parse_options.h"
#include "load/picture.h"

// Why loading failed (or, for a picture loaded with its pixel data cut
// short, what was made up).
std::string loadReason(LoadStatus status, const LoadProblem& problem);

std::string argumentReason(const RejectedArgument& rejected);

// The system's error number in words, lower case: "no such file", "permission denied".
std::string systemReason(int error);

// A run that needs more memory than there is: "needs 23.1 GiB of memory, 7.8 GiB available".
std::string memoryReason(uint64_t need, uint64_t available);

// Bytes as the user reads them: "512 bytes", "3.4 MiB", "23.1 GiB".
std::string byteSize(uint64_t bytes);
