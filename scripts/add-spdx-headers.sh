#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Gives every file of the tree that lacks them the two SPDX lines of the
# project's licence, in the file's own comment syntax and at its top (after a
# shebang, an XML declaration or a man page's preprocessor line, which must
# stay first). A file that cannot carry a comment (an image, plain text, the
# Debian changelog) gets them in a FILE.license beside it, the REUSE way.
# Files that already name a licence are left as they are, so a second run
# changes nothing.
#   scripts/add-spdx-headers.sh [--check] [FILE...]
# Without FILE: every file git tracks or would track (not ignored ones).
# With --check: changes nothing, lists the files that lack the lines and
# fails if there is one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

check=no
if [ "${1:-}" = --check ]; then
    check=yes
    shift
fi
files=()
# Paths are taken relative to the top of the tree, where the rules name them.
for f in "$@"; do
    files+=("$(realpath -s --relative-to="$root" "$f")")
done
cd "$root"
if [ "$#" -eq 0 ]; then
    mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard)
fi

python3 - "$check" "${files[@]}" <<'PY'
# REUSE-IgnoreStart
import os
import re
import sys

COPYRIGHT = "SPDX-FileCopyrightText: The Strahomir authors"
LICENCE = "SPDX-License-Identifier: GPL-3.0-or-later"

LINE_COMMENT = {
    "//": ("c", "cc", "cpp", "cxx", "h", "hh", "hpp", "rc"),
    "#": ("sh", "bash", "py", "cmake", "supp", "scen", "script", "desktop",
          "yml", "yaml", "toml", "ps1", "cfg", "conf"),
    ";": ("nsi", "nsh", "ini"),
}
BLOCK_COMMENT = ("md", "xml", "svg", "html", "manifest")
HASH_NAMES = ("Makefile", "CMakeLists.txt", ".gitignore", ".gitattributes", ".clang-format",
              ".clang-tidy", ".editorconfig", "debian/rules", "debian/control",
              "debian/tests/control", "debian/watch")
# Files whose format has no comments, or where a comment would be read as data.
SIDECAR_NAMES = ("debian/changelog", "debian/copyright")
# dpkg reads the format from the first line alone, and lintian allows no other
# file in debian/source/.
AFTER_FIRST_LINE = ("debian/source/format",)


def style(path, data):
    """The comment syntax for PATH: a prefix, "xml", "man" or None for a sidecar."""
    if path in SIDECAR_NAMES or b"\0" in data:
        return None
    name = os.path.basename(path)
    if path in HASH_NAMES or name in HASH_NAMES or path in AFTER_FIRST_LINE:
        return "#"
    inner = name[:-3] if name.endswith(".in") else name
    ext = inner.rsplit(".", 1)[1].lower() if "." in inner.lstrip(".") else ""
    for prefix, exts in LINE_COMMENT.items():
        if ext in exts:
            return prefix
    if ext in BLOCK_COMMENT:
        return "xml"
    if re.fullmatch(r"[1-9]", ext):
        return "man"
    if data.startswith(b"#!"):
        return "#"
    return None


def header(kind, eol):
    if kind == "xml":
        lines = ["<!--", COPYRIGHT, LICENCE, "-->"]
    elif kind == "man":
        lines = ['.\\" ' + COPYRIGHT, '.\\" ' + LICENCE]
    else:
        lines = [kind + " " + COPYRIGHT, kind + " " + LICENCE]
    return "".join(line + eol for line in lines).encode()


def keep_first(path, kind, lines):
    """How many leading lines must stay above the header."""
    n = 0
    if path in AFTER_FIRST_LINE:
        n = 1
    elif lines and lines[0].startswith(b"#!"):
        n = 1
        # A Python encoding declaration must be on the first or second line.
        if len(lines) > 1 and re.match(rb"#.*coding[:=]", lines[1]):
            n = 2
    elif kind == "xml" and lines and lines[0].startswith(b"<?xml"):
        n = 1
    elif kind == "man" and lines and lines[0].startswith(b"'\\\""):
        n = 1
    return n


def main():
    check = sys.argv[1] == "yes"
    lacking = []
    for path in sys.argv[2:]:
        if (not os.path.isfile(path) or os.path.islink(path) or path.endswith(".license")
                or path.startswith("LICENSES/") or re.match(r"(LICENSE|COPYING)", os.path.basename(path))):
            continue
        sidecar = path + ".license"
        with open(path, "rb") as f:
            data = f.read()
        if os.path.exists(sidecar):
            with open(sidecar, "rb") as f:
                named = f.read()
        else:
            named = data
        has_licence = b"SPDX-License-Identifier:" in named
        has_copyright = b"SPDX-FileCopyrightText:" in named
        if has_licence and has_copyright:
            continue
        if has_licence or has_copyright:
            print(f"{path}: has only one of the two SPDX lines, left as it is", file=sys.stderr)
            lacking.append(path)
            continue
        lacking.append(path)
        if check:
            continue
        kind = style(path, data)
        if kind is None:
            with open(sidecar, "w", encoding="utf-8") as f:
                f.write(COPYRIGHT + "\n" + LICENCE + "\n")
            print(f"{sidecar}: written")
            continue
        # A byte order mark stays the first thing in the file.
        bom = b"\xef\xbb\xbf" if data.startswith(b"\xef\xbb\xbf") else b""
        lines = data[len(bom):].splitlines(keepends=True)
        eol = "\r\n" if lines and lines[0].endswith(b"\r\n") else "\n"
        n = keep_first(path, kind, lines)
        if n and not lines[n - 1].endswith(b"\n"):
            lines[n - 1] += eol.encode()
        rest = lines[n:]
        block = header(kind, eol)
        # A blank line parts the licence from what the file says of itself.
        if rest and rest[0].strip() and kind != "xml":
            block += eol.encode()
        with open(path, "r+b") as f:
            f.write(bom + b"".join(lines[:n]) + block + b"".join(rest))
            f.truncate()
        print(f"{path}: header added")
    if check and lacking:
        print("files without the SPDX lines:", *lacking, sep="\n  ", file=sys.stderr)
        sys.exit(1)


main()
# REUSE-IgnoreEnd
PY
