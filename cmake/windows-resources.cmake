# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# strahomir_windows_resources(TARGET DESCRIPTION TEXT)
# Gives a Windows executable our resources: the icon (resource 1), a version
# resource in Ukrainian (language 0x0422, code page 1200) and the application
# manifest (common controls 6, per-monitor DPI awareness, Windows 7 to 11, no
# elevation). Every executable that opens the calculator's window takes it, so
# that the window runs under the same controls and DPI rules everywhere.
include_guard(GLOBAL)

function(strahomir_windows_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION" "")
  if(NOT arg_DESCRIPTION)
    message(FATAL_ERROR "strahomir_windows_resources(${target}): DESCRIPTION is required")
  endif()
  get_property(languages GLOBAL PROPERTY ENABLED_LANGUAGES)
  if(NOT "RC" IN_LIST languages)
    message(FATAL_ERROR "strahomir_windows_resources(${target}): the RC language is not enabled; "
                        "configure with -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake, which enables it")
  endif()

  get_filename_component(packaging "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../packaging/windows" ABSOLUTE)
  set(generated ${CMAKE_BINARY_DIR}/windows-resources)
  set(STRAHOMIR_ICON ${packaging}/strahomir.ico)
  set(STRAHOMIR_MANIFEST ${generated}/strahomir.manifest)
  set(STRAHOMIR_DESCRIPTION "${arg_DESCRIPTION}")
  set(STRAHOMIR_FILE_NAME ${target}.exe)
  set(STRAHOMIR_INTERNAL_NAME ${target})
  configure_file(${packaging}/strahomir.manifest.in ${STRAHOMIR_MANIFEST} @ONLY)
  configure_file(${packaging}/strahomir.rc.in ${generated}/${target}.rc @ONLY)

  target_sources(${target} PRIVATE ${generated}/${target}.rc)
  # windres does not report what a script pulls in.
  set_source_files_properties(${generated}/${target}.rc TARGET_DIRECTORY ${target} PROPERTIES
                              OBJECT_DEPENDS "${STRAHOMIR_ICON};${STRAHOMIR_MANIFEST}")
endfunction()
