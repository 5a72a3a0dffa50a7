# The WebAssembly build (configured with Debian's emcmake, see web/build.sh):
# pixelsieve.js (the WebAssembly inside it), which the page in web/ loads. Every
# picture library is compiled in from its source tree; the program's runs are
# made by the exported pixelsieve_run, the switch table is given by
# pixelsieve_switches.

# C++ exceptions only for the one catch of a failed allocation (src/cli/driver.cpp);
# the libraries' setjmp/longjmp works as it is.
target_compile_options(pixelsieve_core PRIVATE -fexceptions)

add_executable(pixelsieve src/cli/main_wasm.cpp)
target_compile_options(pixelsieve PRIVATE -fexceptions)
target_link_libraries(pixelsieve PRIVATE pixelsieve_core)
set_target_properties(pixelsieve PROPERTIES SUFFIX ".js")
target_link_options(pixelsieve PRIVATE
  -fexceptions
  --no-entry
  --closure=0
  -sMODULARIZE=1
  -sEXPORT_NAME=createPixelSieve
  -sENVIRONMENT=web,worker,node
  -sALLOW_MEMORY_GROWTH=1
  -sMAXIMUM_MEMORY=2GB
  -sABORTING_MALLOC=0
  -sFORCE_FILESYSTEM=1
  # One file: the page also works opened from a local folder, where a browser fetches no .wasm.
  -sSINGLE_FILE=1
  "-sEXPORTED_FUNCTIONS=['_pixelsieve_run','_pixelsieve_switches','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','stringToUTF8','lengthBytesUTF8','setValue']")
