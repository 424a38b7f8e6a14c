// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads the resources of a built executable through Windows' own API, as
// Explorer and the loader do: the version resource in Ukrainian, the manifest
// that brings common controls 6 and per-monitor DPI awareness, and the icon in
// every size.
//   resources_test EXE FILE_NAME
#include "harness.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

// The path's 042204B0 is language 0x0422 followed by code page 0x04B0, which is 1200 in decimal,
// so only strings stored under that pair are found. A missing or empty entry comes back as
// "(none)", which then shows up in the caller's failed comparison.
std::wstring version_text(const std::vector<BYTE> &info, const wchar_t *name)
{
    void *value = nullptr;
    UINT size = 0;
    std::wstring path = std::wstring(L"\\StringFileInfo\\042204B0\\") + name;
    if (!VerQueryValueW(info.data(), path.c_str(), &value, &size) || size == 0) {
        return L"(none)";
    }
    // VerQueryValueW hands back a pointer into info, and the return value copies the text up to
    // its terminator, so the result can outlive the block.
    return static_cast<const wchar_t *>(value);
}

void check_version(Report &report, const std::wstring &exe, const std::wstring &file_name)
{
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &handle);
    report.check(size != 0, L"a version resource");
    if (size == 0) {
        return;
    }
    std::vector<BYTE> info(size);
    GetFileVersionInfoW(exe.c_str(), 0, size, info.data());

    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT fixed_size = 0;
    VerQueryValueW(info.data(), L"\\", reinterpret_cast<void **>(&fixed), &fixed_size);
    // Each DWORD packs two version numbers, high word first. Version 1.2.3 gives ms 0x00010002 and
    // ls 0x00030000, so the fourth number in the file must be zero.
    const DWORD ms = (STRAHOMIR_VERSION_MAJOR << 16) | STRAHOMIR_VERSION_MINOR;
    const DWORD ls = STRAHOMIR_VERSION_PATCH << 16;
    report.check(fixed && fixed->dwFileVersionMS == ms && fixed->dwFileVersionLS == ls &&
                     fixed->dwProductVersionMS == ms && fixed->dwProductVersionLS == ls,
                 L"file and product version " STRAHOMIR_VERSION_TEXT);
    report.check(fixed && fixed->dwFileType == VFT_APP, L"the file is an application");

    // Mirrors one language and code page pair as stored in the resource, 4 bytes long.
    struct Translation {
        WORD language;
        WORD code_page;
    } *translation = nullptr;
    UINT translation_size = 0;
    VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void **>(&translation),
                   &translation_size);
    // The value is an array of pairs, so comparing its size with one pair rejects a second
    // language, which would make it 8 bytes. The pair must agree with the path in version_text.
    report.check(translation && translation_size == sizeof(Translation) && translation->language == 0x0422 &&
                     translation->code_page == 1200,
                 L"one translation: Ukrainian (0x0422), Unicode (1200)");

    struct Expected {
        const wchar_t *name;
        std::wstring text;
    };
    const Expected expected[] = {
        {L"ProductName", L"Страхомір"},           {L"ProductVersion", STRAHOMIR_VERSION_TEXT},
        {L"FileVersion", STRAHOMIR_VERSION_TEXT}, {L"CompanyName", L"The Strahomir authors"},
        {L"OriginalFilename", file_name},
    };
    for (const Expected &e : expected) {
        std::wstring got = version_text(info, e.name);
        report.check(got == e.text, std::wstring(e.name) + L" \"" + e.text + L"\"", L"got \"" + got + L"\"");
    }
    std::wstring description = version_text(info, L"FileDescription");
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test; the rest of the description is free.
    report.check(description.rfind(L"Страхомір — ", 0) == 0, L"FileDescription names the program",
                 L"\"" + description + L"\"");
}

void check_manifest(Report &report, HMODULE image)
{
    HRSRC found = FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    report.check(found != nullptr, L"the application manifest (RT_MANIFEST 1)");
    if (!found) {
        return;
    }
    // The resource is not guaranteed to end in a zero, so the string takes its length from
    // SizeofResource. The locked bytes belong to the loaded module and need no release of their
    // own.
    const char *bytes = static_cast<const char *>(LockResource(LoadResource(image, found)));
    std::string manifest(bytes, SizeofResource(image, found));
    // These are matched as literal text, not parsed as XML, so a change of attribute order, quotes
    // or spacing in the manifest fails the check. The DPI entries start at ">" to allow any
    // attributes in the opening tag.
    const char *parts[] = {
        "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
        "<requestedExecutionLevel level=\"asInvoker\"",
        ">true/pm</dpiAware>",
        ">PerMonitorV2,PerMonitor</dpiAwareness>",
        "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // Windows 7
        "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // Windows 8
        "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // Windows 8.1
        "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // Windows 10 and 11
    };
    for (const char *part : parts) {
        // Widening char by char works because every part is plain ASCII.
        std::string text(part);
        report.check(manifest.find(text) != std::string::npos,
                     L"the manifest holds " + std::wstring(text.begin(), text.end()));
    }
}

#pragma pack(push, 2)
// Two-byte packing keeps the entry at its stored 14 bytes; default alignment would pad it to 16
// and misread every entry after the first.
struct IconDirectoryEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bits;
    DWORD bytes;
    WORD id;
};
// The array is declared with one element but count entries follow the 6-byte header, so entry i
// starts at byte 6 + 14 * i.
struct IconDirectory {
    WORD reserved, type, count;
    IconDirectoryEntry entries[1];
};
#pragma pack(pop)

void check_icon(Report &report, HMODULE image)
{
    HRSRC found = FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    report.check(found != nullptr, L"the icon (RT_GROUP_ICON 1)");
    if (!found) {
        return;
    }
    const auto *directory = static_cast<const IconDirectory *>(LockResource(LoadResource(image, found)));
    std::set<int> sizes;
    for (WORD i = 0; i < directory->count; ++i) {
        const IconDirectoryEntry &e = directory->entries[i];
        if (e.bits == 32) {
            // Width is a single byte, so 256 is stored as 0.
            sizes.insert(e.width == 0 ? 256 : e.width);
        }
    }
    // Extra sizes and other colour depths pass unnoticed; only a missing 32-bit size fails.
    for (int size : {16, 20, 24, 32, 40, 48, 64, 256}) {
        report.check(sizes.count(size) == 1, L"a 32-bit icon of " + std::to_wstring(size) + L" px");
    }
    // Goes beyond the directory by making Windows build an icon from the image data. It may scale
    // another size to 48, so the presence of 48 itself rests on the loop above. Without LR_SHARED
    // the handle is ours to destroy.
    HICON icon = static_cast<HICON>(LoadImageW(image, MAKEINTRESOURCEW(1), IMAGE_ICON, 48, 48, 0));
    report.check(icon != nullptr, L"the icon loads at 48 px");
    if (icon) {
        DestroyIcon(icon);
    }
}

}  // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc != 3) {
        fputs("usage: resources_test EXE FILE_NAME\n", stderr);
        return 2;
    }
    Report report;
    std::wstring exe = windows_path(argv[1]);
    report.line(L"resources of " + exe);
    check_version(report, exe, argv[2]);
    // Mapping the file as data runs none of its code and loads none of its dependencies, while
    // still allowing resource lookups.
    HMODULE image = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    report.check(image != nullptr, L"the executable loads as an image");
    if (image) {
        check_manifest(report, image);
        check_icon(report, image);
        // Both checks read straight from the mapping, so it is released only after they finish.
        FreeLibrary(image);
    }
    return report.status();
}
