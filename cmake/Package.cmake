# PixelSieve as a tool for other builds: the name PixelSieve::pixelsieve and the
# function pixelsieve_add_image for projects that build it in-tree (add_subdirectory,
# FetchContent), and for an installed copy the install rules, the CMake package and
# the CPack packages (a .deb on Linux, a .zip for Windows).

add_executable(PixelSieve::pixelsieve ALIAS pixelsieve)
include(${CMAKE_CURRENT_LIST_DIR}/PixelSieveAddImage.cmake)

option(PIXELSIEVE_INSTALL "Add the install rules and packages" ${PIXELSIEVE_IS_TOP_LEVEL})
if(NOT PIXELSIEVE_INSTALL)
  return()
endif()

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# A Windows zip holds the program, README and licence at its top, the CMake package in cmake/.
if(WIN32)
  set(PIXELSIEVE_BIN_DIR .)
  set(PIXELSIEVE_DOC_DIR .)
  set(PIXELSIEVE_CMAKE_DIR cmake)
else()
  set(PIXELSIEVE_BIN_DIR ${CMAKE_INSTALL_BINDIR})
  set(PIXELSIEVE_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/pixelsieve)
  set(PIXELSIEVE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/PixelSieve)
endif()

install(TARGETS pixelsieve EXPORT PixelSieveTargets RUNTIME DESTINATION ${PIXELSIEVE_BIN_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${PIXELSIEVE_DOC_DIR})

# The manual page, with the version filled in, compressed as man expects it.
if(NOT WIN32)
  set(man_page ${PROJECT_BINARY_DIR}/man/pixelsieve.1)
  configure_file(${PROJECT_SOURCE_DIR}/doc/pixelsieve.1 ${man_page} @ONLY)
  file(ARCHIVE_CREATE OUTPUT ${man_page}.gz PATHS ${man_page} FORMAT raw COMPRESSION GZip)
  install(FILES ${man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The CMake package. The program runs on the build machine, so the package suits
# projects of any architecture (a firmware cross build included).
install(EXPORT PixelSieveTargets NAMESPACE PixelSieve:: DESTINATION ${PIXELSIEVE_CMAKE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/PixelSieveConfig.cmake.in
  ${PROJECT_BINARY_DIR}/PixelSieveConfig.cmake INSTALL_DESTINATION ${PIXELSIEVE_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/PixelSieveConfigVersion.cmake
  COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
install(FILES
  ${PROJECT_BINARY_DIR}/PixelSieveConfig.cmake
  ${PROJECT_BINARY_DIR}/PixelSieveConfigVersion.cmake
  ${CMAKE_CURRENT_LIST_DIR}/PixelSieveAddImage.cmake
  ${CMAKE_CURRENT_LIST_DIR}/PixelSieveNames.cmake
  ${CMAKE_CURRENT_LIST_DIR}/PixelSieveConvert.cmake
  DESTINATION ${PIXELSIEVE_CMAKE_DIR})

set(CPACK_PACKAGE_NAME pixelsieve)
set(CPACK_PACKAGE_VENDOR "The PixelSieve developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "convert pictures to 1-bit rows, C headers and bitmaps for firmware")
set(CPACK_PACKAGE_DESCRIPTION
    "PixelSieve reads a BMP or PNG picture, turns every pixel into one bit by its brightness \
(with an optional threshold, luma weighting or dithering) and writes rows of binary or \
hexadecimal digits, a C header with a byte array in the layout a display library or \
display controller takes (rows or pages of eight rows), an X BitMap, a PBM file or raw \
bytes. A CMake package converts pictures as part of a firmware build.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME pixelsieve-${PROJECT_VERSION}-win64)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The PixelSieve developers")
  set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS cmake)
else()
  set(CPACK_GENERATOR TGZ)
endif()
include(CPack)

if(PIXELSIEVE_TESTS)
  add_subdirectory(tests/package)
endif()
