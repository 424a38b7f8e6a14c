# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-builds the Windows program with MinGW-w64 for 64-bit Windows:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# Tests run under wine: CTest starts every .exe through scripts/wine-run.py.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(STRAHOMIR_MINGW_TRIPLE x86_64-w64-mingw32)
# The posix thread model: the win32 one has no std::thread.
set(CMAKE_C_COMPILER ${STRAHOMIR_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${STRAHOMIR_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${STRAHOMIR_MINGW_TRIPLE}-windres)
# Resource scripts are written in UTF-8.
set(CMAKE_RC_FLAGS_INIT "--codepage=65001")
# Every executable gets its icon, version and manifest from a resource script
# (cmake/windows-resources.cmake): the project enables the RC language as soon
# as project(Strahomir) has run.
set(CMAKE_PROJECT_Strahomir_INCLUDE ${CMAKE_CURRENT_LIST_DIR}/windows-languages.cmake)

set(CMAKE_FIND_ROOT_PATH /usr/${STRAHOMIR_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained executable: the C and C++ runtimes and winpthread linked
# in, so that it imports nothing but Windows' own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

get_filename_component(STRAHOMIR_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
# The wine set-up (prefixes, Xvfb) lives in the build tree, beside the tests.
set(CMAKE_CROSSCOMPILING_EMULATOR
    "${STRAHOMIR_SOURCE_ROOT}/scripts/wine-run.py;--prefix;${CMAKE_BINARY_DIR}/wine")
