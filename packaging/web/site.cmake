# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Copies the page's files into OUT beside strahomir.js and strahomir.wasm,
# and writes the service worker with every file it keeps and a cache name
# made from their contents, so that a new build replaces the old one.
set(web ${SOURCE}/packaging/web)
file(COPY ${web}/index.html ${web}/page.js ${web}/manifest.webmanifest DESTINATION ${OUT})
file(READ ${SOURCE}/src/toolkit/web/toolkit.css toolkit_css)
file(READ ${web}/page.css page_css)
file(WRITE ${OUT}/strahomir.css.new "${toolkit_css}${page_css}")
file(COPY_FILE ${OUT}/strahomir.css.new ${OUT}/strahomir.css ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}/strahomir.css.new)
file(MAKE_DIRECTORY ${OUT}/icons)
file(GLOB icons ${SOURCE}/packaging/icons/strahomir-*.png)
file(COPY ${icons} ${SOURCE}/packaging/strahomir.svg DESTINATION ${OUT}/icons)

# The window's first picture in the page's markup, when a browser is there to take it.
execute_process(COMMAND python3 ${web}/prerender.py ${OUT} RESULT_VARIABLE prerendered OUTPUT_QUIET ERROR_VARIABLE why)
if(NOT prerendered EQUAL 0)
  message(STATUS "The page has no first picture of the window: ${why}")
  file(COPY ${web}/index.html DESTINATION ${OUT})
endif()

set(files index.html page.js strahomir.css strahomir.js strahomir.wasm manifest.webmanifest icons/strahomir.svg)
foreach(icon IN LISTS icons)
  get_filename_component(name ${icon} NAME)
  list(APPEND files icons/${name})
endforeach()
set(all "")
set(listed "'./'")
foreach(f IN LISTS files)
  file(SHA256 ${OUT}/${f} sum)
  string(APPEND all "${sum}")
  string(APPEND listed ", '${f}'")
endforeach()
string(SHA256 version "${all}")
string(SUBSTRING ${version} 0 16 WEB_VERSION)
set(WEB_FILES "${listed}")
configure_file(${web}/sw.js.in ${OUT}/sw.js @ONLY)
