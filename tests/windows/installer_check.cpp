// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The checks of the installer and of an installed Strahomir that need
// Windows' own API, run under wine by installer_test.sh:
//   installer_check registry HKLM|HKCU KEY NAME=TEXT|NAME=#NUMBER|NAME=#positive ...
//       the values of KEY in the 64-bit view of that hive
//   installer_check shortcut LINK TARGET
//       LINK leads to TARGET; TARGET starts, shows a window, and ends with
//       status 0 when that window is asked to close
//   installer_check manifest EXE
//       EXE's manifest asks for common controls 6 and DPI awareness and names
//       the Windows versions it supports
//   installer_check while-running PROGRAM STATUS COMMAND ARG...
//       with PROGRAM running, COMMAND ends with exit status STATUS
//   installer_check pages SCRIPT
//       drives the installer's or the uninstaller's pages by real clicks, as
//       SCRIPT says (see pages.txt beside this file's test)
#include "harness.h"

#include <shlobj.h>

#include <cwchar>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <vector>

namespace {

bool same_path(const std::wstring &a, const std::wstring &b)
{
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

int check_registry(int argc, wchar_t **argv)
{
    Report report;
    HKEY key = nullptr;
    std::wstring hive = argv[2];
    HKEY root = hive == L"HKCU" ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    LSTATUS opened = RegOpenKeyExW(root, argv[3], 0, KEY_READ | KEY_WOW64_64KEY, &key);
    report.check(opened == ERROR_SUCCESS, hive + L"\\" + std::wstring(argv[3]));
    if (opened != ERROR_SUCCESS) {
        return report.status();
    }
    for (int i = 4; i < argc; ++i) {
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
                  SUCCEEDED(file->Load(link.c_str(), STGM_READ));
    // The target as the shell starts it: its item list, which holds the
    // whole Unicode path (wine's GetPath gives the ANSI copy, which loses
    // Cyrillic names under another code page).
    PIDLIST_ABSOLUTE items = nullptr;
    loaded = loaded && SUCCEEDED(shell_link->GetIDList(&items)) && SHGetPathFromIDListW(items, path);
    CoTaskMemFree(items);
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

int check_manifest(wchar_t **argv)
{
    Report report;
    std::wstring exe = windows_path(argv[2]);
    HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    HRSRC found = module ? FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)) : nullptr;
    report.check(found != nullptr, L"the manifest of " + exe + L" reads");
    if (!found) {
        return report.status();
    }
    HGLOBAL loaded = LoadResource(module, found);
    std::string manifest(static_cast<const char *>(LockResource(loaded)), SizeofResource(module, found));
    FreeLibrary(module);
    const auto has = [&](const char *what) { return manifest.find(what) != std::string::npos; };
    report.check(has("name=\"Microsoft.Windows.Common-Controls\"") && has("version=\"6.0.0.0\""),
                 L"it asks for common controls 6");
    report.check(has(">true</dpiAware>"), L"it is DPI aware");
    // Windows 7 and Windows 10 and 11, of the versions it names.
    report.check(has("{35138b9a-5d96-4fbd-8e2d-a2440225f93a}") && has("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"),
                 L"it names the Windows versions it supports");
    return report.status();
}

// Starts a program with a command line; null when it does not start.
HANDLE start(const std::wstring &program, const std::wstring &arguments)
{
    std::wstring command = L"\"" + program + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        return nullptr;
    }
    CloseHandle(process.hThread);
    return process.hProcess;
}

bool wait_for(const std::function<bool()> &done, DWORD milliseconds = 20000)
{
    for (ULONGLONG until = GetTickCount64() + milliseconds;;) {
        if (done()) {
            return true;
        }
        if (GetTickCount64() > until) {
            return false;
        }
        Sleep(50);
    }
}

// The text a window shows; asked of it, since GetWindowText reads only the
// caption of another process's control, not what was typed or set since.
std::wstring text_of(HWND window)
{
    wchar_t text[4096] = {};
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, &length);
    return text;
}

// The program's window, shown.
HWND program_window()
{
    HWND window = FindWindowW(nullptr, L"Страхомір v.3.2");
    return window && IsWindowVisible(window) ? window : nullptr;
}

