# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes OUT, a C++ source that defines ApplicationIcon() over the bytes of
# the files strahomir-N.png in ICON_DIR, smallest first, so that the program
# carries its icon.
file(GLOB ICONS "${ICON_DIR}/strahomir-*.png")
list(SORT ICONS COMPARE NATURAL)
set(body "")
set(list "")
set(n 0)
foreach(png IN LISTS ICONS)
  file(READ "${png}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND body "const char image${n}[] = {${bytes}};\n")
  string(APPEND list "        {image${n}, sizeof image${n}},\n")
  math(EXPR n "${n} + 1")
endforeach()
file(WRITE "${OUT}.new" "// Generated from the PNG files of packaging/icons; do not edit.\n"
  "#include \"window/application_icon.h\"\n\nnamespace {\n${body}}  // namespace\n\n"
  "std::vector<std::string_view> ApplicationIcon()\n{\n    return {\n${list}    };\n}\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
