// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Shared by the Windows test helpers: paths from the Linux side, and report
// lines in UTF-8 on standard output.
#pragma once
#include <windows.h>

#include <cstdio>
#include <string>

// A path given by a test on Linux names a file on drive Z:, wine's view of the
// whole file system.
inline std::wstring windows_path(std::wstring path)
{
    if (!path.empty() && path[0] == L'/') {
        path.insert(0, L"Z:");
    }
    for (wchar_t &c : path) {
        if (c == L'/') {
            c = L'\\';
        }
    }
    return path;
}

inline std::string utf8(const std::wstring &text)
{
    if (text.empty()) {
        return {};
    }
    int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

// Counts the failures it reports, so that main can end with their verdict.
struct Report {
    int failures = 0;

    void line(const std::wstring &text)
    {
        std::string bytes = utf8(text) + "\n";
        fwrite(bytes.data(), 1, bytes.size(), stdout);
        fflush(stdout);
    }
    // The detail is shown for a failure only.
    void check(bool ok, const std::wstring &what, const std::wstring &detail = {})
    {
        line((ok ? L"ok   " : L"FAIL ") + what + (ok || detail.empty() ? L"" : L": " + detail));
        failures += ok ? 0 : 1;
    }
    int status() const { return failures == 0 ? 0 : 1; }
};
