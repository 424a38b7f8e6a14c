# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The browser build, with Emscripten: the same sources on the web backend of
# the toolkit. Handlers throw and catch C++ exceptions, and an error box waits
# for its OK with the handler's stack set aside (Asyncify), so that nothing
# runs on behind the box.
add_compile_options(-fexceptions)
add_link_options(
  -fexceptions
  -sASYNCIFY
  "-sASYNCIFY_IMPORTS=['tk_web_box']"
  -sENVIRONMENT=web,node
  -sALLOW_MEMORY_GROWTH
  -sINITIAL_MEMORY=8388608
  -sTOTAL_STACK=1048576
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
)

# Emscripten's optimiser runs under node and needs Debian's acorn, which a
# node from elsewhere does not look for by itself.
if(EXISTS /usr/share/nodejs/acorn)
  set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
endif()
