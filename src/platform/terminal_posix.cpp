#include "platform/terminal.h"

#include <unistd.h>

#include <cstdio>

namespace {

bool colourful = false;
bool changed = false;

}  // namespace

void terminalInit() {
    colourful = isatty(STDOUT_FILENO) == 1;
    // Buffered as the C library would choose (by lines on a terminal, in
    // blocks elsewhere), which spares it a look of its own at standard output.
    static char buffer[BUFSIZ];
    std::setvbuf(stdout, buffer, colourful ? _IOLBF : _IOFBF, sizeof buffer);
}

void terminalWrite(std::FILE* stream, const char* text, size_t length) {
    if (length > 0) std::fwrite(text, 1, length, stream);
}

void terminalSetColour(unsigned short attribute) {
    if (!colourful) return;
    const char* sequence = attribute == 12 ? "\x1b[91m" : attribute == 10 ? "\x1b[92m" : "\x1b[97m";
    std::fputs(sequence, stdout);
    changed = true;
}

void terminalRestore() {
    if (changed) std::fputs("\x1b[0m", stdout);
    changed = false;
}
