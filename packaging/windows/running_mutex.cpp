// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// While the program runs it holds a named mutex, by which its installer and
// uninstaller know not to replace or remove it; Windows closes it when the
// process ends, however it ends.
#include <windows.h>

namespace {
[[maybe_unused]] const HANDLE running = CreateMutexW(nullptr, FALSE, STRAHOMIR_RUNNING_MUTEX);
}  // namespace
