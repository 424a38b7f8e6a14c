// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tariff/list_items.h"

#include <fstream>
#include <stdexcept>

namespace test {

const ListItems &Lists()
{
    // The file is read once, at the first call, and the lists then last until the program ends, so
    // references to them stay valid. If reading throws, nothing is kept and the next call reads
    // again.
    static const ListItems lists = [] {
        std::ifstream file(STRAHOMIR_LIST_ITEMS);
        if (!file)
            throw std::runtime_error("cannot read " STRAHOMIR_LIST_ITEMS);
        ListItems read;
        for (std::string line; std::getline(file, line);) {
            // Skipping empty lines first also makes front() and back() below valid. A line of
            // blanks alone is not empty and counts as an item.
            if (line.empty() || line[0] == '#')
                continue;
            // For "[K1_CB]", 7 characters long, substr(1, 5) gives "K1_CB".
            if (line.front() == '[' && line.back() == ']')
                read.push_back({line.substr(1, line.size() - 2), {}});
            else if (read.empty())
                throw std::runtime_error(STRAHOMIR_LIST_ITEMS ": an item before the first list's name");
            else
                read.back().second.push_back(line);
        }
        return read;
    }();
    return lists;
}

const std::vector<std::string> &VehicleCategories()
{
    for (const auto &[name, items] : Lists())
        if (name == "K1_CB")
            return items;
    throw std::runtime_error(STRAHOMIR_LIST_ITEMS " holds no K1_CB");
}

}  // namespace test
