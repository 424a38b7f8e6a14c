# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# cmake -DOBJDUMP=... -DEXE=... -P check_imports.cmake
# Fails unless EXE is a 64-bit executable importing only DLLs that every
# Windows has: no runtime of the compiler's (libstdc++, libgcc, winpthread).
cmake_policy(VERSION 3.22)
set(windows_dlls
  advapi32 bcrypt comctl32 comdlg32 dwmapi gdi32 imm32 kernel32 msvcrt ntdll ole32 oleacc
  oleaut32 shcore shell32 shlwapi user32 uxtheme version winmm)

execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} could not read ${EXE}")
endif()
if(NOT headers MATCHES "file format pei-x86-64")
  message(FATAL_ERROR "${EXE} is not a 64-bit Windows executable")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" lines "${headers}")
set(foreign)
set(imported)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "DLL Name: " "" dll "${line}")
  string(STRIP "${dll}" dll)
  list(APPEND imported ${dll})
  string(TOLOWER "${dll}" name)
  string(REGEX REPLACE "\\.dll$" "" name "${name}")
  if(NOT name IN_LIST windows_dlls)
    list(APPEND foreign ${dll})
  endif()
endforeach()
list(JOIN imported ", " imported)
message(STATUS "${EXE} imports ${imported}")
if(foreign)
  list(JOIN foreign ", " foreign)
  message(FATAL_ERROR "${EXE} imports DLLs that are not Windows' own: ${foreign}")
endif()
