// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <fstream>
#include <stdexcept>

#include "tariff/tariff_cells.h"

namespace test {

// Reads the category texts once, on the first call, from the file named by
// STRAHOMIR_VEHICLE_CATEGORIES; later calls return the same list, in file order with blanks kept.
const std::vector<std::string> &VehicleCategories()
{
    static const std::vector<std::string> categories = [] {
        std::ifstream file(STRAHOMIR_VEHICLE_CATEGORIES);
        // A throw leaves the static unset, so the next call tries again.
        if (!file)
            throw std::runtime_error("cannot read " STRAHOMIR_VEHICLE_CATEGORIES);
        std::vector<std::string> read;
        for (std::string line; std::getline(file, line);)
            if (!line.empty() && line[0] != '#')
                read.push_back(line);
        return read;
    }();
    return categories;
}

}  // namespace test
