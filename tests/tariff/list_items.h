// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The items of the window's lists as the tests' own copy writes them
// (list_items.txt beside this file). The runs of blanks are part of the texts.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace test {

// Each list by its control name with its items, in the window's order.
using ListItems = std::vector<std::pair<std::string, std::vector<std::string>>>;
const ListItems &Lists();

// The vehicle categories, in the order of TabK1's columns.
const std::vector<std::string> &VehicleCategories();

}  // namespace test
