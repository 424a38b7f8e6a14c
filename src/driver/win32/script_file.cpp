// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "driver/win32/script_file.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace driver {

namespace {

bool ReadAll(std::FILE *in, std::string &bytes)
{
    char buffer[65536];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, in);
        bytes.append(buffer, n);
        // A short count means the end of the input or an error, and ferror tells them apart. Input
        // of exactly 65536 bytes takes a second read, which returns 0 and ends the loop.
        if (n < sizeof buffer)
            return !std::ferror(in);
    }
}

// Split as std::getline does: a last line needs no line feed, and a final
// line feed ends the last line rather than starting an empty one.
std::vector<std::string> Lines(const std::string &bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(bytes.substr(start, end - start));
    // For "a\nb" start is 2 of 3 bytes, so "b" is kept; for "a\n" it equals the size and nothing
    // is added. Empty input gives no lines.
    if (start < bytes.size())
        lines.push_back(bytes.substr(start));
    return lines;
}

}  // namespace

std::optional<std::vector<std::string>> ReadScript(const wchar_t *path)
{
    std::string bytes;
    if (!path) {
        // In text mode the C runtime would turn CR LF into LF and take Ctrl-Z for the end of the
        // input.
        _setmode(_fileno(stdin), _O_BINARY);
        if (!ReadAll(stdin, bytes))
            return std::nullopt;
        return Lines(bytes);
    }
    const DWORD attributes = GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    std::FILE *file = _wfopen(path, L"rb");
    if (!file)
        return std::nullopt;
    const bool read = ReadAll(file, bytes);
    std::fclose(file);
    if (!read)
        return std::nullopt;
    return Lines(bytes);
}

std::string Utf8Path(const wchar_t *path)
{
    // With -1 the count includes the terminating null: 0 is a failure, 1 an empty path, and "ab"
    // gives 3, cut back to 2 below.
    const int length = WideCharToMultiByte(CP_UTF8, 0, path, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1)
        return {};
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, path, -1, utf8.data(), length, nullptr, nullptr);
    utf8.resize(static_cast<std::size_t>(length - 1));
    return utf8;
}

}  // namespace driver
