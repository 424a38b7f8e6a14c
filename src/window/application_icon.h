// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's icon, compiled in: PNG images of one picture at several
// sizes, made from packaging/strahomir.svg by scripts/application-icons.sh.
#pragma once

#include <string_view>
#include <vector>

std::vector<std::string_view> ApplicationIcon();
