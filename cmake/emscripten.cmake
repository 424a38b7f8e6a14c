# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The browser build, with Emscripten: the same sources on the web backend of
# the toolkit. Handlers throw and catch C++ exceptions, and an error box waits
# for its OK with the handler's stack set aside (Asyncify), so that nothing
# runs on behind the box.
#
# Exceptions are caught in these functions alone: the handler guard, the
# program's entry and the script driver's line. Every other function leaves
# an exception to pass through it, so it needs no landing pad, and calls
# cost no detour through JavaScript (a third of the start-up). What such a
# function would tidy up on the way is memory only; the guards that keep
# state (the handler depth, the open box) are in the functions listed.
set(catching "-sEXCEPTION_CATCHING_ALLOWED=['_ZN2tk8DispatchERKNSt3__28functionIFvvEEE','_Z12RunStrahomirv',\
'_ZN6driver6Script3RunEv','_ZN6driver6Script4StepERKNSt3__212basic_stringIcNS1_11char_traitsIcEENS1_9allocatorIcEEEE']")
add_compile_options(-fexceptions ${catching})
add_link_options(
  -fexceptions
  ${catching}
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