bool close_program(HANDLE process)
{
    HWND window = program_window();
    if (window) {
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    return WaitForSingleObject(process, 15000) == WAIT_OBJECT_0;
}

int check_while_running(int argc, wchar_t **argv)
{
    Report report;
    std::wstring program = windows_path(argv[2]);
    DWORD want = static_cast<DWORD>(std::wcstoul(argv[3], nullptr, 10));
    HANDLE running = start(program, L"");
    report.check(running && wait_for([] { return program_window() != nullptr; }), L"the program runs");
    std::wstring arguments;
    for (int i = 5; i < argc; ++i) {
        arguments += (arguments.empty() ? L"" : L" ") + std::wstring(argv[i]);
    }
    HANDLE command = start(windows_path(argv[4]), arguments);
    DWORD status = 259;
    bool ended = command && WaitForSingleObject(command, 60000) == WAIT_OBJECT_0;
    if (ended) {
        GetExitCodeProcess(command, &status);
    }
    report.check(
        ended && status == want,
        L"while it runs, " + std::wstring(argv[4]) + L" " + arguments + L" ends with status " + std::to_wstring(want),
        ended ? L"status " + std::to_wstring(status) : L"it did not end");
    report.check(running && WaitForSingleObject(running, 0) == WAIT_TIMEOUT, L"the program still runs after it");
    if (running) {
        report.check(close_program(running), L"the program ends when its window is closed");
        CloseHandle(running);
    }
    if (command) {
        CloseHandle(command);
    }
    return report.status();
}

// A caption as the user reads it: without the '&' before the underlined
// letter, or the blanks after its end.
std::wstring shown(std::wstring text)
{
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size()) {
            ++i;
        }
        out += text[i];
    }
    while (!out.empty() && out.back() == L' ') {
        out.pop_back();
    }
    return out;
}

struct Seen {
    std::vector<HWND> windows;
};

BOOL CALLBACK add_child(HWND window, LPARAM seen)
{
    reinterpret_cast<Seen *>(seen)->windows.push_back(window);
    return TRUE;
}

// The visible windows of a dialog with text, itself first.
std::vector<HWND> parts(HWND dialog)
{
    Seen seen;
    seen.windows.push_back(dialog);
    EnumChildWindows(dialog, add_child, reinterpret_cast<LPARAM>(&seen));
    std::vector<HWND> visible;
    for (HWND w : seen.windows) {
        // An icon's "text" is the number of its resource, after U+FFFF.
        std::wstring text = text_of(w);
        if (IsWindowVisible(w) && !text.empty() && text[0] != 0xFFFF) {
            visible.push_back(w);
        }
    }
    return visible;
}

BOOL CALLBACK add_top(HWND window, LPARAM seen)
{
    if (IsWindowVisible(window)) {
        reinterpret_cast<Seen *>(seen)->windows.push_back(window);
    }
    return TRUE;
}

// The enabled dialog titled TITLE: the page's window, or a message box in front of it.
// The texts a dialog shows, or none once it is gone.
std::set<std::wstring> texts_of(HWND dialog)
{
    std::set<std::wstring> texts;
    if (dialog && IsWindow(dialog)) {
        for (HWND w : parts(dialog)) {
            texts.insert(shown(text_of(w)));
        }
    }
    return texts;
}

std::wstring title_of(HWND dialog)
{
    return dialog && IsWindow(dialog) ? shown(text_of(dialog)) : std::wstring();
}

HWND dialog(const std::wstring &title)
{
    Seen seen;
    EnumWindows(add_top, reinterpret_cast<LPARAM>(&seen));
    for (HWND w : seen.windows) {
        if (shown(text_of(w)) == title && IsWindowEnabled(w)) {
            return w;
        }
    }
    return nullptr;
}

std::wstring top_titles()
{
    Seen seen;
    EnumWindows(add_top, reinterpret_cast<LPARAM>(&seen));
    std::wstring titles;
    for (HWND w : seen.windows) {
        titles += L"\n       \"" + text_of(w) + L"\"" + (IsWindowEnabled(w) ? L"" : L" (disabled)");
    }
    return titles;
}

HWND part(HWND dialog, const std::wstring &text)
{
    for (HWND w : parts(dialog)) {
        if (w != dialog && shown(text_of(w)) == text) {
            return w;
        }
    }
    return nullptr;
}

// A left click in the middle of WINDOW, as a person's: pointer moved, pressed
// and released in one batch.
void click(HWND window)
{
    // Input goes to the window in front: the dialog is brought there first.
    HWND root = GetAncestor(window, GA_ROOT);
    wait_for(
        [&] {
            SetForegroundWindow(root);
            return GetForegroundWindow() == root && IsWindowEnabled(window) && IsWindowVisible(window);
        },
        5000);
    RECT r{};
    GetWindowRect(window, &r);
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    INPUT inputs[3] = {};
    for (INPUT &input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.dx = ((r.left + r.right) / 2) * 65535 / (width - 1);
        input.mi.dy = ((r.top + r.bottom) / 2) * 65535 / (height - 1);
    }
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    SendInput(3, inputs, sizeof(INPUT));
}

