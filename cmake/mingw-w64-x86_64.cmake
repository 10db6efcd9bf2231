# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (posix threads
# variant, needed for std::thread and friends).
#
#   cmake -S . -B build/windows \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#     -DCMAKE_PREFIX_PATH=$PWD/build/third-party/libjpeg-turbo-mingw
#
# The static libjpeg-turbo comes from scripts/build-libjpeg-mingw.sh; zlib,
# libpng and libwebp from scripts/build-png-webp-mingw.sh, each in its own
# folder of ORVANE_THIRD_PARTY_DIR.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)

# Where the Windows libjpeg-turbo lives. Libraries and headers are only
# looked for below the find roots, so this prefix has to be one of them.
set(ORVANE_JPEG_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../build/third-party/libjpeg-turbo-mingw"
    CACHE PATH "Install prefix of the static libjpeg-turbo for Windows")
get_filename_component(orvane_jpeg_root "${ORVANE_JPEG_PREFIX}" ABSOLUTE)

set(ORVANE_THIRD_PARTY_DIR "${CMAKE_CURRENT_LIST_DIR}/../build/third-party"
    CACHE PATH "Folder of the static zlib, libpng and libwebp for Windows")
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet} "${orvane_jpeg_root}")
foreach(library zlib libpng libwebp)
  get_filename_component(library_root "${ORVANE_THIRD_PARTY_DIR}/${library}-mingw" ABSOLUTE)
  list(APPEND CMAKE_FIND_ROOT_PATH "${library_root}")
endforeach()
# Prefixes given on the command line are Windows prefixes too; without
# adding them as roots the ONLY modes below would ignore them.
foreach(prefix IN LISTS CMAKE_PREFIX_PATH)
  get_filename_component(prefix "${prefix}" ABSOLUTE)
  list(APPEND CMAKE_FIND_ROOT_PATH "${prefix}")
endforeach()
list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)

# Build tools run on the Linux host; everything that is linked comes from
# the Windows roots.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
