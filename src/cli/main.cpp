#include "cli/console.h"
#include "cli/driver.h"

int main(int argc, char** argv) {
    consoleInit();
    int status = runPixelSieve(argc, argv);
    consoleRestore();
    return status;
}
