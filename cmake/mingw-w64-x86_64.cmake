# Cross-compiles pixelsieve.exe for 64-bit Windows with Debian's MinGW-w64
# (posix thread model), linked statically so it needs only KERNEL32 and msvcrt.
# The end-to-end tests then run the .exe under Wine. libspng is compiled in
# from its source (PIXELSIEVE_SPNG_SOURCE_DIR, see cmake/fetch-spng-source.sh),
# zlib comes from Debian's libz-mingw-w64-dev.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
find_program(PIXELSIEVE_WINE wine)
if(PIXELSIEVE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PIXELSIEVE_WINE})
endif()
