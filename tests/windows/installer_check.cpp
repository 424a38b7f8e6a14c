// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The checks of an installed Strahomir that need Windows' own API, run under
// wine by installer_test.sh:
//   installer_check registry KEY NAME=TEXT|NAME=#NUMBER|NAME=#positive ...
//       the values of HKLM\KEY in the 64-bit view
//   installer_check shortcut LINK TARGET
//       LINK leads to TARGET; TARGET starts, shows a window, and ends with
//       status 0 when that window is asked to close
#include "harness.h"

#include <shlobj.h>

#include <cwchar>

namespace {

bool same_path(const std::wstring &a, const std::wstring &b)
{
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

int check_registry(int argc, wchar_t **argv)
{
    Report report;
    HKEY key = nullptr;
    LSTATUS opened = RegOpenKeyExW(HKEY_LOCAL_MACHINE, argv[2], 0, KEY_READ | KEY_WOW64_64KEY, &key);
    report.check(opened == ERROR_SUCCESS, L"HKLM\\" + std::wstring(argv[2]));
    if (opened != ERROR_SUCCESS) {
        return report.status();
    }
    for (int i = 3; i < argc; ++i) {
        std::wstring argument = argv[i];
        size_t equals = argument.find(L'=');
        std::wstring name = argument.substr(0, equals);
        std::wstring want = equals == std::wstring::npos ? L"" : argument.substr(equals + 1);
        DWORD type = 0;
        BYTE data[4096] = {};
        DWORD size = sizeof data - sizeof(wchar_t);
        if (RegQueryValueExW(key, name.c_str(), nullptr, &type, data, &size) != ERROR_SUCCESS) {
            report.check(false, name, L"no such value");
            continue;
        }
        if (!want.empty() && want[0] == L'#') {
            DWORD number = type == REG_DWORD ? *reinterpret_cast<DWORD *>(data) : 0;
            bool ok =
                type == REG_DWORD && (want == L"#positive" ? number > 0 : std::to_wstring(number) == want.substr(1));
            report.check(ok, name + L" = " + want.substr(1),
                         type == REG_DWORD ? L"got " + std::to_wstring(number) : L"not a DWORD");
        } else {
            std::wstring got = type == REG_SZ ? reinterpret_cast<const wchar_t *>(data) : L"(not a string)";
            report.check(got == want, name + L" = \"" + want + L"\"", L"got \"" + got + L"\"");
        }
    }
    RegCloseKey(key);
    return report.status();
}

struct Search {
    DWORD process;
    HWND window;
};

BOOL CALLBACK find_window(HWND window, LPARAM search_address)
{
    auto *search = reinterpret_cast<Search *>(search_address);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    RECT r{};
    if (process == search->process && IsWindowVisible(window) && GetWindowRect(window, &r) && r.right > r.left &&
        r.bottom > r.top && !GetWindow(window, GW_OWNER)) {
        search->window = window;
        return FALSE;
    }
    return TRUE;
}

int check_shortcut(wchar_t **argv)
{
    Report report;
    std::wstring link = windows_path(argv[2]);
    std::wstring target = windows_path(argv[3]);

    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW *shell_link = nullptr;
    IPersistFile *file = nullptr;
    wchar_t path[MAX_PATH] = {};
    bool loaded = SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                             reinterpret_cast<void **>(&shell_link))) &&
                  SUCCEEDED(shell_link->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&file))) &&
                  SUCCEEDED(file->Load(link.c_str(), STGM_READ)) &&
                  SUCCEEDED(shell_link->GetPath(path, MAX_PATH, nullptr, 0));
    report.check(loaded, L"the shortcut " + link + L" reads");
    if (file) {
        file->Release();
    }
    if (shell_link) {
        shell_link->Release();
    }
    CoUninitialize();
    if (!loaded) {
        return report.status();
    }
    report.check(same_path(path, target), L"the shortcut leads to " + target, L"it leads to " + std::wstring(path));

    // Started as Explorer starts a shortcut's target: in its own folder.
    std::wstring folder = path;
    folder.resize(folder.find_last_of(L'\\'));
    std::wstring command = L"\"" + std::wstring(path) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    bool started =
        CreateProcessW(path, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup, &process);
    report.check(started, L"the shortcut's target starts");
    if (!started) {
        return report.status();
    }
    WaitForInputIdle(process.hProcess, 20000);
    Search search{process.dwProcessId, nullptr};
    for (int i = 0; i < 200 && !search.window; ++i) {
        EnumWindows(find_window, reinterpret_cast<LPARAM>(&search));
        if (!search.window) {
            Sleep(100);
        }
    }
    if (search.window) {
        wchar_t title[256] = {};
        GetWindowTextW(search.window, title, 256);
        RECT r{};
        GetWindowRect(search.window, &r);
        report.check(true, L"it shows its window \"" + std::wstring(title) + L"\", " +
                               std::to_wstring(r.right - r.left) + L" × " + std::to_wstring(r.bottom - r.top));
        PostMessageW(search.window, WM_CLOSE, 0, 0);
    } else {
        report.check(false, L"it shows its window", L"no visible window within 20 s");
        TerminateProcess(process.hProcess, 1);
    }
    bool ended = WaitForSingleObject(process.hProcess, 15000) == WAIT_OBJECT_0;
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    if (search.window) {
        report.check(ended && status == 0, L"it ends with status 0 when its window is closed",
                     ended ? L"status " + std::to_wstring(status) : L"still running after 15 s");
    }
    if (!ended) {
        TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return report.status();
}

}  // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc >= 3 && std::wcscmp(argv[1], L"registry") == 0) {
        return check_registry(argc, argv);
    }
    if (argc == 4 && std::wcscmp(argv[1], L"shortcut") == 0) {
        return check_shortcut(argv);
    }
    fputs("usage: installer_check registry KEY NAME=VALUE... | shortcut LINK TARGET\n", stderr);
    return 2;
}
