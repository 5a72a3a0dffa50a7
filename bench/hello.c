/* Reference for the program's start-up alone: a static C program that
   prints one line. `pixelsieve --version` is timed against it. */
#include <stdio.h>

int main(void) { return puts("hello") < 0; }
