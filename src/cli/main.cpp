/*
 * Readies the console, then hands the arguments to one run.
 */
#include "cli/console.h"
#include "cli/driver.h"
#include "platform/entry.h"

int programMain(int argc, const char* const* argv) {
    consoleInit();
    return runPixelSieve(argc, argv);
}