// Whether TEXT is PATTERN; a PATTERN that ends in "*" stands for any text
// that starts with the rest.
bool fits(const std::wstring &text, const std::wstring &pattern)
{
    if (!pattern.empty() && pattern.back() == L'*') {
        return text.rfind(pattern.substr(0, pattern.size() - 1), 0) == 0;
    }
    return text == pattern;
}

bool fits_one(const std::wstring &text, const std::set<std::wstring> &patterns)
{
    for (const std::wstring &p : patterns) {
        if (fits(text, p)) {
            return true;
        }
    }
    return false;
}

bool fitted_by_one(const std::wstring &pattern, const std::set<std::wstring> &texts)
{
    for (const std::wstring &t : texts) {
        if (fits(t, pattern)) {
            return true;
        }
    }
    return false;
}

// Whether each text of GOT is one of WANT and each of WANT is in GOT.
bool matches(const std::set<std::wstring> &got, const std::set<std::wstring> &want)
{
    for (const std::wstring &t : got) {
        if (!fits_one(t, want)) {
            return false;
        }
    }
    for (const std::wstring &w : want) {
        if (!fitted_by_one(w, got)) {
            return false;
        }
    }
    return true;
}

std::wstring substitute(std::wstring line, const std::vector<std::pair<std::wstring, std::wstring>> &values)
{
    for (const auto &[name, value] : values) {
        for (size_t at; (at = line.find(L"${" + name + L"}")) != std::wstring::npos;) {
            line.replace(at, name.size() + 3, value);
        }
    }
    return line;
}

