# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks that every file stating the release names the same version and date:
# the project (VERSION), the newest entry of debian/changelog, the newest
# release of the AppStream metainfo and both man pages.
#   cmake -DVERSION=3.2.0 -DSOURCE_DIR=<top of the tree> -P check-release.cmake

cmake_minimum_required(VERSION 3.22)

set(failures "")
macro(expect what got wanted)
  if(NOT "${got}" STREQUAL "${wanted}")
    string(APPEND failures "  ${what}: '${got}', expected '${wanted}'\n")
  endif()
endmacro()

# debian/changelog: the first heading and the first trailer after it.
file(STRINGS "${SOURCE_DIR}/debian/changelog" changelog)
list(GET changelog 0 heading)
if(NOT heading MATCHES "^strahomir \\(([^)]+)\\) ")
  message(FATAL_ERROR "debian/changelog does not start with a strahomir entry: ${heading}")
endif()
set(changelog_version "${CMAKE_MATCH_1}")
set(changelog_date "")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
foreach(line IN LISTS changelog)
  if(line MATCHES "^ -- .*>  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    list(FIND months "${CMAKE_MATCH_2}" month)
    math(EXPR month "${month} + 1")
    math(EXPR day "${CMAKE_MATCH_1}")
    set(year "${CMAKE_MATCH_3}")
    if(month LESS 10)
      set(month "0${month}")
    endif()
    if(day LESS 10)
      set(day "0${day}")
    endif()
    set(changelog_date "${year}-${month}-${day}")
    break()
  endif()
endforeach()
if(changelog_date STREQUAL "")
  message(FATAL_ERROR "debian/changelog: no trailer line with a date")
endif()
expect("debian/changelog version" "${changelog_version}" "${VERSION}")

# The metainfo lists its releases newest first.
file(READ "${SOURCE_DIR}/packaging/ua.strahomir.strahomir.metainfo.xml" metainfo)
if(NOT metainfo MATCHES "<release version=\"([^\"]+)\" date=\"([^\"]+)\"")
  message(FATAL_ERROR "the metainfo has no <release version=... date=...>")
endif()
expect("metainfo release version" "${CMAKE_MATCH_1}" "${VERSION}")
expect("metainfo release date" "${CMAKE_MATCH_2}" "${changelog_date}")

foreach(page strahomir.1 strahomir.uk.1)
  file(STRINGS "${SOURCE_DIR}/packaging/${page}" th REGEX "^\\.TH ")
  if(NOT th MATCHES "^\\.TH STRAHOMIR 1 ([0-9-]+) \"Strahomir ([^\"]+)\"")
    message(FATAL_ERROR "packaging/${page}: no .TH line with a date and a version")
  endif()
  expect("packaging/${page} version" "${CMAKE_MATCH_2}" "${VERSION}")
  expect("packaging/${page} date" "${CMAKE_MATCH_1}" "${changelog_date}")
endforeach()

if(failures)
  message(FATAL_ERROR "the release is stated differently:\n${failures}")
endif()
message(STATUS "release ${VERSION} of ${changelog_date} stated alike everywhere")
