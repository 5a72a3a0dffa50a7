#include "cli/console.h"
#include "cli/driver.h"
#include "platform/entry.h"

int programMain(int argc, const char* const* argv) {
    consoleInit();
    int status = runPixelSieve(argc, argv);
    // A failed write to standard output is a failed run, whatever came before.
    if (!consoleFinish()) status = 1;
    return status;
}
