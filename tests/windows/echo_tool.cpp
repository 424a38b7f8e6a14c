// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Copies standard input, or FILE, to standard output byte for byte, writes a
// line to standard error and ends with STATUS: what the wine wrapper must pass
// through untouched.
//   echo_tool STATUS [FILE]
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>

int wmain(int argc, wchar_t **argv)
{
    if (argc < 2) {
        fputs("usage: echo_tool STATUS [FILE]\n", stderr);
        return 125;
    }
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    FILE *in = argc > 2 ? _wfopen(argv[2], L"rb") : stdin;
    if (!in) {
        fputs("echo_tool: cannot open the file\n", stderr);
        return 124;
    }
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, in)) > 0) {
        fwrite(buffer, 1, n, stdout);
    }
    fputs("echo_tool: done\n", stderr);
    return static_cast<int>(wcstol(argv[1], nullptr, 10));
}