std::vector<std::wstring> read_lines(const std::wstring &path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string all = bytes.str();
    int size = MultiByteToWideChar(CP_UTF8, 0, all.data(), static_cast<int>(all.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, all.data(), static_cast<int>(all.size()), text.data(), size);
    std::vector<std::wstring> lines;
    std::wstringstream stream(text);
    for (std::wstring line; std::getline(stream, line);) {
        if (!line.empty() && line.back() == L'\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// Runs a script of steps, one a line ("#" starts a comment):
//   start PATH [ARGS]    starts the installer or uninstaller
//   run PATH             starts the program and waits for its window
//   page TITLE           waits for the dialog TITLE (a page or a message box)
//     followed by the lines "  TEXT" it must show, every visible text of it
//     and nothing else, the title first
//   checked TEXT         the button TEXT of the dialog is checked
//   unchecked TEXT
//   click TEXT           clicks the button TEXT of the dialog
//   close-program        closes the program's window; it ends
//   program-starts       the program's window appears; it is closed
//   ends STATUS          the process that start started ends with STATUS
//   gone TITLE           no dialog TITLE is left
// ${NAME} in a line is the value NAME=VALUE of the command line.
int check_pages(int argc, wchar_t **argv)
{
    Report report;
    std::vector<std::pair<std::wstring, std::wstring>> values;
    for (int i = 3; i < argc; ++i) {
        std::wstring argument = argv[i];
        size_t equals = argument.find(L'=');
        values.emplace_back(argument.substr(0, equals), argument.substr(equals + 1));
    }
    std::vector<std::wstring> lines = read_lines(windows_path(argv[2]));
    HANDLE process = nullptr, program = nullptr;
    HWND current = nullptr;
    std::wstring title;
    for (size_t n = 0; n < lines.size(); ++n) {
        std::wstring line = substitute(lines[n], values);
        if (line.empty() || line[0] == L'#' || line[0] == L' ') {
            continue;
        }
        size_t space = line.find(L' ');
        std::wstring verb = line.substr(0, space);
        std::wstring rest = space == std::wstring::npos ? L"" : line.substr(space + 1);
        if (verb == L"start") {
            size_t split = rest.find(L' ');
            process = start(rest.substr(0, split), split == std::wstring::npos ? L"" : rest.substr(split + 1));
            report.check(process != nullptr, L"started " + rest);
        } else if (verb == L"run") {
            program = start(rest, L"");
            report.check(program && wait_for([] { return program_window() != nullptr; }), L"the program runs");
        } else if (verb == L"page") {
            title = rest;
            std::set<std::wstring> want;
            while (n + 1 < lines.size() && lines[n + 1].rfind(L"  ", 0) == 0) {
                // "\n" in a text is a line break.
                std::wstring text = substitute(lines[++n].substr(2), values);
                for (size_t at; (at = text.find(L"\\n")) != std::wstring::npos;) {
                    text.replace(at, 2, L"\r\n");
                }
                want.insert(text);
            }
            std::set<std::wstring> got;
            // A page is there once it shows what it should; a moment more
            // shows what else it shows.
            bool there = wait_for([&] {
                current = dialog(title);
                got.clear();
                if (current) {
                    for (HWND w : parts(current)) {
                        got.insert(shown(text_of(w)));
                    }
                }
                return current && matches(got, want);
            });
            std::wstring detail;
            for (const std::wstring &t : got) {
                if (!fits_one(t, want)) {
                    detail += L"\n       shown, not expected: \"" + t + L"\"";
                }
            }
            for (const std::wstring &t : want) {
                if (!fitted_by_one(t, got)) {
                    detail += L"\n       expected, not shown: \"" + t + L"\"";
                }
            }
            report.check(there,
                         L"\"" + title + L"\" shows " + std::to_wstring(want.size()) + L" texts: " +
                             (want.size() > 1 ? *std::next(want.begin()) : L"") + L"…",
                         current ? detail : L"no such window; there are:" + top_titles());
        } else if (verb == L"checked" || verb == L"unchecked") {
            HWND button = current ? part(current, rest) : nullptr;
            bool ticked = button && SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
            report.check(button && ticked == (verb == L"checked"), L"\"" + rest + L"\" is " + verb);
        } else if (verb == L"click") {
            HWND button = current ? part(current, rest) : nullptr;
            report.check(button != nullptr, L"clicked \"" + rest + L"\"");
            if (button) {
                // A push button's click moves the installer on: another page,
                // another dialog, or the button gone. A loaded machine can
                // lose a click in wine's input queue; a person whose click did
                // nothing clicks again, and so does the test, twice at most.
                const bool push = (GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) <= BS_DEFPUSHBUTTON;
                const HWND before = current;
                const std::set<std::wstring> shownBefore = texts_of(current);
                const auto movedOn = [&] {
                    return !IsWindow(button) || !IsWindowVisible(button) || !IsWindowEnabled(button) ||
                           dialog(title_of(before)) != before || texts_of(before) != shownBefore;
                };
                for (int attempt = 0; attempt < 3; ++attempt) {
                    click(button);
                    // The click has been taken when the button is up again.
                    wait_for(
                        [&] { return !IsWindow(button) || !(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED); },
                        2000);
                    if (!push || wait_for(movedOn, 4000)) {
                        break;
                    }
                }
                Sleep(200);
            }
        } else if (verb == L"close-program") {
            report.check(program && close_program(program), L"the program ends when its window is closed");
        } else if (verb == L"program-starts") {
            bool shown = wait_for([] { return program_window() != nullptr; });
            report.check(shown, L"the program's window appears");
            if (shown) {
                DWORD id = 0;
                GetWindowThreadProcessId(program_window(), &id);
                HANDLE started = OpenProcess(SYNCHRONIZE, FALSE, id);
                PostMessageW(program_window(), WM_CLOSE, 0, 0);
                report.check(started && WaitForSingleObject(started, 15000) == WAIT_OBJECT_0,
                             L"it ends when its window is closed");
                if (started) {
                    CloseHandle(started);
                }
            }
        } else if (verb == L"ends") {
            DWORD want = static_cast<DWORD>(std::wcstoul(rest.c_str(), nullptr, 10)), status = 259;
            bool ended = process && WaitForSingleObject(process, 30000) == WAIT_OBJECT_0;
            if (ended) {
                GetExitCodeProcess(process, &status);
            }
            report.check(ended && status == want, L"it ends with status " + rest,
                         ended ? L"status " + std::to_wstring(status) : L"still running");
        } else if (verb == L"gone") {
            report.check(wait_for([&] { return dialog(rest) == nullptr; }), L"\"" + rest + L"\" is gone");
        } else {
            report.check(false, L"line " + std::to_wstring(n + 1) + L": " + line, L"no such step");
        }
        if (report.failures > 0) {
            break;
        }
    }
    for (HANDLE h : {process, program}) {
        if (h && WaitForSingleObject(h, 0) == WAIT_TIMEOUT) {
            TerminateProcess(h, 1);
        }
        if (h) {
            CloseHandle(h);
        }
    }
    return report.status();
}

}  // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc >= 4 && std::wcscmp(argv[1], L"registry") == 0) {
        return check_registry(argc, argv);
    }
    if (argc == 4 && std::wcscmp(argv[1], L"shortcut") == 0) {
        return check_shortcut(argv);
    }
    if (argc == 3 && std::wcscmp(argv[1], L"manifest") == 0) {
        return check_manifest(argv);
    }
    if (argc >= 5 && std::wcscmp(argv[1], L"while-running") == 0) {
        return check_while_running(argc, argv);
    }
    if (argc >= 3 && std::wcscmp(argv[1], L"pages") == 0) {
        return check_pages(argc, argv);
    }
    fputs(
        "usage: installer_check registry HKLM|HKCU KEY NAME=VALUE... | shortcut LINK TARGET | manifest EXE |\n"
        "       while-running PROGRAM STATUS COMMAND ARG... | pages SCRIPT NAME=VALUE...\n",
        stderr);
    return 2;
}
