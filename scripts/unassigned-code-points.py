#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes src/driver/unassigned_code_points.h: the code points that the Unicode
Character Database of this Python gives no character (general category Cn,
the noncharacters among them), as ranges. No keyboard types one.

    scripts/unassigned-code-points.py [OUT]

The table is committed; run this only to move it to another Unicode version,
one that no platform's toolkit the drivers type into is older than.
"""

import os
import sys
import unicodedata


def ranges():
    start = None
    for c in range(0x110000):
        unassigned = unicodedata.category(chr(c)) == "Cn"
        if unassigned and start is None:
            start = c
        elif not unassigned and start is not None:
            yield start, c - 1
            start = None
    if start is not None:
        yield start, 0x10FFFF


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "src", "driver", "unassigned_code_points.h")
    cells = ["{0x%04X, 0x%04X}," % r for r in ranges()]
    rows = ["    " + " ".join(cells[i:i + 6]) for i in range(0, len(cells), 6)]
    with open(out, "w", encoding="utf-8") as f:
        # The header of the file written, not of this one.
        # REUSE-IgnoreStart
        f.write("// SPDX-FileCopyrightText: The Strahomir authors\n"
                "// SPDX-License-Identifier: GPL-3.0-or-later\n"
                # REUSE-IgnoreEnd
                "\n"
                "// The code points Unicode %s assigns no character (general category Cn),\n"
                "// in rising order. Written by scripts/unassigned-code-points.py.\n"
                "#pragma once\n"
                "\n"
                "namespace driver {\n"
                "\n"
                "struct CodePointRange {\n"
                "    char32_t first, last;\n"
                "};\n"
                "\n"
                "inline constexpr const char *UnicodeVersion = \"%s\";\n"
                "\n"
                "// clang-format off\n"
                "inline constexpr CodePointRange UnassignedCodePoints[] = {\n"
                "%s\n"
                "};\n"
                "// clang-format on\n"
                "\n"
                "}  // namespace driver\n" % (unicodedata.unidata_version, unicodedata.unidata_version, "\n".join(rows)))


if __name__ == "__main__":
    main()
